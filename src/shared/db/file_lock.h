// A lock on a file that a process holds for as long as it keeps the file
// open: the system lets it go when the process ends, however it ends, so a
// lock is never left behind by a crash. Both programs use it: the simulator
// for one simulator per program folder, the designer for one designer.
//
// The file is opened without following a link under its name: a link
// planted there must not make the program empty or write the file it names.
#pragma once

#include <filesystem>
#include <string>

namespace tw::db {

class FileLock {
public:
    enum class Open { Create, Existing };
    // Opens the file, making it when missing unless told otherwise, and
    // takes its lock without waiting.
    explicit FileLock(const std::filesystem::path& file, Open how = Open::Create);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Another open of the file holds the lock, or the name holds something
    // that cannot be tested as a lock (then refusal() says what). Where
    // nothing is and no file can be made, the lock is not busy: the caller's
    // next step tells what is wrong there.
    bool busy() const { return busy_; }
    // Why the name cannot be used as a lock ("is a link ..."), or empty.
    const std::string& refusal() const { return refusal_; }
    // The open file, while held.
    int fd() const { return fd_; }
    // Whether the held file is still the one the path names (it may have
    // been deleted and made anew between the open and the lock).
    bool names(const std::filesystem::path& file) const;

private:
    int fd_ = -1;
    bool busy_ = false;
    std::string refusal_;
};

}  // namespace tw::db
