#include "designer_lock.h"

#include <chrono>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include <signal.h>
#include <unistd.h>

namespace tw::db {

namespace fs = std::filesystem;

DesignerLock::DesignerLock(fs::path program_folder) : folder_(std::move(program_folder)) {}

DesignerLock::~DesignerLock() { release(); }

fs::path DesignerLock::lock_path() const { return folder_ / "zelvantempstr.txt"; }

fs::path DesignerLock::designer_path() const { return folder_ / "plovane"; }

bool DesignerLock::remove_stale() {
    if (held_) return true;
    refusal_.clear();
    // The stale file is locked before it is deleted, so a designer that
    // claims it meanwhile is never deleted under it: it gets the lock only
    // after the file is gone, sees that, and claims a fresh file.
    const FileLock probe(lock_path(), FileLock::Open::Existing);
    if (!probe.refusal().empty()) {
        refuse(probe.refusal());
        return false;
    }
    if (probe.busy()) return true;
    std::error_code ec;
    if (probe.held() && probe.names(lock_path())) fs::remove(lock_path(), ec);
    return false;
}

bool DesignerLock::designer_open() {
    return remove_stale() || (started_ > 0 && designer_process_alive(started_));
}

bool DesignerLock::claim() {
    if (held_) return true;
    refusal_.clear();
    // The lock can be busy for a moment only, while the simulator looks at
    // it, and a stale file can be deleted between the open and the lock:
    // a few tries tell those from a designer that runs.
    for (int attempt = 0; attempt < 5; ++attempt) {
        auto lock = std::make_unique<FileLock>(lock_path());
        if (lock->held() && lock->names(lock_path())) {
            const std::string pid = std::to_string(::getpid()) + "\r\n";
            // The id is for people only; the lock holds without it.
            if (::ftruncate(lock->fd(), 0) == 0) (void)!::write(lock->fd(), pid.data(), pid.size());
            held_ = std::move(lock);
            return true;
        }
        if (!lock->held() && !lock->busy()) return true;  // no file can be made here: nothing to coordinate
        if (!lock->refusal().empty()) {
            refuse(lock->refusal());
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void DesignerLock::refuse(const std::string& what) {
    refusal_ = "The lock file " + lock_path().string() + " " + what + ".\nRemove it before starting the designer.";
}

void DesignerLock::release() {
    if (!held_) return;
    // Deleted while still locked, so no other designer takes the old file.
    std::error_code ec;
    if (held_->names(lock_path())) fs::remove(lock_path(), ec);
    held_.reset();
}

bool designer_process_alive(long long pid) {
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) return false;
    // The id may have been reused by another program after the designer died.
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    if (!(comm >> name)) return true;
    return name == "plovane";
}

}  // namespace tw::db
