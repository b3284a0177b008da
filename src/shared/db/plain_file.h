// Writing a file of the program folder under a name that anyone who can
// write to the folder could have planted a link under: the file is written
// only as a plain file of its own, never through a link to another one.
// A write that fails says why and leaves nothing half written behind.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tw::db {

class PlainFileError : public std::runtime_error {
public:
    // what() is "cannot write NAME: REASON".
    PlainFileError(const std::string& name, std::string reason);
    // Why: the system's own words ("No space left on device", "Read-only
    // file system", "File name too long") or what stands under the name
    // (a folder in the way is named with its path, so it can be found).
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

enum class Write {
    New,      // the name must be free (a link, even one that leads nowhere, is not)
    Replace,  // a plain file under the name (or nothing) is replaced whole
};

// Writes bytes whole. A link or anything but a plain file under the name is
// refused, as is a name taken for New, with a PlainFileError. A failed New
// leaves no file; a failed Replace leaves the file it would have replaced
// as it was, since the bytes are written beside it under a temporary name
// first (the name with ".part" added, or cut short before it where a name
// would otherwise pass the 255 bytes a name may have) and renamed over it
// only when they are all on disk.
void write_plain_file(const std::filesystem::path& path, std::string_view bytes, Write how);

}  // namespace tw::db
