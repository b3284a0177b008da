// The routing subsystem's parts of the show commands (BGP, route maps and the
// routing-table lines of EIGRP, OSPF, BGP and redistribution); they print
// nothing until those processes are built.
#include "sim/app/sim.h"
#include "sim/routing/handlers.h"

namespace tw::sim {

void show_ip_bgp(Sim&) {
}

void show_ip_bgp_neighbors(Sim&) {
}

void show_ip_bgp_summary(Sim&) {
}

void show_route_map(Sim&) {
}

std::string ip_route_redist_rip(Sim&) {
    return {};
}

std::string ip_route_lines_eigrp(Sim&) {
    return {};
}

std::string ip_route_lines_ospf(Sim&) {
    return {};
}

std::string ip_route_lines_bgp(Sim&) {
    return {};
}

}  // namespace tw::sim
