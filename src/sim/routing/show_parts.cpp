// The routes part of show ip route: the current router's routing table.
#include "sim/app/sim.h"
#include "sim/routing/handlers.h"
#include "sim/routing/route_table.h"

namespace tw::sim {

std::string ip_route_lines(Sim& sim) { return ip_route_body(sim); }

}  // namespace tw::sim
