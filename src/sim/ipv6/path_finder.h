// The IPv6 path finder behind ping ipv6 and traceroute ipv6: a depth-first
// walk over the lab's IPv6 interface rows from the start router, crossing a
// link only when both ends share the prefix, the router behind it routes
// IPv6, and the ends agree in the source interface's routing protocol. The
// first path that reaches the destination is stored in the reachability
// engine's path store (source address, first arrival, then exit and arrival
// addresses in turn).
#pragma once

#include <string>

namespace tw::sim {

struct ReachState;

namespace ipv6 {

class Ipv6Lab;

// Searches from the router path_cur_device to dest; true when a path was
// stored. The caller empties the path store first.
bool find_ipv6_path(ReachState& rs, const Ipv6Lab& lab, const std::string& dest);

}  // namespace ipv6
}  // namespace tw::sim
