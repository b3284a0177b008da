/*
 * Gives the IPv6 configuration, ping, traceroute and show entry points bodies that leave the
 * simulator untouched; the ping search answers false without looking for a path.
 */
#include "sim/ipv6/handlers.h"

#include "sim/app/sim.h"

namespace tw::sim {

void ipv6_enable_cmd(Sim&) {
}

void ipv6_unicast_routing_cmd(Sim&) {
}

void ipv6_address_cmd(Sim&) {
}

bool ping_ipv6_cmd(Sim&) {
    return false;
}

void traceroute_ipv6_cmd(Sim&) {
}

void ipv6_ospf_cmd(Sim&) {
}

void ipv6_rip_cmd(Sim&) {
}

void ipv6_rip_params_cmd(Sim&) {
}

void ipv6_eigrp_cmd(Sim&) {
}

void show_ipv6_rip(Sim&, const std::string&) {
}

void show_ipv6_ospf(Sim&) {
}

void show_ipv6_route(Sim&) {
}

}  // namespace tw::sim
