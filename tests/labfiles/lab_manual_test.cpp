// The console text that the lab exercises manual prints is the simulator's
// own: every console block of the manual appears in a lab's transcript, so a
// change of the simulator's answers that the transcripts take up cannot
// leave the manual telling the learner something else.
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

Lines read_lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    Lines out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// A transcript line as the console shows it: hidden input as stars, the
// paging key gone.
std::string shown(std::string line) {
    static const std::regex password(R"(\{pwd:([^}]*)\})");
    std::smatch m;
    while (std::regex_search(line, m, password))
        line = m.prefix().str() + std::string(m[1].length(), '*') + m.suffix().str();
    for (const char* key : {"{Space}", "{q}"})
        if (line.size() > 8 && line.rfind(key) == line.size() - std::string(key).size())
            line.erase(line.size() - std::string(key).size());
    return line;
}

bool is_prompt_line(const std::string& line) {
    static const std::regex prompt(R"(^[A-Za-z0-9]+(\([a-z-]+\))?[>#].*|^[A-Za-z0-9]+:(?!\s).*)");
    return std::regex_match(line, prompt);
}

// After the line at `at`, blank lines aside, the transcript ends or the
// console waits for the next typed line: the reply before it is whole.
bool reply_ends(const Lines& transcript, std::size_t at) {
    while (++at < transcript.size() && transcript[at].empty()) {}
    return at == transcript.size() || is_prompt_line(transcript[at]);
}

// The block's typed lines appear in this order, each line of a device's
// reply directly after the line before it, and the block's last reply is
// not cut short.
bool holds(const Lines& transcript, const Lines& block) {
    for (std::size_t start = 0; start < transcript.size(); ++start) {
        if (transcript[start] != block[0]) continue;
        std::size_t at = start;
        bool ok = true;
        for (std::size_t b = 1; ok && b < block.size(); ++b) {
            if (is_prompt_line(block[b])) {
                while (++at < transcript.size() && transcript[at] != block[b]) {}
                ok = at < transcript.size();
            } else {
                ok = ++at < transcript.size() && transcript[at] == block[b];
            }
        }
        if (ok && reply_ends(transcript, at)) return true;
    }
    return false;
}

TEST(LabManual, EveryConsoleBlockIsTheSimulatorsOwnAnswer) {
    std::vector<Lines> transcripts;
    for (const auto& e : fs::directory_iterator(fs::path(TW_SOURCE_DIR) / "tests/transcripts"))
        if (e.path().filename().string().rfind("lab_", 0) == 0) {
            Lines t;
            for (const auto& line : read_lines(e.path()))
                if (line.rfind("# ", 0) != 0) t.push_back(shown(line));
            transcripts.push_back(t);
        }
    ASSERT_GE(transcripts.size(), 16u);

    std::vector<Lines> blocks(1);
    for (const auto& line : read_lines(fs::path(TW_SOURCE_DIR) / "data/manuals/lab-exercises.md")) {
        if (line.rfind("    ", 0) == 0) blocks.back().push_back(line.substr(4));
        else if (!blocks.back().empty()) blocks.emplace_back();
    }
    int checked = 0;
    for (auto block : blocks) {
        while (!block.empty() && block.back().empty()) block.pop_back();
        if (block.empty()) continue;
        ++checked;
        bool found = false;
        for (const auto& t : transcripts) found = found || holds(t, block);
        EXPECT_TRUE(found) << "no lab transcript shows the block beginning \"" << block[0] << "\"";
    }
    EXPECT_GE(checked, 50);
}

}  // namespace
}  // namespace tw::test
