// Save Config: writes the lab the simulator holds now (the working set after
// a load, the default set while the built-in lab is shown) as a config file.
#pragma once

#include <filesystem>
#include <string>

#include "sim/app/sim.h"
#include "sim/labfiles/lab_text.h"

namespace tw::sim::labfiles {

// Writes the file; on failure nothing is left under the chosen name, the
// person has been told why, and the result is false.
bool save_config(Sim& sim, const std::filesystem::path& path);

// The whole config file as it would be written.
LabFileWriter write_config_file(Sim& sim);

}  // namespace tw::sim::labfiles
