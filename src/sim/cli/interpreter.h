// The command interpreter: matches the line in sim.interp.cmd_line against
// the command tree of the current mode and device type, checks the typed
// arguments, writes the configuration variables that the matched rows name
// and runs the command's handler. Results come back in sim.interp (flags,
// cmd_output, cmd_words, cur_prompt).
#pragma once

#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

namespace cli {

// A line of one word is looked up here; longer lines go on to
// exec_multiword_command.
void exec_command(Sim& sim);
void exec_multiword_command(Sim& sim);

}  // namespace cli
}  // namespace tw::sim
