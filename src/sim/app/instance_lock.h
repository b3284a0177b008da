// One simulator per program folder. Two simulators on one folder would share
// one database: the second one's start resets the default lab under the
// first. The lock is a file in the program folder held for the life of the
// process.
#pragma once

#include <filesystem>

#include "shared/db/file_lock.h"

namespace tw::sim {

inline constexpr const char* kInstanceLockFile = "tarnwick.lock";

class InstanceLock {
public:
    explicit InstanceLock(const std::filesystem::path& program_folder) : lock_(program_folder / kInstanceLockFile) {}

    // True when another simulator holds the folder: this one must not start.
    // A folder where no lock file can be made is not taken for busy; the
    // database there then tells what is wrong.
    bool busy() const { return lock_.busy(); }

private:
    db::FileLock lock_;
};

}  // namespace tw::sim
