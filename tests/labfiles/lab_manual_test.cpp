// The console text that the lab exercises manual prints is the simulator's
// own: every console block of the manual appears in a lab's transcript, so a
// change of the simulator's answers that the transcripts take up cannot
// leave the manual telling the learner something else.
#include <gtest/gtest.h>

#include "manual_blocks.h"

namespace tw::test {
namespace {

TEST(LabManual, EveryConsoleBlockIsTheSimulatorsOwnAnswer) {
    const auto transcripts = shown_transcripts("lab_");
    ASSERT_GE(transcripts.size(), 16u);

    const auto blocks = console_blocks(std::filesystem::path(TW_SOURCE_DIR) / "data/manuals/lab-exercises.md");
    for (const auto& block : blocks)
        EXPECT_TRUE(held_by_any(transcripts, block)) << "no lab transcript shows the block beginning \"" << block[0] << "\"";
    EXPECT_GE(blocks.size(), 50u);
}

}  // namespace
}  // namespace tw::test
