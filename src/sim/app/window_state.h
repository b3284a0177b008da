// The engine's view of the simulator window: the mode it was opened in, its
// caption and which lab buttons are enabled. The Qt window shows these; the
// engine (reset, loads) sets them.
#pragma once

#include <string>

namespace tw::sim {

enum class SimMode { Network, RouterOnly, SwitchOnly };

struct WindowState {
    bool router_only = false;
    bool switch_only = false;
    std::string caption;
    bool cmdOpenExp_enabled = false;  // Open Exported File
    bool Command2_enabled = false;    // Save Config
    bool Command5_enabled = false;    // Load Config
    bool Command6_enabled = false;    // Lab Manual
};

// The readers that load a lab file into the working set: Load Config, Open
// Exported File and the lab browser's load of an exported lab.
enum class LabReader { Config, Exported, BrowserExported };

// The presentation state of the loaded lab: its text, its diagram picture,
// and whether the diagram places icons from a coordinates file (false) or is
// the lab picture alone with device positions from devicenames (true).
struct LabState {
    std::string lab_description;
    std::string diagram_image_path;
    std::string lab_file_path;
    std::string loaded_lab_file;  // the lab file last loaded into the working set
    LabReader loaded_lab_reader = LabReader::Config;  // and the reader that loaded it
    bool diagram_from_coords = false;
};

}  // namespace tw::sim
