// The manual index files (labs-sim.txt, lab_basic_network.txt) and the lab
// path list (load_labs.txt): which sections and labs a manual window lists,
// which named destination of the PDF holds a lab, and which file a lab loads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tw::ui {

struct ManualSection {
    std::string caption;
    std::vector<std::string> labs;
};

// The two-level tree of an index file: sections in file order, each with the
// first NumberOfLabs of its labname entries. A missing file gives no sections.
std::vector<ManualSection> load_manual_index(const std::filesystem::path& file);

// The named destination of the lab captioned lab_caption: the second field of
// the labpath value after the first labname line with that caption, without
// its first character. Empty when there is none.
std::string find_lab_destination(const std::filesystem::path& file, const std::string& lab_caption);

// The lab file of the lab captioned lab_caption in load_labs.txt: the value of
// the line after its labname line ("\labs\x.exp"). Empty when there is none.
std::string find_lab_path(const std::filesystem::path& file, const std::string& lab_caption);

}  // namespace tw::ui
