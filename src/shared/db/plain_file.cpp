#include "shared/db/plain_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::db {

void write_plain_file(const std::filesystem::path& path, std::string_view bytes, Write how) {
    const std::string name = path.filename().string();
    // Non-blocking: a pipe under the name must not hang the program.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (how == Write::New ? O_EXCL : 0);
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        if (errno == ELOOP) throw PlainFileError(name + " is a link to another file: it is not written through");
        if (errno == EEXIST) throw PlainFileError(name + " already exists");
        throw PlainFileError("cannot write " + name + " (" + std::strerror(errno) + ")");
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) {
        ::close(fd);
        throw PlainFileError(name + " is not a plain file");
    }
    ok = how == Write::New || ::ftruncate(fd, 0) == 0;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) ok = false;
    if (!ok) throw PlainFileError("cannot write " + name);
}

}  // namespace tw::db
