// The derived LAN tables of a lab, rebuilt after every load and reset and
// kept up to date as sub-interfaces come and go at the console:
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

// The LAN rows of one router interface made at the console (an 802.1Q
// sub-interface, which shares its port's link), kept current without a
// rebuild of the lab's tables. add_serving_rows: the serving-router rows of
// every device behind the new interface. serve_address: its address in those
// rows, and its gateway pairs with the devices behind it on its subnet.
void add_serving_rows(Sim& sim, const std::string& router, const std::string& int_name);
void serve_address(Sim& sim, const std::string& router, const std::string& int_name);

// The LAN rows of a router's Ethernet interface (the hosts it pairs with,
// the address its LAN enters by) follow a new address, or its removal ("UA").
void follow_lan_address(Sim& sim, const std::string& device, const std::string& interface_name,
                        const std::string& address);

// Removes the interface's serving-router rows and the gateway pairs of the
// address it held.
void drop_lan_rows(Sim& sim, const std::string& router, const std::string& int_name, const std::string& address);

// The post-load rule: rebuild eth_iplist when the lab has a router Ethernet
// interface (a load), or one with an address other than "UA" and "NA" (the
// reset to the default lab).
enum class EthRefresh { AnyRouterEthernet, AddressedRouterEthernet };
void refresh_eth_iplist(Sim& sim, EthRefresh rule);

}  // namespace tw::sim
