// Lookups the reachability commands make about devices and LANs: a device's
// own source address, the device with a hostname, the routers that serve a
// switch or host, and the router interfaces that serve an address.
#pragma once

#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

// The packet source of the current device: a switch's management address, a
// host's first interface address, empty for a router.
std::string get_own_address(Sim& sim);
// The device whose hostname is exactly the name; "" when none.
std::string device_of_hostname(Sim& sim, const std::string& hostname);
// The routers that serve the current device's LAN through switches.
std::vector<std::string> sw_master_devices(Sim& sim);
// The router interfaces that serve the address as a host of their LAN.
std::vector<std::string> host_gateways(Sim& sim, const std::string& address);
// The addresses (neither "UA" nor empty) of a device's interfaces, in table order.
std::vector<std::string> device_addresses(Sim& sim, const std::string& device);
// A switch's management address, "" when it has none.
std::string switch_address(Sim& sim, const std::string& device);

}  // namespace tw::sim
