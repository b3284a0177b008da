#include "sim/interfaces/mac_address.h"

#include <cmath>
#include <random>

namespace tw::sim {

namespace {

std::function<double()>& replacement() {
    static std::function<double()> source;
    return source;
}

double random_fraction() {
    if (replacement()) return replacement()();
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

// A fraction scaled up to a whole number, halves to the even neighbour, so
// that each character is drawn from the same spread of values.
long long drawn_number() { return std::llrint(random_fraction() * 862150000.0); }

char AtoF() { return static_cast<char>('a' + drawn_number() % 6); }
char zerotoNine() { return static_cast<char>('0' + drawn_number() % 10); }

}  // namespace

std::string CreateMacAddr() {
    std::string group;
    for (int i = 0; i < 2; ++i) {
        group += AtoF();
        group += zerotoNine();
    }
    return group;
}

std::string new_mac_address() { return "00A0.c914." + CreateMacAddr(); }

void set_mac_random_source(std::function<double()> source) { replacement() = std::move(source); }

}  // namespace tw::sim
