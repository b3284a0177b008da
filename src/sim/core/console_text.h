// Small helpers over the console text: lines split at CR LF, the prompt line
// text, and replacing the whole text with the caret at its end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tw::sim {

struct Sim;

namespace core {

inline constexpr const char* kCrLf = "\r\n";

std::vector<std::string> console_lines(const std::string& text);
std::string join_lines(const std::vector<std::string>& lines);

// The last line of the text and the one before it (empty when there is
// none), found from the end: a key costs the same however long the console
// has run.
struct LastLines {
    std::string_view before;
    std::string_view last;
    bool has_before = false;
};
LastLines last_lines(const std::string& text);

// cur_hostname followed by cur_prompt.
std::string host_prompt(const Sim& sim);

// The console keeps the last lines only, as a terminal keeps its
// scrollback: every rewrite then costs the same after an hour of output as
// at the start. Once the text passes kScrollbackTrimBytes, the lines before
// the last kScrollbackLines (and before the last kScrollbackKeepBytes) go.
inline constexpr std::size_t kScrollbackLines = 3000;
inline constexpr std::size_t kScrollbackKeepBytes = 192u << 10;
inline constexpr std::size_t kScrollbackTrimBytes = 256u << 10;

// Replaces the console text, bounded as above; the caret goes to its end.
void set_console_text(Sim& sim, std::string text);

// The start screen's text; its last line is the start line.
extern const char* const kWelcomeText;

// Puts the console in its start state for the current device, as opening
// the window and every lab load do: the start screen, whose Enter shows the
// device's first prompt (":" for hosts, ">" for the others). Nothing of the
// lab before stays in the console.
void start_console(Sim& sim);

// The text typed after the prompt on the last line, or on the line before it
// when the last line is empty; empty when the count is not positive. With
// require_host the line must begin with the hostname and hold the prompt.
std::string typed_after_prompt(const Sim& sim, bool require_host);

// The value typed at a dialogue prompt ("User name:", "Enter host address:").
std::string entered_text(const Sim& sim);

// Collapses runs of blanks to one blank; trailing blanks go, one leading
// blank survives.
std::string trim_spaces(const std::string& line);
std::string trim(const std::string& s);

}  // namespace core
}  // namespace tw::sim
