// The "?" help after a partly typed line. After a blank it lists the words
// that may follow the words typed so far; directly after a word it lists the
// words of that position that begin with the typed letters. The answer goes
// under the typed line, then a fresh prompt; the console types the line again
// from help_words when it handles its next Up key.
#include <optional>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/console_text.h"
#include "sim/help/mode_help.h"
#include "sim/core/numbers.h"
#include "sim/help/handlers.h"
#include "sim/help/listing.h"
#include "sim/help/tree_rows.h"

namespace tw::sim {

namespace {

constexpr std::size_t kListWidth = 40;
// The words under a second word that was typed as an abbreviation.
constexpr std::size_t kWideListWidth = 45;
constexpr const char* kCarriageReturn = "<carriage return>";

// One walk of the help: the rows taken level by level and the lines listed.
struct HelpWalk {
    explicit HelpWalk(Sim& s) : sim(s) {}
    Sim& sim;
    std::vector<std::string> lines;
    bool complete = false;      // the words matched so far may end the command
    std::int64_t parent = 0;    // index of the row taken one level up

    void take(int level, const help::TreeRow& row, bool by_word) {
        parent = row.index;
        if (by_word) sim.interp.cmd_words[level] = row.command;
        complete = true;
    }

    void list_children(int level, std::size_t width) {
        for (const auto& row : help::rows_under(sim, level + 1, parent, "", help::Order::Command)) {
            const std::string word = row.command == help::kEndMarker ? "carriage return" : row.command;
            lines.push_back(help::entry(word, width, row.desc));
        }
    }

    void list_rows(const std::vector<help::TreeRow>& rows) {
        for (const auto& row : rows)
            lines.push_back(row.command == help::kEndMarker ? kCarriageReturn
                                                            : help::entry(row.command, kListWidth, row.desc));
    }

    // After a blank: words[0..last] are typed whole; list what may follow.
    void after_blank(const std::vector<std::string>& words, int last, const std::string& prompt);
    // After a word: words[last] is typed in part; list what it may become.
    void after_word(const std::vector<std::string>& words, int last);
};

void HelpWalk::after_blank(const std::vector<std::string>& words, int last, const std::string& prompt) {
    // The deepest level that has a level below it to list.
    if (last > help::kDeepestLevel - 1) return;
    const auto firsts = help::first_rows(sim, words[0], prompt, help::Order::Command);
    if (firsts.empty()) return;
    if (firsts.size() >= 2) {
        if (!help::exempt_first_word(words[0])) return;
        const auto exact = help::exact_first_row(sim, words[0], prompt);
        if (!exact) return;
        take(0, *exact, true);
        complete = false;
        if (last == 0) return list_children(0, kListWidth);
    } else {
        take(0, firsts[0], true);
        if (!firsts[0].hassubcmds) return;
        if (last == 0) return list_children(0, kListWidth);
        complete = false;
    }
    for (int k = 1; k <= last; ++k) {
        const auto rows = help::rows_under(sim, k, parent, words[k], help::Order::Command);
        if (rows.size() >= 2) return;
        std::optional<help::TreeRow> row;
        const bool by_word = rows.size() == 1;
        if (by_word) row = rows[0];
        else row = help::accepting_placeholder(sim, k, parent, words[k], help::Order::Command);
        if (!row) return;
        take(k, *row, by_word);
        if (!row->hassubcmds) return;  // a complete command: "<carriage return>"
        if (k == last) return list_children(k, k == 1 && by_word ? kWideListWidth : kListWidth);
        complete = false;
    }
}

void HelpWalk::after_word(const std::vector<std::string>& words, int last) {
    if (last > help::kDeepestLevel) return;
    const auto firsts = help::first_rows(sim, words[0], sim.interp.cur_prompt, help::Order::Command);
    if (firsts.empty()) return;
    if (firsts.size() >= 2) {
        if (last == 0) {
            complete = true;
            return list_rows(firsts);
        }
        // Partial words are listed after "ip" and "ipconfig" typed whole, not
        // after the other exempt words.
        if (words[0] != "ip" && words[0] != "ipconfig") return;
        const auto exact = help::exact_first_row(sim, words[0], sim.interp.cur_prompt);
        if (!exact) return;
        take(0, *exact, true);
        complete = false;
    } else {
        take(0, firsts[0], true);
        if (last == 0) return list_rows(firsts);
        if (!firsts[0].hassubcmds) return;
        complete = false;
    }
    for (int k = 1; k <= last; ++k) {
        auto rows = help::rows_under(sim, k, parent, words[k], help::Order::Command);
        if (rows.size() >= 2) {
            if (k < last) return;
            complete = true;
            return list_rows(rows);
        }
        const bool by_word = rows.size() == 1;
        if (!by_word) {
            auto placeholder = help::accepting_placeholder(sim, k, parent, words[k], help::Order::Command);
            if (!placeholder) return;
            rows.push_back(std::move(*placeholder));
        }
        take(k, rows[0], by_word);
        if (k == last) return list_rows(rows);
        if (!rows[0].hassubcmds) return;
        complete = false;
    }
}

// The words of a line cut at every single blank: runs of blanks give empty
// words, which match every row of their level.
std::vector<std::string> blank_separated(const std::string& line) { return core::split(line, ' '); }

}  // namespace

void show_context_help(Sim& sim, const std::string& line) {
    auto& con = sim.console;
    sim.interp.cmd_words.fill("");
    HelpWalk walk(sim);
    bool do_line = false;

    if (!line.empty() && line.back() == ' ') {
        con.help_words = blank_separated(line);
        int last = static_cast<int>(con.help_words.size()) - 2;
        con.help_level = last;
        std::string prompt = sim.interp.cur_prompt;
        if (con.help_words[0] == "do" && prompt != "#" && prompt != ">") {
            const std::string rest = core::trim(core::trim_spaces(line.substr(2)));
            // "do" and blanks alone name no command yet: the privileged
            // commands are the answer.
            if (rest.empty()) return help::show_do_help(sim, "#");
            con.help_words = blank_separated(rest);
            last = con.help_level = static_cast<int>(con.help_words.size()) - 1;
            prompt = "#";
            do_line = true;
        }
        con.help_after_blank = true;
        walk.after_blank(con.help_words, last, prompt);
    } else {
        con.help_words = blank_separated(line);
        const int last = static_cast<int>(con.help_words.size()) - 1;
        con.help_level = last;
        con.help_after_blank = false;
        walk.after_word(con.help_words, last);
    }

    std::string answer;
    for (std::size_t i = 0; i < walk.lines.size(); ++i) answer += (i ? core::kCrLf : "") + walk.lines[i];
    if (walk.complete && walk.lines.empty()) {
        answer = kCarriageReturn;
        con.help_after_blank = false;
    }
    core::set_console_text(sim, help::text_to_prompt_line(sim) + core::kCrLf + answer + core::kCrLf +
                                   core::host_prompt(sim));
    con.console_rewritten = true;
    con.help_do_line = do_line;
    con.help_plain_line = !do_line;
}

}  // namespace tw::sim
