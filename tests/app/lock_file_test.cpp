// What may stand under a lock file's name: a link is never written through,
// and a lock that this account cannot open for writing (another account's,
// a folder, an unreadable file) still keeps a second simulator or designer
// out while its owner runs, but never keeps a simulator from exiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "shared/db/designer_lock.h"
#include "sim/app/instance_lock.h"
#include "support/file_bytes.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

TEST(LockFile, ALinkUnderTheNameIsRefusedAndWhatItNamesUntouched) {
    ProgramFolder folder;
    const fs::path outside = folder.path() / "user" / "notes.txt";
    const fs::path missing = folder.path() / "user" / "made.txt";
    std::ofstream(outside, std::ios::binary) << "keep me";
    const fs::path designer_lock = db::DesignerLock(folder.path()).lock_path();
    const fs::path instance_lock = folder.path() / sim::kInstanceLockFile;
    for (const fs::path& target : {outside, missing}) {
        for (const fs::path& lock : {designer_lock, instance_lock}) fs::create_symlink(target, lock);

        db::DesignerLock designer(folder.path());
        EXPECT_FALSE(designer.claim()) << target;
        EXPECT_NE(designer.refusal().find(designer_lock.string() + " is a link"), std::string::npos)
            << designer.refusal();
        // No designer holds a link: the simulator is not kept open by it,
        // names it, and deletes nothing that is no lock.
        db::DesignerLock simulator_side(folder.path());
        EXPECT_FALSE(simulator_side.designer_open()) << target;
        EXPECT_EQ(simulator_side.refusal(), designer.refusal());
        EXPECT_TRUE(fs::is_symlink(designer_lock));

        const sim::InstanceLock simulator(folder.path());
        EXPECT_TRUE(simulator.busy()) << target;
        EXPECT_NE(simulator.refusal().find(instance_lock.string() + " is a link"), std::string::npos);

        EXPECT_EQ(file_bytes(outside), "keep me");
        EXPECT_FALSE(fs::exists(missing)) << "a dangling link makes no file where it points";
        for (const fs::path& lock : {designer_lock, instance_lock}) fs::remove(lock);
    }
}

// Runs the checks in a child process of another account (nobody) when the
// tests run as root; otherwise this account stands for the other one, and
// the lock files are made read-only for it. Returns one letter per check:
// "b" for busy, "f" for free.
std::string as_other_account(const std::function<std::string()>& checks) {
    int out[2];
    if (::pipe(out) != 0) return "pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const std::string result = checks();
        (void)!::write(out[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buffer[64];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return result;
}

TEST(LockFile, ALockThisAccountCannotWriteCountsWhileItsOwnerRuns) {
    ProgramFolder folder;
    fs::permissions(folder.path(), fs::perms::all, fs::perm_options::add);
    auto read_only = [](const fs::path& p) {
        fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    };
    db::DesignerLock designer(folder.path());
    ASSERT_TRUE(designer.claim());
    read_only(designer.lock_path());
    std::optional<sim::InstanceLock> simulator(folder.path());
    ASSERT_FALSE(simulator->busy());
    read_only(folder.path() / sim::kInstanceLockFile);
    auto busy = [](bool b) { return b ? "b" : "f"; };
    EXPECT_EQ(as_other_account([&] {
                  db::DesignerLock second(folder.path());
                  return std::string(busy(!second.claim())) + busy(db::DesignerLock(folder.path()).designer_open()) +
                         busy(sim::InstanceLock(folder.path()).busy());
              }),
              "bbb");
    EXPECT_TRUE(fs::exists(designer.lock_path())) << "a running designer's lock is never removed";

    // Once its owner has ended, such a lock is free: it does not keep every
    // other account out for good.
    simulator.reset();
    EXPECT_EQ(as_other_account([&] { return std::string(busy(sim::InstanceLock(folder.path()).busy())); }), "f");

    // A lock that cannot be opened at all, or a folder under the name, may be
    // anyone's: a second simulator or designer is refused and told the file.
    // It keeps no simulator from exiting: one that started no designer of
    // its own has none to wait for, and no designer can hold such a lock.
    designer.release();
    for (const bool folder_under_name : {true, false}) {
        if (folder_under_name) {
            fs::create_directory(designer.lock_path());
        } else {
            std::ofstream(designer.lock_path()) << "";
            fs::permissions(designer.lock_path(), fs::perms::none);
        }
        std::ofstream(folder.path() / sim::kInstanceLockFile) << "";
        fs::permissions(folder.path() / sim::kInstanceLockFile, fs::perms::none);
        EXPECT_EQ(as_other_account([&] {
                      db::DesignerLock second(folder.path());
                      const bool refused =
                          !second.claim() && second.refusal().find("zelvantempstr.txt") != std::string::npos;
                      db::DesignerLock simulator_side(folder.path());
                      const bool open = simulator_side.designer_open();
                      const bool named = simulator_side.refusal() == second.refusal();
                      const sim::InstanceLock instance(folder.path());
                      return std::string(busy(refused)) + busy(open) + busy(named) +
                             busy(instance.busy() &&
                                  instance.refusal().find(sim::kInstanceLockFile) != std::string::npos);
                  }),
                  "bfbb")
            << (folder_under_name ? "a folder" : "an unreadable file");
        EXPECT_EQ(fs::is_directory(designer.lock_path()), folder_under_name) << "what is no lock is never deleted";
        fs::remove(designer.lock_path());
    }
}

}  // namespace
}  // namespace tw::test
