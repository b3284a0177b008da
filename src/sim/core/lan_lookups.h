// Lookups the reachability commands make about devices and LANs: a device's
// own source address, the device with a hostname, the routers that serve a
// switch or host, and the router interfaces that serve an address.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

// The packet source of the current device: a switch's management address, a
// host's first interface address, empty for a router.
std::string get_own_address(Sim& sim);
// The target typed after ping or traceroute (the line's second word), with
// the search's source address set from the current device; nullopt when the
// line names none.
std::optional<std::string> begin_search(Sim& sim);
// The device whose hostname is exactly the name; "" when none.
std::string device_of_hostname(Sim& sim, const std::string& hostname);
// The device column whose variable row holds exactly the value; "" when none.
// The default lab's table is searched in its working columns only.
std::string column_holding(Sim& sim, const std::string& variable, const std::string& value);
// A device's value of a variable; "" when the row, column or value is missing.
std::string variable_of(Sim& sim, const std::string& variable, const std::string& device);
// The routers that serve the current device's LAN through switches.
std::vector<std::string> sw_master_devices(Sim& sim);
// The router interfaces that serve the address as a host of their LAN.
std::vector<std::string> host_gateways(Sim& sim, const std::string& address);
// The addresses (neither "UA" nor empty) of a device's interfaces, in table order.
std::vector<std::string> device_addresses(Sim& sim, const std::string& device);
// A switch's management address, "" when it has none.
std::string switch_address(Sim& sim, const std::string& device);

}  // namespace tw::sim
