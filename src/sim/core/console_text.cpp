/*
 * Splits and rebuilds the console text, one string whose lines are parted by CR LF, and reads back
 * what was typed on it. set_console_text bounds that text and moves the caret to its end. The
 * readers take the last two lines through last_lines and cut off the prompt by the combined length
 * of cur_hostname and cur_prompt, so these must still match what stands on the line.
 */
#include "sim/core/console_text.h"

#include "sim/app/sim.h"
#include "sim/core/numbers.h"

namespace tw::sim::core {

std::vector<std::string> console_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find(kCrLf, start)) != std::string::npos; start = pos + 2)
        lines.push_back(text.substr(start, pos - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? kCrLf : "") + lines[i];
    return out;
}

// The two views point into text, so the caller's string must outlive the result and stay unchanged
// while they are in use.
LastLines last_lines(const std::string& text) {
    LastLines out;
    const std::string_view all(text);
    const std::size_t cut = all.rfind(kCrLf);
    if (cut == std::string_view::npos) {
        out.last = all;
        return out;
    }
    out.last = all.substr(cut + 2);
    out.has_before = true;
    // With the break at 0, cut - 1 would wrap round to the largest position and rfind would find
    // this same break again. The line before is then empty, though has_before is true.
    const std::size_t start = cut == 0 ? std::string_view::npos : all.rfind(kCrLf, cut - 1);
    out.before = start == std::string_view::npos ? all.substr(0, cut) : all.substr(start + 2, cut - start - 2);
    return out;
}

std::string host_prompt(const Sim& sim) { return sim.interp.cur_hostname + sim.interp.cur_prompt; }

namespace {

// Where the kept lines begin: the last kScrollbackLines lines, without a
// line that begins before the last kScrollbackKeepBytes; the last line stays
// whatever its length.
std::size_t scrollback_start(const std::string& text) {
    const std::size_t floor = text.size() > kScrollbackKeepBytes ? text.size() - kScrollbackKeepBytes : 0;
    const std::size_t last_break = text.rfind(kCrLf);
    std::size_t start = last_break == std::string::npos ? 0 : last_break + 2;
    // Steps back one line at a time. The break before start sits at start - 2, so the search for
    // an earlier one begins at start - 3: in "a\r\nb\r\nc" start goes from 6 to 3, then to 0.
    for (std::size_t kept = 1; kept < kScrollbackLines && start >= 2; ++kept) {
        const std::size_t brk = start >= 3 ? text.rfind(kCrLf, start - 3) : std::string::npos;
        const std::size_t line_start = brk == std::string::npos ? 0 : brk + 2;
        if (line_start < floor) break;
        start = line_start;
    }
    return start;
}

}  // namespace

void set_console_text(Sim& sim, std::string text) {
    auto& c = sim.console;
    c.text = std::move(text);
    // Trimming starts above 256 KiB but cuts to 192 KiB or less, unless the last line alone is
    // longer, so the erase does not run again on the next small addition. dropped adds up the
    // bytes cut from the front.
    if (c.text.size() > kScrollbackTrimBytes) {
        const std::size_t start = scrollback_start(c.text);
        c.text.erase(0, start);
        c.dropped += start;
    }
    c.caret = c.text.size();
}

namespace {

// The line that holds the typed text: the last line, or the one before it
// when the last is empty.
std::string_view current_line(const LastLines& lines, bool require_host, const std::string& host) {
    auto fits = [&](std::string_view l) { return !require_host || l.substr(0, host.size()) == host; };
    if (!lines.last.empty() && fits(lines.last)) return lines.last;
    if (require_host) return lines.has_before && fits(lines.before) ? lines.before : std::string_view();
    return lines.last.empty() ? lines.before : lines.last;
}

std::string tail_after(std::string_view line, std::size_t prompt_len) {
    return line.size() > prompt_len ? std::string(line.substr(prompt_len)) : std::string();
}

}  // namespace

std::string typed_after_prompt(const Sim& sim, bool require_host) {
    const std::string& host = sim.interp.cur_hostname;
    const std::string_view line = current_line(last_lines(sim.console.text), require_host, host);
    // A line that begins with the hostname but lacks the current prompt gives nothing, since
    // cutting it by this prompt's length would split it at the wrong place.
    if (require_host && line.find(host_prompt(sim)) == std::string_view::npos) return {};
    return tail_after(line, host.size() + sim.interp.cur_prompt.size());
}

// Looks for the hostname on the last line, then on the one before. Failing both, the answer is
// what follows the first ":" of the line before, up to a second one: "User name: bob" gives "bob".
std::string entered_text(const Sim& sim) {
    const LastLines lines = last_lines(sim.console.text);
    const std::string& host = sim.interp.cur_hostname;
    const std::size_t n = host.size() + sim.interp.cur_prompt.size();
    auto begins_with_host = [&](std::string_view l) { return l.substr(0, host.size()) == host; };
    if (!lines.last.empty() && begins_with_host(lines.last)) return tail_after(lines.last, n);
    if (!lines.has_before) return {};
    if (begins_with_host(lines.before)) return tail_after(lines.before, n);
    const auto pieces = split(std::string(lines.before), ':');
    // A line without ":" holds no dialogue answer.
    return pieces.size() >= 2 ? trim(pieces[1]) : std::string();
}

std::string trim_spaces(const std::string& line) {
    if (line.empty()) return {};
    // The first piece is kept even when empty, which is how one leading blank survives: "  show
    // ip " becomes " show ip".
    const auto pieces = split(line, ' ');
    std::string out = pieces[0];
    for (std::size_t i = 1; i < pieces.size(); ++i)
        if (!pieces[i].empty()) out += " " + pieces[i];
    return out;
}

std::string trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

const char* const kWelcomeText =
    "       The kestrix is a \r\nsoftware-based tool provided for\r\nlearning purpose.\r\n\r\n"
    "      Press \"Enter\" to start";

void start_console(Sim& sim) {
    // The prompt is set first because host_prompt reads it below.
    sim.interp.cur_prompt = sim.interp.cur_device_type == 3 ? ":" : ">";
    sim.console = ConsoleState{};
    sim.console.cur_prompt_text = host_prompt(sim);
    sim.console.text = kWelcomeText;
    sim.console.caret = sim.console.text.size();
    sim.console.welcome_pending = true;
}

}  // namespace tw::sim::core
