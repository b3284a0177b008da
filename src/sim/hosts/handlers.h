// Commands of host devices: the entry points that the command dispatch and the variable
// writer call. Each reads the line and its context from sim.interp and
// answers through sim.interp (cmd_output, flags) or sim.console.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// The text of ipconfig/all for the current host.
std::string ipconfig_all_cmd(Sim& sim);

}  // namespace tw::sim
