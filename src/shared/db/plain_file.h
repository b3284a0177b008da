// Writing a file of the program folder under a name that anyone who can
// write to the folder could have planted a link under: the file is written
// only as a plain file of its own, never through a link to another one.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace tw::db {

class PlainFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Write {
    New,      // the name must be free (a link, even one that leads nowhere, is not)
    Replace,  // a plain file under the name is emptied and written anew
};

// Writes bytes whole. A link or anything but a plain file under the name is
// refused, as is a name taken for New, with a PlainFileError that names the
// file but not its folder.
void write_plain_file(const std::filesystem::path& path, std::string_view bytes, Write how);

}  // namespace tw::db
