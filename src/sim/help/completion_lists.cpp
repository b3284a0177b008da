// The "Possible completions" lists that follow an ambiguous word on Space or
// Tab: the words that could stand where the person is typing, each with its
// description. The console prints the list and repeats the prompt line.
#include "sim/app/sim.h"
#include "sim/core/console_text.h"
#include "sim/core/numbers.h"
#include "sim/help/handlers.h"
#include "sim/help/listing.h"
#include "sim/help/tree_rows.h"

namespace tw::sim {

namespace {

constexpr const char* kHeader = "Possible completions";
constexpr std::size_t kFirstWordWidth = 20;
constexpr std::size_t kDeeperWidth = 40;

void publish(Sim& sim, std::string list, bool one_word) {
    sim.console.completion_list = std::move(list);
    (one_word ? sim.console.completion_list_one : sim.console.completion_list_multi) = true;
    sim.console.console_rewritten = true;
}

}  // namespace

void list_completions(Sim& sim, const std::string& partial) {
    const std::string& prompt = sim.interp.cur_prompt;
    std::string list = kHeader;
    for (const auto& row : help::first_rows(sim, partial, prompt, help::Order::Table)) {
        // The query compares prompts without regard to case; the list does not.
        if (row.prompt != prompt || !row.offered) continue;
        list += core::kCrLf + help::entry(row.command, kFirstWordWidth, row.desc);
    }
    publish(sim, std::move(list), true);
}

void list_completions_multi(Sim& sim, const std::string& partial) {
    auto& con = sim.console;
    con.help_words = core::split(partial, ' ');
    con.help_level = static_cast<int>(con.help_words.size()) - 2;
    const auto& words = con.help_words;

    const auto firsts = help::first_rows(sim, words[0], sim.interp.cur_prompt, help::Order::Command);
    const help::TreeRow* first = help::taken_row(firsts, words[0]);
    if (!first || !first->hassubcmds) return;
    std::int64_t parent = first->index;

    for (int d = 1; d < static_cast<int>(words.size()) && d <= help::kDeepestLevel; ++d) {
        std::string list = kHeader;
        bool goes_on = false;
        // An earlier word typed whole goes on under its own row; else the
        // last row in word order decides, so an abbreviation that begins
        // several words is read as the last of them.
        const auto rows = help::rows_under(sim, d, parent, words[d], help::Order::Command);
        for (const auto& row : rows) {
            const std::string word = row.command == help::kEndMarker ? "carriage return" : row.command;
            list += core::kCrLf + help::entry(word, kDeeperWidth, row.desc);
        }
        if (!rows.empty()) {
            const help::TreeRow* row = help::taken_row(rows, words[d]);
            if (!row) row = &rows.back();
            parent = row->index;
            goes_on = row->hassubcmds;
        }
        if (d < help::kDeepestLevel && goes_on && con.help_level >= d) continue;
        publish(sim, std::move(list), false);
        return;
    }
}

}  // namespace tw::sim
