// One simulator per program folder: a second start on the same folder is
// refused while the first runs, and allowed once it has ended.
#include <gtest/gtest.h>

#include <optional>

#include "sim/app/instance_lock.h"
#include "support/program_folder.h"

namespace {

TEST(InstanceLockTest, ASecondSimulatorOnTheSameFolderDoesNotStart) {
    tw::test::ProgramFolder folder;
    tw::test::ProgramFolder other;
    std::optional<tw::sim::InstanceLock> first(folder.path());
    ASSERT_FALSE(first->busy());
    EXPECT_TRUE(tw::sim::InstanceLock(folder.path()).busy());
    EXPECT_FALSE(tw::sim::InstanceLock(other.path()).busy()) << "another program folder is another simulator";
    first.reset();
    EXPECT_FALSE(tw::sim::InstanceLock(folder.path()).busy());
    // A folder where no lock file can be made is not taken for busy.
    EXPECT_FALSE(tw::sim::InstanceLock(folder.path() / "no such folder").busy());
}

}  // namespace
