// Paths that the program's files store relative to the program folder, in
// the lab files' own form ("\labs\x.exp", "\user\lab.jpg").
#pragma once

#include <filesystem>
#include <string_view>

namespace tw::sim::core {

// A program-relative path as the files store it made into a path below the
// program folder.
std::filesystem::path program_path(const std::filesystem::path& program_folder, std::string_view relative);

// True when path, absolute or relative to the program folder, names a file
// inside the program folder's "user" folder (letter case counts).
bool in_user_folder(const std::filesystem::path& program_folder, std::string_view path);

}  // namespace tw::sim::core
