// A lock on a file that a process holds for as long as it keeps the file
// open: the system lets it go when the process ends, however it ends, so a
// lock is never left behind by a crash. Both programs use it: the simulator
// for one simulator per program folder, the designer for one designer.
#pragma once

#include <filesystem>

namespace tw::db {

class FileLock {
public:
    // Opens the file, making it when missing, and takes its lock without
    // waiting.
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Another open of the file holds the lock. A file that cannot be made
    // is not busy: the caller's next step tells what is wrong there.
    bool busy() const { return busy_; }
    // The open file, while held.
    int fd() const { return fd_; }
    // Whether the held file is still the one the path names (it may have
    // been deleted and made anew between the open and the lock).
    bool names(const std::filesystem::path& file) const;

private:
    int fd_ = -1;
    bool busy_ = false;
};

// Whether some process holds the lock of an existing file now, without
// making the file.
bool file_lock_taken(const std::filesystem::path& file);

}  // namespace tw::db
