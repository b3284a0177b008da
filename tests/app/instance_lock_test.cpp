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
    ASSERT_TRUE(first->held());
    EXPECT_FALSE(tw::sim::InstanceLock(folder.path()).held());
    EXPECT_TRUE(tw::sim::InstanceLock(other.path()).held()) << "another program folder is another simulator";
    first.reset();
    EXPECT_TRUE(tw::sim::InstanceLock(folder.path()).held());
}

}  // namespace
