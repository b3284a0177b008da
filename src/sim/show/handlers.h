// Show commands and the saved configuration: the entry points that the command dispatch and the variable
// writer call. Each reads the line and its context from sim.interp and
// answers through sim.interp (cmd_output, flags) or sim.console.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// Fills the console's show output for the show key ("show Router ip route", "show clock").
void show_command_output(Sim& sim, const std::string& key);
// copy running-config startup-config, write memory.
void save_running_config(Sim& sim);
// erase startup-config, write erase.
void erase_config(Sim& sim, const std::string& what);

}  // namespace tw::sim
