// The engine side of opening the simulator window: the default lab is
// restored, its first device made current and the console shows the start
// screen.
#pragma once

namespace tw::sim {

struct Sim;

// Selects the default table set, rebuilds its BGP tables, resets the default
// lab and puts the console in its start state. Returns false when the reset
// failed (the person has been told).
bool load_simulator_window(Sim& sim);

}  // namespace tw::sim
