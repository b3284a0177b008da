// Reachability commands: ping, traceroute, tracert, telnet: the entry points that the command dispatch and the variable
// writer call. Each reads the line and its context from sim.interp and
// answers through sim.interp (cmd_output, flags) or sim.console.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// ping <address>.
void ping_cmd(Sim& sim);
// traceroute <address>.
void traceroute_cmd(Sim& sim);
// tracert <address> on hosts.
void tracert_cmd(Sim& sim);
// telnet <address>; may open a session and a login.
void telnet_cmd(Sim& sim);
// Switches the console to the device named on the typed telnet line and
// records the session, or starts the login of a server.
void open_telnet_session(Sim& sim);
// The session from the origin to the target device is closed: the origin
// lists it no more, and its number is free once no device lists it.
void end_telnet_session(Sim& sim, const std::string& origin, const std::string& target);
// The line the device a session was opened from shows when the far end
// closes it, naming the host as it was typed.
std::string connection_closed_line(const std::string& typed);
// clear arp-cache.
void clear_arp_cache_cmd(Sim& sim);

}  // namespace tw::sim
