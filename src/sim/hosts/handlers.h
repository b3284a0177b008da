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

// Starts the login to a server reached by telnet: the server becomes the
// current device and the console asks for its user name and password.
void server_login(Sim& sim, const std::string& server);

// A wireless PC is reachable only while associated with an access point it
// is linked to; any other address is not a wireless PC's and passes.
bool is_reachable_if_wireless(Sim& sim, const std::string& address);
// Whether the wireless PC is associated with an access point it is linked to.
bool is_associated_with_access_point(Sim& sim, const std::string& wireless_pc);

}  // namespace tw::sim
