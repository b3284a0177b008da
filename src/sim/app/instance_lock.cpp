#include "sim/app/instance_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tw::sim {

InstanceLock::InstanceLock(const std::filesystem::path& program_folder) {
    // Close-on-exec: the designer started from this process must not keep
    // the folder locked after the simulator ends.
    const int fd = ::open((program_folder / kInstanceLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        busy_ = errno == EWOULDBLOCK;
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tw::sim
