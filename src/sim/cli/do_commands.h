// Privileged-mode commands typed with "do" in a configuration mode (or at a
// host prompt), as the interpreter hands them over.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// Runs a one-word command left by a "do" rewrite, setting the result flags as
// the interpreter does, and leaves the mode as it was.
void exec_submode_command(Sim& sim);
// The line of a "do" command as the privileged mode sees it.
std::string prevmode_command(Sim& sim, const std::string& line);

}  // namespace tw::sim
