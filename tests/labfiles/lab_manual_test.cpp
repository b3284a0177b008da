// The console text that the lab exercises manual prints is the simulator's
// own: every console block of the manual appears in a lab's transcript with
// the whole of its last reply, so a change of the simulator's answers that
// the transcripts take up cannot leave the manual telling the learner
// something else, nor a check that stops short of what proves it.
#include <gtest/gtest.h>

#include "manual_blocks.h"

namespace tw::test {
namespace {

TEST(LabManual, EveryConsoleBlockIsTheSimulatorsOwnAnswer) {
    const auto transcripts = shown_transcripts("lab_");
    ASSERT_GE(transcripts.size(), 16u);

    const auto blocks = console_blocks(std::filesystem::path(TW_SOURCE_DIR) / "data/manuals/lab-exercises.md");
    for (const auto& block : blocks)
        EXPECT_TRUE(held_by_any(transcripts, block, true))
            << "no lab transcript shows the block beginning \"" << block[0] << "\" with its whole reply";
    EXPECT_GE(blocks.size(), 50u);
}

TEST(LabManual, AWholeReplyRunsUpToTheNextPrompt) {
    const Lines transcript = {"R1#show ip route", "C 10.1.1.0", "--MORE--", "D 10.1.2.0", "", "R1#ping 10.1.2.1", "!!!!!"};
    EXPECT_TRUE(holds(transcript, {"R1#show ip route", "C 10.1.1.0", "--MORE--", "D 10.1.2.0"}, true));
    EXPECT_FALSE(holds(transcript, {"R1#show ip route", "C 10.1.1.0"}, true));
    EXPECT_TRUE(holds(transcript, {"R1#show ip route", "C 10.1.1.0"}));
    EXPECT_TRUE(holds(transcript, {"R1#ping 10.1.2.1", "!!!!!"}, true));
}

}  // namespace
}  // namespace tw::test
