// Commands of host devices: the entry points that the command dispatch, the
// console and the reachability front ends call. Each reads the line and its
// context from sim.interp and answers through sim.interp (cmd_output, flags)
// or sim.console.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// The text of ipconfig/all for the current host; empty for a device that is
// not a host.
std::string ipconfig_all_cmd(Sim& sim);

// Ping and trace of a PC, work station or server that no router serves
// (their own LAN only), and of a wireless PC (through its access point).
// Each writes its reply into cmd_output. path_src_ip is set before the call.
void host_ping(Sim& sim, const std::string& target);
void wireless_ping(Sim& sim, const std::string& target);
void host_traceroute(Sim& sim, const std::string& target);
// Whether such a host's telnet gets through to the target (an address, or a
// hostname tried at its first address); the telnet command opens the session.
bool host_telnet_reaches(Sim& sim, const std::string& target);

// Starts the login to a server reached by telnet: the server becomes the
// current device and the console asks for its user name and password.
void server_login(Sim& sim, const std::string& server);

// The address tests of a host's or switch's ping. is_same_subnet: the
// address under its mask and the own address under the mask of the current
// device's interface that holds it give one network. is_default_gateway_ok:
// the current device's default gateway is the router address that serves it
// (for a target of category "Server", the server's own gateway) and lies in
// the device's subnet.
bool is_same_subnet(Sim& sim, const std::string& address, const std::string& mask, const std::string& own);
bool is_default_gateway_ok(Sim& sim, const std::string& category, const std::string& device);

// A wireless PC is reachable only while associated with an access point it
// is linked to; any other address is not a wireless PC's and passes.
bool is_reachable_if_wireless(Sim& sim, const std::string& address);
// Whether the wireless PC is associated with an access point it is linked to.
bool is_associated_with_access_point(Sim& sim, const std::string& wireless_pc);

// For a host that a router serves: a target outside its own subnet is
// reached only through a default gateway that is that router's address.
bool host_gateway_allows(Sim& sim, const std::string& target);

}  // namespace tw::sim
