// BGP neighbours and peer groups of a router: rows of bgp_negtbl, keyed by
// the router's number in the BGP device table.
#pragma once

#include <cstdint>
#include <string>

namespace tw::sim {

struct Sim;

// The device's dev_no in the BGP device table; 0 when it has no row.
std::int64_t get_bgp_dev_no(Sim& sim, const std::string& device);

}  // namespace tw::sim
