/*
 * Gives the redistribution, default metric, area, debug, neighbor, BGP and route-map commands
 * empty bodies: the void ones return at once, the two area commands return an empty reply, and
 * none touches the Sim it is given.
 */
#include "sim/routing/handlers.h"

#include "sim/app/sim.h"

namespace tw::sim {

void redistribute_rip_cmd(Sim&) {
}

void redistribute_eigrp_cmd(Sim&) {
}

void redistribute_ospf_cmd(Sim&) {
}

void default_metric_cmd(Sim&) {
}

std::string area_virtual_link_cmd(Sim&, int, const std::string&) {
    return {};
}

std::string area_stub_cmd(Sim&, int, char) {
    return {};
}

void debug_ip_rip_cmd(Sim&) {
}

void debug_ip_eigrp_cmd(Sim&) {
}

void neighbor_cmd(Sim&) {
}

void neighbor_shutdown_cmd(Sim&) {
}

void clear_ip_bgp_cmd(Sim&) {
}

void bgp_local_preference_cmd(Sim&) {
}

void route_map_cmd(Sim&) {
}

void route_map_clause_cmd(Sim&) {
}

}  // namespace tw::sim
