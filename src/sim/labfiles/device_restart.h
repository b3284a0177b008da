// Puts one device's configuration back as the lab gives it, leaving every
// other device as it stands: what a device's restart without saving does.
#pragma once

#include <string>

#include "sim/app/sim.h"

namespace tw::sim::labfiles {

// Reads the lab again: the lab file held in the working set, with the reader
// that loaded it, or the built-in default lab. The device's rows of every
// table that holds a device's configuration, its configuration variables
// and the far-end addresses its neighbours record for it are taken from
// that reading; everything else, and the simulator's state, stays as it was.
// Throws when the lab file cannot be read again; the caller's transaction
// then leaves the lab untouched. The name is taken as a copy: the reading
// changes the current device, which callers usually pass.
void restart_device_from_lab(Sim& sim, std::string device);

}  // namespace tw::sim::labfiles
