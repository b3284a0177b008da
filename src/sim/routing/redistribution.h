// Redistribution is recorded, not simulated: redistribute and default-metric
// add rows to redist_tbl, which only show ip route reads. Every other router
// lists one external route per record, the network of one link on which the
// redistributing router runs the source protocol.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// The routes other routers redistribute into RIP ("R"), EIGRP ("D EX") and
// OSPF ("O E2"); lines joined by line breaks, empty when there are none.
std::string ip_route_redist_rip(Sim& sim);
std::string ip_route_redist_eigrp(Sim& sim);
std::string ip_route_redist_ospf(Sim& sim);

}  // namespace tw::sim
