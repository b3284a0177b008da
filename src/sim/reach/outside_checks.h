// What the path search asks of access lists, NAT and host devices.
// Those subsystems are not built yet: each check is one call here that admits
// everything, so that their owners replace one body each when they land.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

enum class AclDirection { inbound, outbound };

// Verdict of the standard, extended and named lists applied to the interface
// with that address, in that direction; true when no list applies.
bool acl_permits(Sim& sim, const std::string& interface_ip, const std::string& target, AclDirection direction);

// NAT: whether the start device translates its sources; whether a device on
// the path translates (is_nat_hop sets the NAT flags of sim.reach); whether
// the destination lies behind the NAT device's outside mapping; whether the
// ping target is an inside-global address of the start device.
bool is_nat_enabled(Sim& sim, const std::string& device);
bool is_nat_hop(Sim& sim, const std::string& device);
bool nat_outside_reach(Sim& sim, const std::string& hop_ip, const std::string& hop_mask, const std::string& target,
                       const std::string& device);
bool is_inside_global_target(Sim& sim);

// Whether a switch or host console's default gateway is the router it hangs off.
bool is_default_gateway_ok(Sim& sim, const std::string& category, const std::string& device);

// Host-side commands, for hosts without a router behind their switches.
void host_ping(Sim& sim, const std::string& target);
void wireless_ping(Sim& sim, const std::string& target);
void host_traceroute(Sim& sim, const std::string& target);
void host_telnet(Sim& sim, const std::string& target);
void server_login(Sim& sim, const std::string& server);

}  // namespace tw::sim
