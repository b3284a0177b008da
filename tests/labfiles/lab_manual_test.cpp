// The lab exercises manual prints the simulator's own answers, and each lab
// page's checks are what that lab's own transcript shows: every console block
// of a lab page appears in the transcript of the lab file the page's caption
// loads, with the whole of its last reply. A change of the simulator's
// answers that the transcripts take up cannot leave the manual telling the
// learner something else, nor a check that stops short of what proves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

#include "manual_blocks.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

const fs::path kManual = fs::path(TW_SOURCE_DIR) / "data/manuals/lab-exercises.md";

// The transcript of the lab each page caption loads: lab_<file stem>.txt.
std::map<std::string, fs::path> page_transcripts() {
    std::map<std::string, fs::path> out;
    for (const auto& [caption, path] : listed_labs(fs::path(TW_SOURCE_DIR) / "data/program/load_labs.txt")) {
        std::string file = path.substr(path.find_last_of('\\') + 1);
        out[caption] = fs::path(TW_SOURCE_DIR) / "tests/transcripts" / ("lab_" + file.substr(0, file.rfind('.')) + ".txt");
    }
    return out;
}

// The lab a block belongs to: that of its page, or of the lab its solution
// page solves; empty for a block on a page of no lab.
std::string lab_of(const Block& block) {
    static const std::string solution = "Solution to ";
    const std::string caption = block.page.rfind(solution, 0) == 0 ? block.page.substr(solution.size()) : block.page;
    return page_transcripts().count(caption) ? caption : std::string();
}

Lines shown_transcript(const fs::path& file) {
    Lines t;
    for (const auto& line : read_lines(file))
        if (line.rfind("# ", 0) != 0) t.push_back(shown(line));
    return t;
}

class LabPageCheck : public ::testing::TestWithParam<Block> {};

TEST_P(LabPageCheck, IsShownByTheLabsOwnTranscript) {
    const Block& block = GetParam();
    const std::string lab = lab_of(block);
    if (lab.empty()) {
        static const auto transcripts = shown_transcripts("lab_");
        EXPECT_TRUE(held_by_any(transcripts, block.lines, true))
            << "no lab transcript shows the block beginning \"" << block.lines[0] << "\" with its whole reply";
        return;
    }
    const fs::path transcript = page_transcripts().at(lab);
    ASSERT_TRUE(fs::exists(transcript)) << transcript;
    EXPECT_TRUE(holds(shown_transcript(transcript), block.lines, true))
        << transcript.filename() << " does not show the block beginning \"" << block.lines[0] << "\" with its whole reply";
}

std::string case_name(const ::testing::TestParamInfo<Block>& info) {
    std::string name = std::to_string(info.index) + "_";
    for (char c : info.param.page.substr(0, std::min<std::size_t>(info.param.page.find(':'), 40)))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Manual, LabPageCheck, ::testing::ValuesIn(console_blocks(kManual)), case_name);

// Every lab the Labs window lists has its page, and the page says how to
// check the work and shows it.
TEST(LabManual, EveryListedLabHasAPageWithChecks) {
    const auto pages = page_transcripts();
    ASSERT_GE(pages.size(), 28u);
    std::map<std::string, bool> check_line;
    std::string page;
    for (const auto& line : read_lines(kManual)) {
        if (line.rfind("## ", 0) == 0) page = line.substr(3);
        if (line.rfind("Check: ", 0) == 0 && pages.count(page)) check_line[page] = true;
    }
    std::map<std::string, int> blocks;
    for (const auto& block : console_blocks(kManual)) ++blocks[block.page];
    for (const auto& [caption, transcript] : pages) {
        EXPECT_TRUE(check_line[caption]) << caption << ": no Check line";
        EXPECT_GE(blocks[caption], 1) << caption << ": no console block";
    }
}

// A lab page proves its network from where its users sit: one of its checks
// is a ping typed at a host. The pages named here have no host that the lab
// joins to another: switches only, IPv6 between routers (the hosts speak
// IPv4), or a PC the lab leaves unconfigured.
TEST(LabManual, EveryPageWithHostsChecksAPingFromAHost) {
    static const std::set<std::string> without_host_checks = {
        "Lab 16: The Router as DHCP Server and Client", "Lab 17: IPv6 Addressing and Routing",
        "Lab 20: Spanning Tree", "Example C: Three Switches in a Triangle", "Example D: An IPv6 Network"};
    static const std::regex host_ping(R"(^[A-Za-z][A-Za-z0-9]*:ping \S+$)");
    std::set<std::string> pinged_from_host;
    for (const auto& block : console_blocks(kManual))
        for (const auto& line : block.lines)
            if (std::regex_match(line, host_ping)) pinged_from_host.insert(block.page);
    for (const auto& [caption, transcript] : page_transcripts())
        EXPECT_EQ(pinged_from_host.count(caption), without_host_checks.count(caption) ? 0u : 1u) << caption;
}

TEST(LabManual, AWholeReplyRunsUpToTheNextPrompt) {
    const Lines transcript = {"R1#show ip route", "C 10.1.1.0", "--MORE--", "D 10.1.2.0", "", "R1#ping 10.1.2.1", "!!!!!"};
    EXPECT_TRUE(holds(transcript, {"R1#show ip route", "C 10.1.1.0", "--MORE--", "D 10.1.2.0"}, true));
    EXPECT_FALSE(holds(transcript, {"R1#show ip route", "C 10.1.1.0"}, true));
    EXPECT_TRUE(holds(transcript, {"R1#show ip route", "C 10.1.1.0"}));
    EXPECT_TRUE(holds(transcript, {"R1#ping 10.1.2.1", "!!!!!"}, true));
}

TEST(LabManual, TheLabPathListNamesEachCaptionsFile) {
    const auto labs = listed_labs(fs::path(TW_SOURCE_DIR) / "data/program/load_labs.txt");
    ASSERT_FALSE(labs.empty());
    EXPECT_EQ(labs.front().first, "Lab 1: Configuring a Wired Work Station");
    EXPECT_EQ(labs.front().second, "\\labs\\wsconfig1.con");
}

}  // namespace
}  // namespace tw::test
