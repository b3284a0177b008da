// The designer's lock file zelvantempstr.txt in the program folder: it says
// that a designer works on the design tables. Both programs use it: the
// simulator refuses to exit, and to start a second designer, while it is
// held; the designer takes it when it starts and gives it back only when its
// process ends.
//
// The lock holds the designer's process id, and counts only while that
// process runs: a designer that died without deleting its lock does not keep
// the simulator from exiting or from starting a new designer.
#pragma once

#include <filesystem>
#include <string>

namespace tw::db {

class DesignerLock {
public:
    explicit DesignerLock(std::filesystem::path program_folder);

    std::filesystem::path lock_path() const;
    std::filesystem::path designer_path() const;

    // Deletes the lock, also a read-only one.
    void remove_stale() const;

    // True while a lock exists whose designer still runs (a lock without a
    // process id counts as open).
    bool designer_open() const;

    // Creates the lock for the designer process pid, replacing any old one.
    void create(long long pid) const;

    // The designer's side: takes the lock for its own process, unless another
    // designer that still runs holds it (then false and nothing changes).
    bool claim(long long own_pid) const;

    // Deletes the lock if it is this process's (or names no process).
    void release(long long own_pid) const;

private:
    long long holder() const;  // the process id in the lock; 0 when none or unreadable, -1 when no lock
    std::filesystem::path folder_;
};

// Whether a designer process with this id runs.
bool designer_process_alive(long long pid);

}  // namespace tw::db
