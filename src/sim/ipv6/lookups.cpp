/*
 * Turns the interpreter's current context and typed line, and the text fields of the tables, into
 * values the IPv6 commands can test. Missing words and devices come back as empty, zero or
 * nullopt, so callers check the result.
 */
#include "sim/ipv6/lookups.h"

#include <algorithm>

#include "sim/app/sim.h"
#include "sim/core/ipv6_address_syntax.h"
#include "sim/core/numbers.h"
#include "sim/core/lan_lookups.h"
#include "sim/routing/static_routes.h"

namespace tw::sim::ipv6 {

std::int64_t current_device_number(Sim& sim) { return find_dev_no(sim, sim.interp.cur_device_name).value_or(0); }

// A length read from a lab file may be any number: an address has 128 bits.
std::optional<std::string> prefix_bits(const std::string& address, const std::string& length) {
    const auto n = core::read_number(length);
    if (!n) return std::nullopt;
    // Clamping comes before rounding, so that a huge number still fits the bit count: 200 gives
    // 128 bits, and -5 gives 0 and thus an empty prefix.
    const long bits = core::round_half_even(std::clamp(*n, 0.0, 128.0));
    return ipv6_to_bits(address).substr(0, static_cast<std::size_t>(bits));
}

std::string current_interface(Sim& sim) {
    auto& in = sim.interp;
    // Once the number is appended the name no longer equals the bare word, so a second call leaves
    // loopback0 as it is.
    if (in.cur_interface == "loopback") in.cur_interface += std::to_string(in.cur_loopback_num);
    return in.cur_interface;
}

std::string typed_word(const Sim& sim, std::size_t n) {
    const auto words = core::split(sim.interp.cmd_line, ' ');
    return n < words.size() ? words[n] : std::string();
}

std::optional<std::int64_t> typed_number(const Sim& sim, std::size_t n) {
    return core::read_whole(typed_word(sim, n), 0, 65535);
}

std::string get_unicast_routing(Sim& sim, const std::string& device) {
    return variable_of(sim, "unicast_routing", device);
}

bool same_address(const std::string& a, const std::string& b) { return core::same_ignoring_case(a, b); }

}  // namespace tw::sim::ipv6
