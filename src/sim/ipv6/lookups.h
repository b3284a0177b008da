// What the IPv6 commands share: the current device's number and interface,
// the words of the matched line, the guarded reading of typed numbers, a
// device's IPv6 unicast-routing setting, and an address's prefix bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tw::sim {

struct Sim;

namespace ipv6 {

// The current device's dev_no in the routing device table; 0 when it has none.
std::int64_t current_device_number(Sim& sim);

// The interface the command is about. A loopback is named by its number
// ("loopback0"), which interface mode keeps apart; the interpreter's current
// interface takes the full name so that later commands agree.
std::string current_interface(Sim& sim);

// The typed word at position n of the line (0 is the first); "" past the end.
std::string typed_word(const Sim& sim, std::size_t n);

// The typed word at position n as a whole number from 0 to 65535, as the
// process tables keep numbers; nullopt for any other word, so that the
// command changes nothing.
std::optional<std::int64_t> typed_number(const Sim& sim, std::size_t n);

// The device's value of unicast_routing ("enable" once "ipv6 unicast-routing"
// was given); "" when the row or the device's column is missing.
std::string get_unicast_routing(Sim& sim, const std::string& device);

// The first bits of the address, as many as its prefix length; nullopt
// when the length is not a number.
std::optional<std::string> prefix_bits(const std::string& address, const std::string& length);

// IPv6 addresses are one address whatever the letter case of their digits.
bool same_address(const std::string& a, const std::string& b);

}  // namespace ipv6
}  // namespace tw::sim
