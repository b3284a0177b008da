// The vocabulary source format (data/vocabulary/*.voc, described in
// data/vocabulary/README.md) read into command trees, before they are numbered
// into the level tables.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tw::dbbuild {

struct VocNode {
    std::string word;            // keyword, "<TOKEN>" or "end_cmd"
    std::string help;
    std::string next;            // first words only: the prompt after the command
    std::string output;          // reply text; empty when the row has none
    std::vector<std::string> vars;
    bool enabled = true;
    std::string where;           // "file:line" for error messages
    std::vector<std::unique_ptr<VocNode>> children;
};

// One section: the first words of one or more modes for one or more device
// types.
struct VocSection {
    std::vector<int> device_types;
    std::vector<std::string> prompts;
    std::vector<std::unique_ptr<VocNode>> roots;
};

// Reads one source file; throws std::runtime_error naming file and line.
std::vector<VocSection> parse_vocabulary(const std::string& text, const std::string& file_name);

}  // namespace tw::dbbuild
