/*
 * Tracks a running designer through a file holding its process id. The id is checked against the
 * live process whenever the lock is queried, and a lock whose process is gone is deleted on the
 * spot.
 */
#include "designer_launch.h"

#include <fstream>
#include <system_error>

#include <signal.h>

namespace tw::ui {

namespace fs = std::filesystem;

DesignerLock::DesignerLock(fs::path program_folder) : folder_(std::move(program_folder)) {}

fs::path DesignerLock::lock_path() const { return folder_ / "zelvantempstr.txt"; }

fs::path DesignerLock::designer_path() const { return folder_ / "plovane"; }

void DesignerLock::remove_stale() const {
    std::error_code ec;
    fs::permissions(lock_path(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(lock_path(), ec);
}

bool DesignerLock::designer_open() const {
    std::ifstream in(lock_path());
    if (!in) return false;
    long long pid = 0;
    if (!(in >> pid) || pid <= 0) return true;
    if (designer_process_alive(pid)) return true;
    in.close();
    remove_stale();
    return false;
}

// The old file goes first because a read-only one could not be opened for writing.
void DesignerLock::create(long long pid) const {
    remove_stale();
    std::ofstream out(lock_path(), std::ios::trunc);
    out << pid << "\r\n";
}

bool designer_process_alive(long long pid) {
    // Signal 0 delivers nothing and just tests whether the process can be signalled.
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) return false;
    // The id may have been reused by another program after the designer died.
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    if (!(comm >> name)) return true;
    // This must match the file name in designer_path.
    return name == "plovane";
}

}  // namespace tw::ui
