// show ip route's routes: the current router's routing table (see
// routing_table.h), grouped under the classful major networks, after the
// gateway of last resort and the default route.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// Whether the interface that holds the address is up in the routing
// interface table; any non-zero state is up, and an address that no
// interface holds, or no dotted address at all, counts as down.
bool is_int_up(Sim& sim, const std::string& address);

// The lines after the legend: the gateway of last resort (a default gateway,
// else the default route), the default route's own line, then every other
// route of the table, each line introduced by a line break.
std::string ip_route_body(Sim& sim);

}  // namespace tw::sim
