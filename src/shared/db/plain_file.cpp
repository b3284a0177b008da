#include "shared/db/plain_file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::db {

namespace {

namespace fs = std::filesystem;

// The most bytes one name in a folder may have.
constexpr std::size_t kNameMax = 255;
constexpr std::string_view kTemporarySuffix = ".part";
constexpr const char* kLinkReason = "Is a link to another file, which is never written through";

std::string system_reason(int error) { return std::strerror(error); }

// Creates the file, which must not exist, and writes bytes; on any failure
// the file is gone again and the system's reason is thrown.
void write_new(const fs::path& path, std::string_view bytes) {
    const std::string name = path.filename().string();
    // O_EXCL: a link under the name, even one that leads nowhere, is a
    // taken name, never followed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw PlainFileError(name, system_reason(errno));
    int error = 0;
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) error = n < 0 ? errno : EIO;
        else done += static_cast<std::size_t>(n);
    }
    // Some file systems report a full disk only when the file is closed.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return;
    ::unlink(path.c_str());
    throw PlainFileError(name, system_reason(error));
}

// The name a Replace writes under first.
fs::path temporary_name(const fs::path& target) {
    std::string name = target.filename().string();
    if (name.size() + kTemporarySuffix.size() > kNameMax) {
        name.resize(kNameMax - kTemporarySuffix.size());
        // Never half of a character of several bytes: drop the last one.
        auto byte = [&name] { return static_cast<unsigned char>(name.back()); };
        while (!name.empty() && (byte() & 0xC0) == 0x80) name.pop_back();
        if (!name.empty() && byte() >= 0xC0) name.pop_back();
    }
    return target.parent_path() / (name + std::string(kTemporarySuffix));
}

void replace(const fs::path& path, std::string_view bytes) {
    const std::string name = path.filename().string();
    struct stat there {};
    if (::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode))
        throw PlainFileError(name, S_ISLNK(there.st_mode) ? kLinkReason : "Not a plain file");
    const fs::path tmp = temporary_name(path);
    // A temporary left by a write that was cut short goes first: an empty
    // folder of that name would block every later write of this target. The
    // new one is made afresh, never through a link planted meanwhile.
    std::error_code stale;
    fs::remove(tmp, stale);
    if (fs::is_directory(fs::symlink_status(tmp, stale)))
        throw PlainFileError(name, "the folder " + tmp.string() +
                                       " has the name of its temporary copy. Move or rename that folder.");
    try {
        write_new(tmp, bytes);
    } catch (const PlainFileError& e) {
        throw PlainFileError(name, e.reason());
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        throw PlainFileError(name, system_reason(error));
    }
}

}  // namespace

PlainFileError::PlainFileError(const std::string& name, std::string reason)
    : std::runtime_error("cannot write " + name + ": " + reason), reason_(std::move(reason)) {}

void write_plain_file(const fs::path& path, std::string_view bytes, Write how) {
    if (how == Write::New) write_new(path, bytes);
    else replace(path, bytes);
}

}  // namespace tw::db
