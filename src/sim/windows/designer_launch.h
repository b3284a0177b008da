// Starting the designer plovane in its own process, and the lock file
// zelvantempstr.txt in the program folder that tells the simulator the
// designer is open. The designer deletes the lock when its window closes.
//
// The lock holds the designer's process id, and counts only while that
// process runs: a designer that died without deleting its lock does not keep
// the simulator from exiting or from starting a new designer.
#pragma once

#include <filesystem>
#include <string>

namespace tw::ui {

class DesignerLock {
public:
    explicit DesignerLock(std::filesystem::path program_folder);

    std::filesystem::path lock_path() const;
    std::filesystem::path designer_path() const;

    // Deletes a lock left from an earlier run, also a read-only one.
    void remove_stale() const;

    // True while a lock exists whose designer still runs (a lock without a
    // process id counts as open).
    bool designer_open() const;

    // Creates the lock for the designer process pid, replacing any old one.
    void create(long long pid) const;

private:
    std::filesystem::path folder_;
};

// Whether a designer process with this id runs.
bool designer_process_alive(long long pid);

}  // namespace tw::ui
