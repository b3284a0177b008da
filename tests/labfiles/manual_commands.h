// The commands a manual names as something to type. In the manuals' text
// (paragraphs, list items, notes and table cells, not the console blocks nor
// the figures) a code span is a command to type, whole, as the learner would
// type it; what is no command (an output line, a keyword on its own, a
// password) is written without one. Two kinds of span are not typed:
// - a prompt, which names a mode: `R1(config)#`, `WS1:`;
// - a span in a sentence or table row that says the simulator does not offer
//   what it names ("... the simulator does not offer it").
// A syntax line's placeholders (`ip route NETWORK MASK NEXT-HOP`) are filled
// in with example values before it is typed.
#pragma once

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "manual_blocks.h"

namespace tw::test {

// A command named on a manual page: the page's destination name (its
// "@dest" line), and the command with its placeholders filled in.
struct NamedCommand {
    std::string dest;
    std::string text;
};

inline void PrintTo(const NamedCommand& c, std::ostream* os) { *os << c.dest << ": " << c.text; }

// A prompt names a mode: one word ending in the mode's sign.
inline bool is_prompt_span(const std::string& span) {
    return span.find(' ') == std::string::npos && (span.ends_with('>') || span.ends_with('#') || span.ends_with(':'));
}

// The manuals' placeholders and the example value each is typed with.
inline std::string filled_in(const std::string& span) {
    static const std::map<std::string, std::string> values = {
        {"NAME", "LAB"},         {"PASSWORD", "amber"},         {"ADDRESS", "192.168.1.1"},
        {"MASK", "255.255.255.0"}, {"NETWORK", "192.168.3.0"},   {"NEXT-HOP", "10.1.1.2"},
        {"WILDCARD", "0.0.0.255"}, {"AS", "100"},               {"N", "0"},
        {"SOURCE", "192.168.1.0"}, {"DEST", "192.168.2.0"},     {"PROTOCOL", "tcp"},
        {"PORT", "80"},          {"NUMBER", "10"},              {"LOCAL", "10.1.1.10"},
        {"GLOBAL", "200.1.1.3"}, {"PREFIX/LENGTH", "2001:DB8:1::1/64"},
    };
    std::string out;
    std::istringstream words(span);
    for (std::string word; words >> word;) {
        const auto v = values.find(word);
        out += (out.empty() ? "" : " ") + (v == values.end() ? word : v->second);
    }
    return out;
}

// The sentences of a text line: a table row is one, other text is split
// after each full stop or semicolon outside a code span.
inline std::vector<std::string> sentences(const std::string& line) {
    if (line.rfind("|", 0) == 0) return {line};
    std::vector<std::string> out(1);
    bool in_span = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        out.back() += line[i];
        if (line[i] == '`') in_span = !in_span;
        if (!in_span && (line[i] == '.' || line[i] == ';') && (i + 1 == line.size() || line[i + 1] == ' ')) out.emplace_back();
    }
    return out;
}

inline std::vector<NamedCommand> named_commands(const std::filesystem::path& manual) {
    static const std::regex span(R"(`([^`]+)`)");
    static const std::regex not_offered(R"(\bnot offer|\boffers? neither\b)");
    std::vector<NamedCommand> out;
    std::string dest;
    bool figure = false;
    for (const auto& line : read_lines(manual)) {
        if (line.rfind("@dest ", 0) == 0) dest = line.substr(6);
        if (line.rfind("@figure", 0) == 0) figure = true;
        if (line == "@end") figure = false;
        if (figure || line.rfind("    ", 0) == 0 || line.rfind("@", 0) == 0 || line.rfind("#", 0) == 0) continue;
        for (const auto& sentence : sentences(line)) {
            if (std::regex_search(sentence, not_offered)) continue;
            for (std::sregex_iterator m(sentence.begin(), sentence.end(), span), end; m != end; ++m)
                if (!is_prompt_span((*m)[1])) out.push_back({dest, filled_in((*m)[1])});
        }
    }
    return out;
}

}  // namespace tw::test
