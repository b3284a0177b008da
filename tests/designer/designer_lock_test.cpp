// The designer's lock file: held by a running designer, never by a dead one.
#include <filesystem>
#include <fstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "shared/db/designer_lock.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

long long lock_pid(const fs::path& lock) {
    std::ifstream in(lock);
    long long pid = 0;
    in >> pid;
    return pid;
}

TEST(DesignerLock, ADesignerTakesTheLockUnlessAnotherRunningOneHoldsIt) {
    ProgramFolder folder;
    const db::DesignerLock lock(folder.path());
    const long long me = ::getpid();

    EXPECT_TRUE(lock.claim(me));
    EXPECT_EQ(lock_pid(lock.lock_path()), me);
    EXPECT_TRUE(lock.claim(me)) << "its own lock";

    // Another designer (a process named plovane) that runs holds it.
    const fs::path designer = folder.path() / "plovane";
    fs::copy_file("/bin/sleep", designer);
    const pid_t other = ::fork();
    if (other == 0) {
        ::execl(designer.c_str(), "plovane", "30", nullptr);
        ::_exit(127);
    }
    for (int i = 0; i < 100 && !db::designer_process_alive(other); ++i) ::usleep(10000);
    lock.create(other);
    EXPECT_FALSE(lock.claim(me));
    lock.release(me);
    EXPECT_TRUE(fs::exists(lock.lock_path())) << "not ours to give back";

    // Once it has died its lock blocks nobody.
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    EXPECT_FALSE(lock.designer_open());
    EXPECT_TRUE(lock.claim(me));
    lock.release(me);
    EXPECT_FALSE(fs::exists(lock.lock_path()));
}

}  // namespace
}  // namespace tw::test
