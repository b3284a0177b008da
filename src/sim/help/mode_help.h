// "?" on an empty command line: the commands of the current mode, with the
// description of each, paged when longer than a screen.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

namespace help {

void show_mode_help(Sim& sim);
// The same listing for the privileged mode, after "do ?" in a configuration mode.
void show_do_help(Sim& sim, const std::string& prompt);

}  // namespace help
}  // namespace tw::sim
