// What the path search asks of VLANs and host devices. Those subsystems are
// not built yet: each check is one call here that admits everything, so that
// their owners replace one body each when they land.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// Layer-2 reachability of the ping target through the switches.
bool vlan_reach_check(Sim& sim);
// Whether a switch or host console's default gateway is the router it hangs off.
bool is_default_gateway_ok(Sim& sim, const std::string& category, const std::string& device);

// Host-side commands, for hosts without a router behind their switches.
void host_ping(Sim& sim, const std::string& target);
void wireless_ping(Sim& sim, const std::string& target);
void host_traceroute(Sim& sim, const std::string& target);
void host_telnet(Sim& sim, const std::string& target);
void server_login(Sim& sim, const std::string& server);

}  // namespace tw::sim
