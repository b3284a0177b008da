// The console blocks of a manual and the transcripts they must come from.
// A block is a run of lines indented by four blanks (an empty console line
// inside it is written as four blanks); a block whose first line is not a
// prompt line (a table of numbers, a command's syntax) is no console output.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace tw::test {

using Lines = std::vector<std::string>;

inline Lines read_lines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    Lines out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// A transcript line as the console shows it: hidden input as stars, the
// paging key gone, the help key as the question mark typed.
inline std::string shown(std::string line) {
    static const std::regex password(R"(\{pwd:([^}]*)\})");
    std::smatch m;
    while (std::regex_search(line, m, password))
        line = m.prefix().str() + std::string(m[1].length(), '*') + m.suffix().str();
    auto ends_with = [&line](const std::string& key) {
        return line.size() > key.size() && line.compare(line.size() - key.size(), key.size(), key) == 0;
    };
    for (const std::string key : {"{Space}", "{q}"})
        if (line.size() > 8 && ends_with(key)) line.erase(line.size() - key.size());
    if (ends_with("{?}")) line.replace(line.size() - 3, 3, "?");
    return line;
}

// A device's prompt begins the line: "R1>", "R1(config-if)#", "WS1:". Host
// names begin with a letter, so an IPv6 address is no prompt.
inline bool is_prompt_line(const std::string& line) {
    static const std::regex prompt(R"(^[A-Za-z][A-Za-z0-9]*(\([a-z-]+\))?[>#].*|^[A-Za-z][A-Za-z0-9]*:(?!\s).*)");
    return std::regex_match(line, prompt);
}

// After the line at `at`, empty lines aside, the transcript ends or the
// console waits for the next typed line: the reply before it is whole.
inline bool reply_ends(const Lines& transcript, std::size_t at) {
    while (++at < transcript.size() && transcript[at].empty()) {}
    return at == transcript.size() || is_prompt_line(transcript[at]);
}

// The block's typed lines appear in this order, each line of a device's
// reply directly after the line before it; with whole_reply the block's last
// reply is not cut short either.
inline bool holds(const Lines& transcript, const Lines& block, bool whole_reply = false) {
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
        if (ok && (!whole_reply || reply_ends(transcript, at))) return true;
    }
    return false;
}

inline bool held_by_any(const std::vector<Lines>& transcripts, const Lines& block, bool whole_reply = false) {
    for (const auto& t : transcripts)
        if (holds(t, block, whole_reply)) return true;
    return false;
}

// The transcripts under tests/transcripts whose file name begins with the
// prefix, as the console shows them (header lines left out).
inline std::vector<Lines> shown_transcripts(const std::string& prefix) {
    std::vector<Lines> out;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(TW_SOURCE_DIR) / "tests/transcripts")) {
        if (e.path().extension() != ".txt" || e.path().filename().string().rfind(prefix, 0) != 0) continue;
        Lines t;
        for (const auto& line : read_lines(e.path()))
            if (line.rfind("# ", 0) != 0) t.push_back(shown(line));
        out.push_back(t);
    }
    return out;
}

// A console block of a manual and the heading of the page it stands on.
struct Block {
    std::string page;
    Lines lines;
};

// A block names itself by its first line in test names and messages.
inline void PrintTo(const Block& block, std::ostream* os) { *os << block.page << ": " << block.lines.front(); }

// The console blocks of a manual source, trailing empty lines dropped, each
// with the latest heading above it.
inline std::vector<Block> console_blocks(const std::filesystem::path& manual) {
    std::vector<Block> blocks(1);
    std::string page;
    for (const auto& line : read_lines(manual)) {
        if (line.rfind("#", 0) == 0) page = line.substr(line.find(' ') + 1);
        if (line.rfind("    ", 0) == 0) {
            if (blocks.back().lines.empty()) blocks.back().page = page;
            blocks.back().lines.push_back(line.substr(4));
        } else if (!blocks.back().lines.empty()) {
            blocks.emplace_back();
        }
    }
    std::vector<Block> out;
    for (auto& block : blocks) {
        while (!block.lines.empty() && block.lines.back().empty()) block.lines.pop_back();
        if (!block.lines.empty() && is_prompt_line(block.lines[0])) out.push_back(block);
    }
    return out;
}

// The lab file each caption of the lab path list loads: "labname = CAPTION"
// followed by "labpath = \labs\FILE".
inline std::vector<std::pair<std::string, std::string>> listed_labs(const std::filesystem::path& list) {
    std::vector<std::pair<std::string, std::string>> out;
    const Lines lines = read_lines(list);
    auto value = [](const std::string& line) {
        const auto eq = line.find('=');
        const auto begin = line.find_first_not_of(' ', eq + 1);
        return begin == std::string::npos ? std::string() : line.substr(begin);
    };
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind("labname", 0) == 0) out.emplace_back(value(lines[i]), value(lines[i + 1]));
    return out;
}

}  // namespace tw::test
