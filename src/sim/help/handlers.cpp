/*
 * Cuts a typed line down to what follows its first word, with the prevmodecmds table for the
 * current device type deciding how much of the rest is kept.
 */
#include "sim/help/handlers.h"

#include <sstream>
#include <vector>

#include "sim/app/sim.h"

namespace tw::sim {

void show_context_help(Sim&, const std::string&) {
}

void complete_command(Sim&, const std::string&) {
}

void list_completions(Sim&, const std::string&) {
}

void list_completions_multi(Sim&, const std::string&) {
}

void exec_submode_command(Sim&) {
}

std::string prevmode_command(Sim& sim, const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    // Splitting on whitespace collapses runs of blanks; an empty line gives an empty string and a
    // lone word comes back as it is.
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() < 2) return words.empty() ? std::string() : words[0];
    const std::string& second = words[1];
    auto n = sim.db.scalar("SELECT count(*) FROM prevmodecmds WHERE command LIKE ? AND devindex = ?",
                           {second + "%", std::int64_t{sim.interp.cur_device_type}});
    // For "a b c", two or more commands beginning with "b" give "b"; fewer give "b c".
    if (n && std::get<std::int64_t>(*n) >= 2) return second;
    std::string rest;
    for (std::size_t i = 1; i < words.size(); ++i) rest += (i > 1 ? " " : "") + words[i];
    return rest.empty() ? second : rest;
}

}  // namespace tw::sim
