/*
 * Converts between four octet texts and one dotted text, and derives a classful mask from a first
 * octet. No octet range is checked when joining or splitting.
 */
#include "sim/hosts/dotted_fields.h"

#include <algorithm>
#include <cctype>

#include "sim/core/numbers.h"

namespace tw::sim::hosts {

std::string joined_or_ua(const Octets& field) {
    if (std::any_of(field.begin(), field.end(), [](const std::string& s) { return s.empty(); })) return "UA";
    return field[0] + "." + field[1] + "." + field[2] + "." + field[3];
}

bool all_empty(const Octets& field) {
    return std::all_of(field.begin(), field.end(), [](const std::string& s) { return s.empty(); });
}

bool split_dotted(const std::string& stored, Octets& boxes) {
    if (stored.find('.') == std::string::npos) return false;
    const auto parts = core::split(stored, '.');
    // Missing parts become empty: "10.1" gives "10", "1", "", "".
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = i < parts.size() ? parts[i] : std::string();
    return true;
}

bool classful_mask(const std::string& first_octet, Octets& mask) {
    // Nine digits at most keep std::stoi within a 32-bit int, and the digit test rules out signs
    // and spaces; "172" passes and gives 255.255.0.0.
    if (first_octet.empty() || first_octet.size() > 9 ||
        !std::all_of(first_octet.begin(), first_octet.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    const int n = std::stoi(first_octet);
    if (n <= 127) mask = {"255", "0", "0", "0"};
    else if (n <= 191) mask = {"255", "255", "0", "0"};
    else if (n <= 223) mask = {"255", "255", "255", "0"};
    else return false;
    return true;
}

}  // namespace tw::sim::hosts
