// Word completion on Space and Tab: the last typed word is extended to the
// one word of the command tree it can stand for. Earlier words stay as typed;
// the walk only finds the row each of them leads to.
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
    else if (rows.size() == 1) result = rows[0].command;
    // "ip" typed whole next to "ipv6" is complete as it stands.
    else result = help::exempt_first_word(word) ? word : kAmbiguousCompletion;
}

void complete_words(Sim& sim, const std::string& line, const std::string& prompt) {
    const auto words = core::split(line, ' ');
    const int last = static_cast<int>(words.size()) - 1;
    auto& in = sim.interp;
    std::string& result = sim.console.completion_result;
    in.cmd_words.fill("");

    std::int64_t parent = 0;
    const auto firsts = help::first_rows(sim, words[0], prompt, help::Order::Table);
    if (firsts.empty()) return;
    if (firsts.size() >= 2) {
        if (!help::exempt_first_word(words[0])) {
            result = kAmbiguousCompletion;
            return;
        }
        const auto exact = help::exact_first_row(sim, words[0], prompt);
        if (!exact) return;
        parent = exact->index;
        in.cmd_words[0] = exact->command;
    } else {
        parent = firsts[0].index;
        in.cmd_words[0] = firsts[0].command;
        if (!firsts[0].hassubcmds) return;
    }

    for (int d = 1; d <= last && d <= help::kDeepestLevel; ++d) {
        const bool is_last = d == last;
        const auto order = d <= 4 ? help::Order::Command : help::Order::Table;
        const auto rows = help::rows_under(sim, d, parent, words[d], order);
        if (rows.size() >= 2) {
            result = kAmbiguousCompletion;
            return;
        }
        if (rows.size() == 1) {
            in.cmd_words[d] = rows[0].command;
            if (is_last) {
                result = rows[0].command == help::kEndMarker ? "" : rows[0].command;
                return;
            }
            if (d == help::kDeepestLevel || !rows[0].hassubcmds) return;
            parent = rows[0].index;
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
