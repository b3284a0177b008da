// The designer's lock file zelvantempstr.txt in the program folder: it says
// that a designer works on the design tables. Both programs use it: the
// simulator refuses to exit, and to start a second designer, while it is
// held; the designer claims it when it starts and gives it back when it
// ends.
//
// The designer holds the file's system lock for its whole life, so a claim
// is one atomic step (two designers starting at the same instant never both
// win) and a lock counts only while its designer runs: the file of a
// designer that died is stale and is removed by whoever finds it. The file
// also holds the designer's process id, for a person who looks.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "shared/db/file_lock.h"

namespace tw::db {

class DesignerLock {
public:
    explicit DesignerLock(std::filesystem::path program_folder);
    ~DesignerLock();
    DesignerLock(const DesignerLock&) = delete;
    DesignerLock& operator=(const DesignerLock&) = delete;

    std::filesystem::path lock_path() const;
    std::filesystem::path designer_path() const;

    // The simulator's side.
    // Deletes the lock file unless a running designer holds it (true then).
    // What cannot be tested as a lock (a link, a folder, a file this account
    // cannot open) stays as it is and counts as no designer: refusal() then
    // names it, since no designer can start until it is gone.
    bool remove_stale();
    // True while a running designer holds the lock, or while the designer
    // this simulator started last still runs (it may not have claimed yet).
    // A stale lock file is removed on the way.
    bool designer_open();
    // The simulator has started a designer with this process id.
    void started(long long pid) { started_ = pid; }

    // The designer's side: claims the lock for this process, unless a
    // running designer holds it or the name holds something that is no
    // lock (then false and nothing changes).
    bool claim();
    // Why the lock file cannot be used, naming it and what to do, after a
    // failed claim or a look by the simulator; empty when it can (or when
    // a running designer holds it).
    const std::string& refusal() const { return refusal_; }
    // Deletes the lock file and lets the lock go, if this process holds it.
    void release();

private:
    void refuse(const std::string& what);

    std::filesystem::path folder_;
    std::unique_ptr<FileLock> held_;
    long long started_ = 0;
    std::string refusal_;
};

// Whether a designer process with this id runs.
bool designer_process_alive(long long pid);

}  // namespace tw::db
