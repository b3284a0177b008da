// Routing protocol commands: the entry points that the command dispatch and the variable
// writer call. Each reads the line and its context from sim.interp and
// answers through sim.interp (cmd_output, flags) or sim.console.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// no router rip|ospf|eigrp: the process leaves every interface of the router.
void no_router_cmd(Sim& sim);
// router eigrp <AS>.
void save_eigrp_asnum(Sim& sim);
// no router eigrp <AS>: ends that AS on the router, and EIGRP with its last.
void no_router_eigrp_cmd(Sim& sim);
// network ... in router mode.
void network_cmd(Sim& sim, const std::string& network, const std::string& wildcard, long long area);
// no network ... in router mode: the process leaves the interfaces that the
// same network line marks (under OSPF those in the area).
void no_network_cmd(Sim& sim, const std::string& network, const std::string& wildcard, long long area);
// redistribute ... under router rip.
void redistribute_rip_cmd(Sim& sim);
// redistribute ... under router eigrp.
void redistribute_eigrp_cmd(Sim& sim);
// redistribute ... under router ospf.
void redistribute_ospf_cmd(Sim& sim);
// default-metric ...
void default_metric_cmd(Sim& sim);
// area <n> virtual-link <id>; returns the reply text.
std::string area_virtual_link_cmd(Sim& sim, long long area, const std::string& router_id);
// area <n> stub [no-summary]; type 'S' or 'T'; returns the reply text.
std::string area_stub_cmd(Sim& sim, long long area, char type);
// ip route <destination> <mask> <next hop>.
void ip_route_cmd(Sim& sim);
// debug ip rip and debug ip eigrp: each prints its picture through the show
// output, paged like a show command.
void debug_ip_rip_cmd(Sim& sim);
void debug_ip_eigrp_cmd(Sim& sim);
// neighbor ... remote-as|password|peer-group|weight.
void neighbor_cmd(Sim& sim);
// neighbor ... shutdown.
void neighbor_shutdown_cmd(Sim& sim);
// clear ip bgp <address>|*.
void clear_ip_bgp_cmd(Sim& sim);
// bgp default local-preference <n>.
void bgp_local_preference_cmd(Sim& sim);
// route-map <name> permit|deny <sequence>.
void route_map_cmd(Sim& sim);
// match ... and set ... in route-map mode.
void route_map_clause_cmd(Sim& sim);
// no ip route A M N: removes the current router's one route to A M by N.
void no_ip_route_cmd(Sim& sim);

// Show builders: each writes its lines into sim.show_scratch.
void show_ip_bgp(Sim& sim);
void show_ip_bgp_neighbors(Sim& sim);
void show_ip_bgp_summary(Sim& sim);
void show_route_map(Sim& sim);
// The part of show ip route after the legend for the current router: the
// gateway of last resort, then its routing table, each line introduced by a
// line break.
std::string ip_route_lines(Sim& sim);

}  // namespace tw::sim
