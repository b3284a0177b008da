// Word completion on Space and Tab: the last typed word is extended to the
// one word of the command tree it can stand for. Earlier words stay as typed;
// the walk only finds the row each of them leads to. A word typed whole is
// that word, even where it begins longer ones, so that typing a line key by
// key gives the line a paste gives.
#include <array>

#include "sim/app/sim.h"
#include "sim/core/console_text.h"
#include "sim/core/numbers.h"
#include "sim/help/handlers.h"
#include "sim/help/listing.h"
#include "sim/help/tree_rows.h"

namespace tw::sim {

namespace {

constexpr const char* kNotFound = "Command not found";

void complete_word(Sim& sim, const std::string& word, const std::string& prompt) {
    const auto rows = help::first_rows(sim, word, prompt, help::Order::Table);
    std::string& result = sim.console.completion_result;
    if (rows.empty()) result = kNotFound;
    else if (const help::TreeRow* row = help::taken_row(rows, word)) result = row->command;
    else result = help::exempt_first_word(word) ? word : kAmbiguousCompletion;
}

void complete_words(Sim& sim, const std::string& line, const std::string& prompt) {
    const auto words = core::split(line, ' ');
    const int last = static_cast<int>(words.size()) - 1;
    auto& in = sim.interp;
    std::string& result = sim.console.completion_result;
    in.cmd_words.fill("");

    const auto firsts = help::first_rows(sim, words[0], prompt, help::Order::Table);
    if (firsts.empty()) return;
    const help::TreeRow* first = help::taken_row(firsts, words[0]);
    if (!first) {
        // An exempt word that no row spells ("dial") leads nowhere.
        if (!help::exempt_first_word(words[0])) result = kAmbiguousCompletion;
        return;
    }
    std::int64_t parent = first->index;
    in.cmd_words[0] = first->command;
    if (!first->hassubcmds) return;

    for (int d = 1; d <= last && d <= help::kDeepestLevel; ++d) {
        const bool is_last = d == last;
        const auto order = d <= 4 ? help::Order::Command : help::Order::Table;
        const auto rows = help::rows_under(sim, d, parent, words[d], order);
        if (!rows.empty()) {
            const help::TreeRow* row = help::taken_row(rows, words[d]);
            if (!row) {
                result = kAmbiguousCompletion;
                return;
            }
            in.cmd_words[d] = row->command;
            if (is_last) {
                result = row->command == help::kEndMarker ? "" : row->command;
                return;
            }
            if (d == help::kDeepestLevel || !row->hassubcmds) return;
            parent = row->index;
            continue;
        }
        // A value typed for a placeholder is never completed; the scan only
        // finds the row the walk goes on under.
        result.clear();
        const auto taken = help::accepting_placeholder(sim, d, parent, words[d], order);
        if (!taken || is_last || d == help::kDeepestLevel || !taken->hassubcmds) return;
        parent = taken->index;
    }
}

}  // namespace

void complete_command(Sim& sim, const std::string& partial) {
    std::string line = partial;
    std::string prompt = sim.interp.cur_prompt;
    const auto words = core::split(line, ' ');
    if (words.size() >= 2 && words[0] == "do" && prompt != "#" && prompt != ">") {
        line = core::trim(core::trim_spaces(line.substr(line.find(' ') + 1)));
        prompt = "#";
    }
    if (line.empty()) return;
    if (line.find(' ') != std::string::npos) complete_words(sim, line, prompt);
    else complete_word(sim, line, prompt);
}

}  // namespace tw::sim
