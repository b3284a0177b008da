// Static routes (ip route) and the default gateway as route sources of the
// path search and of show ip route.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tw::sim {

struct Sim;

// True for the values that mean "no gateway": "UA", "NA", empty and
// "unassigned" in any letter case.
bool gateway_unset(const std::string& value);

// "dr" when the device's default_gateway variable is set, else "".
std::string has_default_gateway(Sim& sim, const std::string& device);
// "sr" when the device has at least one static route, else "".
std::string has_static_routes(Sim& sim, const std::string& device);
// True when the route's network equals the target masked with the mask of
// the hop being tested (not the route's own mask).
bool static_route_match(const std::string& target, const std::string& network, const std::string& mask,
                        const std::string& hop_mask);
// The current device's default_gateway value as stored; "" when none.
std::string get_default_gateway(Sim& sim);

// The device number of a device in the current routing device table.
std::optional<std::int64_t> find_dev_no(Sim& sim, const std::string& device);

}  // namespace tw::sim
