/*
 * Each of the three entry points returns at once, leaving the simulator untouched.
 */
#include "sim/show/handlers.h"

#include "sim/app/sim.h"

namespace tw::sim {

void show_command_output(Sim&, const std::string&) {
}

void save_running_config(Sim&) {
}

void erase_config(Sim&, const std::string&) {
}

}  // namespace tw::sim
