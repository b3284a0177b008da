// Dotted network addresses: an address ANDed with a mask, octet by octet.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace tw::sim {

// The four octets of a dotted-decimal address; nullopt unless it is exactly
// four numbers from 0 to 255.
std::optional<std::array<int, 4>> parse_dotted(const std::string& text);

// The dotted network address of an address under a mask ("10.1.1.77" and
// "255.255.255.0" give "10.1.1.0"); empty when either is not a dotted address.
std::string network_address(const std::string& ip, const std::string& mask);

// Whether two addresses lie in one network under the mask; false when any of
// the three is not a dotted address.
bool same_network(const std::string& a, const std::string& b, const std::string& mask);

// Which end of its subnet an address is, if either: the network address
// (host bits all 0) or the broadcast address (host bits all 1). A subnet of
// one or two addresses (/32, /31) has no such ends, and a mask that is not
// one run of 1 bits is not judged.
enum class SubnetEnd { None, Network, Broadcast };
SubnetEnd subnet_end(const std::string& ip, const std::string& mask);

}  // namespace tw::sim
