// One simulator per program folder. Two simulators on one folder would share
// one database: the second one's start resets the default lab under the
// first. The lock is a file in the program folder held for the life of the
// process.
#pragma once

#include <filesystem>
#include <string>

#include "shared/db/file_lock.h"

namespace tw::sim {

inline constexpr const char* kInstanceLockFile = "tarnwick.lock";

class InstanceLock {
public:
    explicit InstanceLock(const std::filesystem::path& program_folder)
        : file_(program_folder / kInstanceLockFile), lock_(file_) {}

    // True when another simulator holds the folder: this one must not start.
    // A folder where no lock file can be made is not taken for busy; the
    // database there then tells what is wrong.
    bool busy() const { return lock_.busy(); }
    // Why the lock file cannot be used, naming it, when something that is no
    // lock stands under its name; empty otherwise.
    std::string refusal() const {
        if (lock_.refusal().empty()) return "";
        return "The lock file " + file_.string() + " " + lock_.refusal() + ".";
    }

private:
    std::filesystem::path file_;
    db::FileLock lock_;
};

}  // namespace tw::sim
