#include "sim/core/network_address.h"

namespace tw::sim {

std::optional<std::array<int, 4>> parse_dotted(const std::string& text) {
    std::array<int, 4> octets{};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 4; ++i) {
        // Digits only: a sign would let "-0" pass as an octet. Leading
        // zeros are read as the number they pad.
        if (p == end || *p < '0' || *p > '9') return std::nullopt;
        int v = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p)
            if ((v = v * 10 + (*p - '0')) > 255) return std::nullopt;
        octets[i] = v;
        if (i < 3) {
            if (p == end || *p != '.') return std::nullopt;
            ++p;
        }
    }
    if (p != end) return std::nullopt;
    return octets;
}

std::string network_address(const std::string& ip, const std::string& mask) {
    const auto a = parse_dotted(ip);
    const auto m = parse_dotted(mask);
    if (!a || !m) return {};
    std::string out;
    for (int i = 0; i < 4; ++i) {
        if (i) out += '.';
        out += std::to_string((*a)[i] & (*m)[i]);
    }
    return out;
}

// The octets are compared without writing the network addresses out: the
// path search asks this of every interface it passes.
bool same_network(const std::string& a, const std::string& b, const std::string& mask) {
    const auto m = parse_dotted(mask);
    if (!m) return false;
    const auto x = parse_dotted(a), y = parse_dotted(b);
    if (!x || !y) return false;
    for (int i = 0; i < 4; ++i)
        if (((*x)[i] & (*m)[i]) != ((*y)[i] & (*m)[i])) return false;
    return true;
}

}  // namespace tw::sim
