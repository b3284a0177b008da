#include "shared/db/file_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::db {

FileLock::FileLock(const std::filesystem::path& file, Open how) {
    // Close-on-exec: a program started from this process must not keep the
    // lock after this process ends. Non-blocking: a pipe planted under the
    // name must not hang the open.
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(file.c_str(), O_RDWR | flags | (how == Open::Create ? O_CREAT : 0), 0644);
    // Another account's lock file, or one made read-only, is locked through
    // a read-only open all the same: whether its lock is held is what counts.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR))
        fd = ::open(file.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        const int error = errno;
        struct stat there {};
        if (::lstat(file.c_str(), &there) != 0) return;  // nothing there, and nothing can be made
        busy_ = true;
        refusal_ = S_ISLNK(there.st_mode) ? std::string("is a link to another file")
                                          : std::string("cannot be opened (") + std::strerror(error) + ")";
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        busy_ = true;
        refusal_ = "is not a plain file";
        ::close(fd);
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        busy_ = errno == EWOULDBLOCK;
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileLock::names(const std::filesystem::path& file) const {
    struct stat open_file {}, named {};
    return fd_ >= 0 && ::fstat(fd_, &open_file) == 0 && ::lstat(file.c_str(), &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

}  // namespace tw::db
