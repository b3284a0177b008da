// The IPv6 path finder behind ping ipv6 and traceroute ipv6: from the start
// router the packet goes hop by hop by each router's IPv6 routes to the
// router that holds the destination, and the reply makes the same walk back
// from there to the address the packet left by. A path that goes both ways
// is stored in the reachability engine's path store (source address, first
// arrival, then exit and arrival addresses in turn).
#pragma once

#include <string>

namespace tw::sim {

struct ReachState;

namespace ipv6 {

class Ipv6Lab;

// Walks from the router path_cur_device to dest; true when a path was
// stored. The caller empties the path store first.
bool find_ipv6_path(ReachState& rs, const Ipv6Lab& lab, const std::string& dest);

}  // namespace ipv6
}  // namespace tw::sim
