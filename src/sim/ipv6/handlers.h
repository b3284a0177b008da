// IPv6 commands: the entry points that the command dispatch and the variable
// writer call. Each reads the line and its context from sim.interp and
// answers through sim.interp (cmd_output, flags) or sim.console.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// ipv6 enable.
void ipv6_enable_cmd(Sim& sim);
// ipv6 unicast-routing.
void ipv6_unicast_routing_cmd(Sim& sim);
// ipv6 address <prefix>/<length> [eui-64] (reads ipv6_prefix_arg).
void ipv6_address_cmd(Sim& sim);
// The search of ping ipv6; leaves the destination in path_dest_ip.
bool ping_ipv6_cmd(Sim& sim);
// The written forms of the loopback address that ping ipv6 answers at once.
bool is_ipv6_loopback(const std::string& destination);
// traceroute ipv6 <address>.
void traceroute_ipv6_cmd(Sim& sim);
// ipv6 ospf ... and ipv6 router ospf ...
void ipv6_ospf_cmd(Sim& sim);
// ipv6 rip ... and ipv6 router rip ...
void ipv6_rip_cmd(Sim& sim);
// maximum-paths and timers in router mode.
void ipv6_rip_params_cmd(Sim& sim);
// ipv6 eigrp, ipv6 router eigrp, router-id, no shutdown in router mode.
void ipv6_eigrp_cmd(Sim& sim);

// Show builders: each writes its lines into sim.show_scratch.
// show ipv6 rip or show ipv6 protocols, told apart by the show key.
void show_ipv6_rip(Sim& sim, const std::string& key);
void show_ipv6_ospf(Sim& sim);
void show_ipv6_route(Sim& sim);

}  // namespace tw::sim
