// The console listings of the networking essentials manual are the
// simulator's own answers: every console block appears in a transcript that
// CTest replays, so a change of what the devices print shows up here instead
// of in a learner's wrong expectation.
#include <gtest/gtest.h>

#include "manual_blocks.h"

namespace tw::test {
namespace {

TEST(EssentialsManual, EveryConsoleBlockIsTheSimulatorsOwnAnswer) {
    const auto transcripts = shown_transcripts("");
    const auto blocks = console_blocks(std::filesystem::path(TW_SOURCE_DIR) / "data/manuals/networking-essentials.md");
    for (const auto& block : blocks)
        EXPECT_TRUE(held_by_any(transcripts, block)) << "no transcript shows the block beginning \"" << block[0] << "\"";
    EXPECT_GE(blocks.size(), 60u);
}

// The rule that picks console blocks: a prompt begins one, a table or a
// command's syntax does not, and the blocks are split where the text resumes.
TEST(EssentialsManual, ConsoleBlocksAreThoseThatBeginWithAPrompt) {
    const struct {
        const char* line;
        bool prompt;
    } cases[] = {
        {"R1>enable", true},          {"R1(config-if)#end", true},
        {"SW1(vlan)#exit", true},     {"WS1:ipconfig/all", true},
        {"2001:0DB8:ACAD:0001:0000:0000:0000:0010", false},
        {"ip route NETWORK MASK NEXT-HOP-ADDRESS [DISTANCE]", false},
        {"11000000 = 128 + 64                  = 192", false},
        {"R    192.168.3.0/24 [120/2] via 10.1.1.2, 00:00:08, Serial0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_prompt_line(c.line), c.prompt) << c.line;
}

TEST(EssentialsManual, HoldsNeedsTheReplyDirectlyAfterItsCommand) {
    const Lines transcript = {"R1>enable", "R1#ping 10.1.1.2", "", "Success", "R1#show version", "Kestrix"};
    EXPECT_TRUE(holds(transcript, {"R1>enable", "R1#show version", "Kestrix"}));
    EXPECT_TRUE(holds(transcript, {"R1#ping 10.1.1.2", "", "Success"}));
    EXPECT_FALSE(holds(transcript, {"R1#ping 10.1.1.2", "Success"}));
    EXPECT_FALSE(holds(transcript, {"R1#show version", "Kestrix Router"}));
    EXPECT_EQ(shown("password:{pwd:amber}"), "password:*****");
    EXPECT_EQ(shown("R1#show ip {?}"), "R1#show ip ?");
    EXPECT_EQ(shown("--MORE--{Space}"), "--MORE--");
}

}  // namespace
}  // namespace tw::test
