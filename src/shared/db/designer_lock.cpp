#include "designer_lock.h"

#include <fstream>
#include <system_error>

#include <signal.h>

namespace tw::db {

namespace fs = std::filesystem;

DesignerLock::DesignerLock(fs::path program_folder) : folder_(std::move(program_folder)) {}

fs::path DesignerLock::lock_path() const { return folder_ / "zelvantempstr.txt"; }

fs::path DesignerLock::designer_path() const { return folder_ / "plovane"; }

void DesignerLock::remove_stale() const {
    std::error_code ec;
    fs::permissions(lock_path(), fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(lock_path(), ec);
}

long long DesignerLock::holder() const {
    std::ifstream in(lock_path());
    if (!in) return -1;
    long long pid = 0;
    if (!(in >> pid) || pid <= 0) return 0;
    return pid;
}

bool DesignerLock::designer_open() const {
    const long long pid = holder();
    if (pid < 0) return false;
    if (pid == 0 || designer_process_alive(pid)) return true;
    remove_stale();
    return false;
}

void DesignerLock::create(long long pid) const {
    // Written aside and renamed, so the other program never reads a lock
    // that is still empty.
    const fs::path part = lock_path().string() + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        out << pid << "\r\n";
    }
    remove_stale();
    std::error_code ec;
    fs::rename(part, lock_path(), ec);
}

bool DesignerLock::claim(long long own_pid) const {
    if (holder() != own_pid && designer_open()) return false;
    create(own_pid);
    return true;
}

void DesignerLock::release(long long own_pid) const {
    const long long pid = holder();
    if (pid == own_pid || pid == 0) remove_stale();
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
