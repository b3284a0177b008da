/*
 * Turns stored paths with either slash into paths below the program folder, and tests by text
 * alone, without touching the disk, whether one lies in the user folder.
 */
#include "sim/core/program_path.h"

#include <string>

namespace tw::sim::core {

namespace {

std::string with_slashes(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

}  // namespace

std::filesystem::path program_path(const std::filesystem::path& program_folder, std::string_view relative) {
    std::string rel = with_slashes(relative);
    while (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
    // The leading slashes had to go first: joining an absolute right-hand side would discard
    // program_folder.
    return program_folder / rel;
}

bool in_user_folder(const std::filesystem::path& program_folder, std::string_view path) {
    // The lab files write a program-relative path with a leading backslash;
    // any other absolute path names itself.
    const bool program_relative = !path.empty() && path.front() == '\\';
    const std::filesystem::path given(with_slashes(path));
    const std::filesystem::path full =
        given.is_absolute() && !program_relative ? given : program_path(program_folder, path);
    const std::filesystem::path inside =
        full.lexically_normal().lexically_relative((program_folder / "user").lexically_normal());
    return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

}  // namespace tw::sim::core
