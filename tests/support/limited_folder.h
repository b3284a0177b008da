// A folder that cannot take a file: a full disk or a read-only one. The
// folder becomes a small file system of its own in a child process (a mount
// namespace of its own, which needs no administrator where the system lets
// a process have one), the body runs there, and its verdict comes back.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace tw::test {

enum class FolderLimit {
    Full,      // not one byte more fits
    ReadOnly,  // nothing can be made or changed in it
};

// Runs body in a child process in which folder (an empty folder) is limited
// so. The body's EXPECTs print there; the result is true when none failed.
// nullopt when this system lets no process mount a file system of its own:
// the caller skips.
std::optional<bool> in_limited_folder(const std::filesystem::path& folder, FolderLimit limit,
                                      const std::function<void()>& body);

}  // namespace tw::test
