// The show template file showcommands.txt: one section per show key, a
// heading line equal to the key, body lines with "$name" placeholders, and
// an empty line after each section.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tw::sim::show {

// The file's lines without their line ends; empty when it cannot be read.
std::vector<std::string> read_template(const std::filesystem::path& program_folder);

// One "$" part of a body line: the name up to the first blank and the
// trailing text from that blank on.
struct Placeholder {
    std::string name;
    std::string trailing;
    std::size_t column = 1;  // 1-based position of the trimmed trailing text in the line
};

// The text before the first "$" and the placeholders after it.
struct TemplateLine {
    std::string leading;
    std::vector<Placeholder> parts;
    bool has_placeholders() const { return !parts.empty(); }
};
TemplateLine parse_template_line(const std::string& line);

std::string trim(const std::string& text);

}  // namespace tw::sim::show
