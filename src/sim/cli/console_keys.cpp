#include "sim/cli/console_keys.h"

#include "sim/app/sim.h"
#include "sim/core/console_text.h"

namespace tw::sim::cli {

namespace {

constexpr const char* kMore = "--MORE--";

// The console text taken out to be rewritten in place: each key edits the
// end of the text, never copies what the console already shows.
std::string take_text(Sim& sim) { return std::move(sim.console.text); }

// Drops the last line; the first line of the console always stays.
void drop_last_line(std::string& text) {
    const std::size_t pos = text.rfind(core::kCrLf);
    if (pos != std::string::npos) text.resize(pos);
}

// Drops "--MORE--" and the line break after it.
void drop_marker(std::string& text) { text.resize(text.size() >= 10 ? text.size() - 10 : 0); }

bool ends_with_break(const std::string& t) { return t.size() >= 2 && t.compare(t.size() - 2, 2, core::kCrLf) == 0; }

// The caret at the end of the prompt line, above the empty last line.
void caret_above_last_break(Sim& sim) {
    auto& c = sim.console;
    c.caret = ends_with_break(c.text) ? c.text.size() - 2 : c.text.size();
}

// Paging is over. The console is left exactly as an unpaged output leaves
// it: the new prompt line, then the empty line an Enter leaves (page_enter's
// caller adds it, the other keys get it here), and no break owed to the next
// reply, so a following password prompt or bare prompt is laid out the same
// way as after a short output.
void end_paging(Sim& sim) {
    auto& c = sim.console;
    c.paging_active = c.more_after_space = false;
    c.output_needs_break = c.prompt_line_last = false;
    c.page_last_line = 19;
}

// Ends paging on a key other than Enter.
void end_paging_with_prompt(Sim& sim, std::string t) {
    end_paging(sim);
    core::set_console_text(sim, std::move(t) + core::host_prompt(sim) + core::kCrLf);
    caret_above_last_break(sim);
}

}  // namespace

std::string first_page(Sim& sim) {
    auto& c = sim.console;
    c.page_lines = core::console_lines(c.show_output);
    c.page_last_line = 19;
    std::string page;
    for (int i = 0; i < 20 && i < static_cast<int>(c.page_lines.size()); ++i) page += c.page_lines[i] + core::kCrLf;
    return page + kMore;
}

void page_space(Sim& sim) {
    auto& c = sim.console;
    std::string t = take_text(sim);
    drop_marker(t);
    if (!ends_with_break(t)) t += core::kCrLf;
    bool ran_out = false;
    for (int i = c.page_last_line + 1; i <= c.page_last_line + 20; ++i) {
        if (i >= static_cast<int>(c.page_lines.size())) {
            ran_out = true;
            break;
        }
        t += c.page_lines[i] + core::kCrLf;
    }
    c.console_rewritten = true;
    if (ran_out) {
        end_paging_with_prompt(sim, std::move(t));
        c.up_returns_caret = true;
        c.history_fwd = 1;
        c.history_back = c.history_count - 1;
    } else {
        c.page_last_line += 20;
        // A marker drawn by Space has no line break after it.
        c.more_after_space = c.output_needs_break = true;
        core::set_console_text(sim, std::move(t) + kMore);
    }
}

void page_enter(Sim& sim) {
    auto& c = sim.console;
    std::string t = take_text(sim);
    drop_marker(t);
    if (c.more_after_space) {
        t += core::kCrLf;
        c.more_after_space = false;
    }
    ++c.page_last_line;
    const int n = static_cast<int>(c.page_lines.size());
    t += (c.page_last_line < n ? c.page_lines[c.page_last_line] : std::string()) + core::kCrLf;
    if (c.page_last_line < n - 1) {
        t += kMore;
        c.output_needs_break = true;
    } else {
        t += core::host_prompt(sim);
        end_paging(sim);
    }
    c.console_rewritten = true;
    core::set_console_text(sim, std::move(t));
}

void abandon_paging(Sim& sim) {
    std::string t = take_text(sim);
    drop_marker(t);
    end_paging_with_prompt(sim, std::move(t) + core::kCrLf);
}

void recall(Sim& sim, bool backward) {
    auto& c = sim.console;
    std::string entry;
    if (backward) {
        c.history_fwd = 1;
        if (c.history_back >= 1) entry = c.cmd_history[c.history_back--];
    } else {
        if (c.history_count > 1) c.history_back = c.history_count - 1;
        if (c.history_count >= 2 && c.history_fwd <= c.history_count - 1) entry = c.cmd_history[c.history_fwd++];
    }
    // The prompt line is rewritten; the empty line an Enter left goes with it,
    // and no earlier output is lost when there is none.
    std::string t = take_text(sim);
    if (ends_with_break(t)) t.resize(t.size() - 2);
    drop_last_line(t);
    core::set_console_text(sim, std::move(t) + core::kCrLf + core::host_prompt(sim) + entry + core::kCrLf);
    caret_above_last_break(sim);
}

void redraw_after_rewrite(Sim& sim) {
    auto& c = sim.console;
    if (c.redraw_prompt_pending || c.redraw_do_pending) {
        const bool with_do = !c.redraw_prompt_pending;
        c.redraw_prompt_pending = c.redraw_do_pending = false;
        std::string t = take_text(sim);
        drop_last_line(t);
        c.prompt_line_last = true;
        if (!c.paging_active) t += core::kCrLf + core::host_prompt(sim) + (with_do ? "do " : "");
        core::set_console_text(sim, std::move(t) + core::kCrLf);
        caret_above_last_break(sim);
    } else if (c.help_do_line || c.help_plain_line) {
        const bool with_do = c.help_do_line;
        c.help_do_line = c.help_plain_line = false;
        std::string words;
        for (int i = 0; i <= c.help_level && i < static_cast<int>(c.help_words.size()); ++i)
            words += (i ? " " : "") + c.help_words[i];
        if (c.help_after_blank) words += " ";
        c.help_after_blank = false;
        c.prompt_line_last = true;
        std::string t = take_text(sim);
        drop_last_line(t);
        core::set_console_text(sim, std::move(t) + core::kCrLf + core::host_prompt(sim) + (with_do ? "do " : "") + words +
                                        core::kCrLf);
        caret_above_last_break(sim);
    } else if (c.pwd_star_pending) {
        c.pwd_star_pending = false;
        std::string t = take_text(sim);
        drop_last_line(t);
        core::set_console_text(sim, std::move(t) + "*" + core::kCrLf);
        caret_above_last_break(sim);
    }
    c.console_rewritten = false;
}

}  // namespace tw::sim::cli
