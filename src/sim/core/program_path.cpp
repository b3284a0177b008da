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
    return program_folder / rel;
}

bool in_user_folder(const std::filesystem::path& program_folder, std::string_view path) {
    const std::filesystem::path given(with_slashes(path));
    // An absolute path names itself; anything else is read as the lab files
    // write it, relative to the program folder.
    const std::filesystem::path full = given.is_absolute() ? given : program_path(program_folder, path);
    const std::filesystem::path inside =
        full.lexically_normal().lexically_relative((program_folder / "user").lexically_normal());
    return !inside.empty() && *inside.begin() != ".." && inside != ".";
}

}  // namespace tw::sim::core
