// One simulator per program folder. Two simulators on one folder would share
// one database: the second one's start resets the default lab under the
// first. The lock is a file in the program folder held for the life of the
// process; the system lets it go when the process ends, however it ends.
#pragma once

#include <filesystem>

namespace tw::sim {

inline constexpr const char* kInstanceLockFile = "tarnwick.lock";

class InstanceLock {
public:
    explicit InstanceLock(const std::filesystem::path& program_folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when another simulator holds the folder: this one must not start.
    // A folder where no lock file can be made is not taken for busy; the
    // database there then tells what is wrong.
    bool busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

}  // namespace tw::sim
