// Design files (".dgm"): a design saved to be drawn again later. The device
// blocks with their interface rows, the sub-interface links, the hostname
// counters, the lab text and the connection lines, one value a line; and,
// between the counters and the lab text where older readers never look,
// what a reopened design needs besides: the other hostname counters, the
// DCE and DTE ends of cables and the settings of hosts, the access point and
// the server.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "designer/core/design.h"
#include "sim/labfiles/lab_text.h"

namespace tw::designer {

// A file that is no design file; nothing of it was read into the design.
class DesignFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lab text a design file keeps: "description#title", or the
// description alone when the title box is empty. Placeholders are kept as
// they stand. Line breaks are "\n".
std::string design_lab_text(const std::string& title, const std::string& description);

// The whole file as it would be written.
sim::labfiles::LabFileWriter write_design_file(Design& design, const std::string& lab_text);

// Writes the file; one of the same name is replaced only once the new one
// is whole.
void save_design_file(Design& design, const std::string& lab_text, const std::filesystem::path& path);

// The Open button reads a sub-interface record's values as they stand; the
// File menu's Open trims them and stores "UA" for an empty one.
enum class SubintRoute { Read, Load };

// What an opened file gives the window: its lab text, when it has one.
struct OpenedDesign {
    bool has_lab_text = false;
    std::string lab_text;  // lines joined by "\n"
};

// Replaces the design by the file's: the design tables and the host tables,
// switch_macaddr (one row with a new MAC address per switch), the lines,
// the devices on the canvas and the counters the file holds. A file that
// cannot be read, or is no design file, changes nothing and raises
// DesignFileError or LabFileError.
OpenedDesign open_design_file(Design& design, const std::filesystem::path& path, SubintRoute route);

}  // namespace tw::designer
