// The designer's lock file: held by a running designer, never by a dead one,
// and claimed by one designer only, however close together two start.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "shared/db/designer_lock.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

TEST(DesignerLock, ARunningDesignersLockIsKeptAndAStaleOneRemoved) {
    ProgramFolder folder;
    // Each DesignerLock stands for one process: the system lock belongs to
    // an open of the file, not to the process.
    db::DesignerLock designer(folder.path());
    db::DesignerLock simulator(folder.path());
    ASSERT_TRUE(designer.claim());
    std::ifstream in(designer.lock_path());
    long long pid = 0;
    in >> pid;
    EXPECT_EQ(pid, ::getpid());

    simulator.remove_stale();
    EXPECT_TRUE(fs::exists(designer.lock_path())) << "a running designer's lock is not stale";
    EXPECT_TRUE(simulator.designer_open());
    db::DesignerLock second(folder.path());
    EXPECT_FALSE(second.claim());
    second.release();
    EXPECT_TRUE(fs::exists(designer.lock_path())) << "not the second one's to give back";

    designer.release();
    EXPECT_FALSE(fs::exists(designer.lock_path()));
    EXPECT_FALSE(simulator.designer_open());

    // A file left by a designer that died holds nobody, whatever it says.
    for (const char* text : {"", "1\r\n", "junk"}) {
        std::ofstream(designer.lock_path()) << text;
        EXPECT_FALSE(simulator.designer_open()) << text;
        EXPECT_FALSE(fs::exists(designer.lock_path())) << text;
        std::ofstream(designer.lock_path()) << text;
        EXPECT_TRUE(second.claim()) << text;
        second.release();
    }
}

TEST(DesignerLock, OfTwoDesignersStartingAtOnceOneWins) {
    ProgramFolder folder;
    for (int trial = 0; trial < 30; ++trial) {
        db::DesignerLock a(folder.path()), b(folder.path());
        std::atomic<bool> go{false};
        bool won_a = false, won_b = false;
        std::thread ta([&] {
            while (!go) {}
            won_a = a.claim();
        });
        std::thread tb([&] {
            while (!go) {}
            won_b = b.claim();
        });
        go = true;
        ta.join();
        tb.join();
        EXPECT_NE(won_a, won_b) << "trial " << trial;
        EXPECT_TRUE(fs::exists(a.lock_path())) << "trial " << trial;
        EXPECT_TRUE(db::DesignerLock(folder.path()).designer_open()) << "trial " << trial;
    }
}

// The simulator removes a stale lock while a designer claims: the designer's
// fresh claim is never the file it deletes.
TEST(DesignerLock, TheSimulatorNeverDeletesAFreshClaim) {
    ProgramFolder folder;
    for (int trial = 0; trial < 200; ++trial) {
        std::ofstream(db::DesignerLock(folder.path()).lock_path()) << "1\r\n";  // a dead designer's file
        db::DesignerLock designer(folder.path()), simulator(folder.path());
        std::atomic<bool> go{false};
        bool claimed = false;
        std::thread td([&] {
            while (!go) {}
            claimed = designer.claim();
        });
        std::thread ts([&] {
            while (!go) {}
            for (int i = 0; i < 3; ++i) simulator.remove_stale();
        });
        go = true;
        td.join();
        ts.join();
        ASSERT_TRUE(claimed) << "trial " << trial;
        ASSERT_TRUE(fs::exists(designer.lock_path())) << "trial " << trial;
    }
}

}  // namespace
}  // namespace tw::test
