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

std::string host_prompt(const Sim& sim) { return sim.interp.cur_hostname + sim.interp.cur_prompt; }

void set_console_text(Sim& sim, std::string text) {
    sim.console.text = std::move(text);
    sim.console.caret = sim.console.text.size();
}

namespace {

// The line that holds the typed text: the last line, or the one before it
// when the last is empty.
std::string current_line(const std::vector<std::string>& lines, bool require_host, const std::string& host) {
    auto fits = [&](const std::string& l) { return !require_host || l.rfind(host, 0) == 0; };
    const std::string& last = lines.back();
    if (!last.empty() && fits(last)) return last;
    const std::string none;
    const std::string& before = lines.size() >= 2 ? lines[lines.size() - 2] : none;
    if (require_host) return fits(before) && lines.size() >= 2 ? before : none;
    return last.empty() ? before : last;
}

std::string tail_after(const std::string& line, std::size_t prompt_len) {
    return line.size() > prompt_len ? line.substr(prompt_len) : std::string();
}

}  // namespace

std::string typed_after_prompt(const Sim& sim, bool require_host) {
    const auto lines = console_lines(sim.console.text);
    const std::string host = sim.interp.cur_hostname;
    const std::string line = current_line(lines, require_host, host);
    if (require_host && line.find(host_prompt(sim)) == std::string::npos) return {};
    return tail_after(line, host.size() + sim.interp.cur_prompt.size());
}

std::string entered_text(const Sim& sim) {
    const auto lines = console_lines(sim.console.text);
    const std::string& host = sim.interp.cur_hostname;
    const std::size_t n = host.size() + sim.interp.cur_prompt.size();
    const std::string& last = lines.back();
    if (!last.empty() && last.rfind(host, 0) == 0) return tail_after(last, n);
    if (lines.size() < 2) return {};
    const std::string& before = lines[lines.size() - 2];
    if (before.rfind(host, 0) == 0) return tail_after(before, n);
    const auto pieces = split(before, ':');
    // A line without ":" holds no dialogue answer.
    return pieces.size() >= 2 ? trim(pieces[1]) : std::string();
}

std::string trim_spaces(const std::string& line) {
    if (line.empty()) return {};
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

}  // namespace tw::sim::core
