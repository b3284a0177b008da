// The console listings of the networking essentials manual are the
// simulator's own answers: every console block appears, with the whole of its
// last reply, in a transcript that CTest replays, so a change of what the
// devices print shows up here instead of in a learner's wrong expectation.
#include <gtest/gtest.h>

#include <cctype>

#include "manual_blocks.h"

namespace tw::test {
namespace {

const std::filesystem::path kManual = std::filesystem::path(TW_SOURCE_DIR) / "data/manuals/networking-essentials.md";

class EssentialsListing : public ::testing::TestWithParam<Block> {};

TEST_P(EssentialsListing, IsTheSimulatorsOwnAnswer) {
    static const auto transcripts = shown_transcripts("");
    const Block& block = GetParam();
    EXPECT_TRUE(held_by_any(transcripts, block.lines, true))
        << "no transcript shows the block beginning \"" << block.lines[0] << "\" with its whole reply";
}

std::string case_name(const ::testing::TestParamInfo<Block>& info) {
    std::string name = std::to_string(info.index) + "_";
    for (char c : info.param.page.substr(0, 40))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Manual, EssentialsListing, ::testing::ValuesIn(console_blocks(kManual)), case_name);

TEST(EssentialsManual, HasTheListingsOfEveryChapterThatConfigures) { EXPECT_GE(console_blocks(kManual).size(), 60u); }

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

// A block takes the heading it stands under, so a listing is reported by its
// page; text between blocks splits them.
TEST(EssentialsManual, BlocksKnowTheirPage) {
    const auto file = std::filesystem::temp_directory_path() / "tw-manual-blocks.md";
    std::ofstream(file) << "# Chapter\n    R1>enable\n## Section one\n    R1>enable\n    R1#\n"
                           "text\n    R1#show version\n\n### Sub\n    ip route NETWORK MASK\n";
    const auto blocks = console_blocks(file);
    std::filesystem::remove(file);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].page, "Chapter");
    EXPECT_EQ(blocks[1].page, "Section one");
    EXPECT_EQ(blocks[1].lines, (Lines{"R1>enable", "R1#"}));
    EXPECT_EQ(blocks[2].page, "Section one");
}

}  // namespace
}  // namespace tw::test
