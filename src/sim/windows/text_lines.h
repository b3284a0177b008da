// Reading the program's small text files (index files, coordinates files):
// 8-bit text with CR LF line ends, LF alone accepted; nothing else trimmed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tw::ui {

// Every line of the file without its line end; empty when the file cannot be
// read.
std::vector<std::string> read_text_lines(const std::filesystem::path& file);

// Splits at every occurrence of sep, as the index files are cut into fields.
std::vector<std::string> split_fields(std::string_view text, char sep);

// Removes leading and trailing blanks (the space character only: a tab stays).
std::string trim_blanks(std::string_view text);

}  // namespace tw::ui
