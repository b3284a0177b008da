// The derived LAN tables of a lab, rebuilt after every load and reset:
// eth_iplist pairs each router Ethernet address (the gateway) with the
// addresses on its LAN segment; sw_riplist lists, for every router
// interface, the switches, hosts and access points that lie behind it.
#pragma once

#include "sim/app/sim.h"

namespace tw::sim {

// Adds every gateway pair of the whole lab that the table does not hold yet.
// Deletes nothing: a caller that wants a fresh table empties it first.
void build_eth_iplist(Sim& sim);

// Appends the serving-router rows of the whole lab. Deletes nothing.
void build_sw_riplist(Sim& sim);

// The post-load rule: rebuild eth_iplist when the lab has a router Ethernet
// interface (a load), or one with an address other than "UA" and "NA" (the
// reset to the default lab).
enum class EthRefresh { AnyRouterEthernet, AddressedRouterEthernet };
void refresh_eth_iplist(Sim& sim, EthRefresh rule);

}  // namespace tw::sim
