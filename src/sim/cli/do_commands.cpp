// Privileged-mode commands typed with "do" in a configuration mode (or at a
// host prompt): the line as privileged mode sees it, and the one-word case
// that the interpreter hands over. Either way the mode stays as it was.
#include "sim/app/sim.h"
#include "sim/core/command_tree.h"
#include "sim/core/console_text.h"
#include "sim/interfaces/handlers.h"
#include "sim/core/numbers.h"
#include "sim/cli/do_commands.h"
#include "sim/cli/config_writer.h"

namespace tw::sim {

std::string prevmode_command(Sim& sim, const std::string& line) {
    const auto words = core::split(line, ' ');
    if (words.size() < 2) return line;
    // A word that begins several of the commands "do" may name is run alone,
    // so it answers as ambiguous (or not found) in privileged mode.
    const auto pattern = db::like_prefix(words[1]);
    const auto named = pattern ? sim.db.scalar(std::string("SELECT count(*) FROM prevmodecmds WHERE command LIKE ?") +
                                                   db::kLikeEscape + " AND devindex = ?",
                                               {*pattern, std::int64_t{sim.interp.cur_device_type}})
                               : std::nullopt;
    if (named && std::get<std::int64_t>(*named) >= 2) return words[1];
    return core::trim(core::trim_spaces(line.substr(line.find(' ') + 1)));
}

void exec_submode_command(Sim& sim) {
    auto& in = sim.interp;
    const std::string prompt = in.cur_prompt;
    const std::string config_if = in.cur_config_if;
    in.arg_count = 0;
    in.cmd_found = in.cmd_ambiguous = in.cmd_accepted = in.cmd_incomplete = false;

    const auto rows = core::first_words(sim, in.cmd_line, "#");
    if (rows.empty()) return;
    in.cmd_found = true;
    if (rows.size() >= 2) {
        in.cmd_ambiguous = true;
        return;
    }
    const core::TreeRow& row = rows[0];
    in.cmd_words[0] = row.command;
    if (row.hassubcmds) {
        in.cmd_incomplete = true;
        const auto end = core::level_rows(sim, 1, row.index, core::RowKind::End);
        if (end.empty()) return;
        in.cmd_incomplete = false;
        in.cmd_accepted = true;
        // The short form writes its variables in the mode's own context.
        if (end[0].setsvars) write_matched_vars(sim, end[0].names(), row.command, prompt);
    } else {
        if (!row.enabled) return;
        in.cmd_accepted = true;
        in.cmd_output = row.cmdoutput;
        in.last_cmd_word = row.command;
        if (row.setsvars) {
            // Written as in the mode the command leads to, so a command of
            // privileged mode stores its variables without an interface prefix.
            in.cur_prompt = row.nextprompt;
            if (in.cur_prompt != "(config-line)#" && in.cur_prompt != "(config-if)#") in.cur_config_if = "nill";
            write_matched_vars(sim, row.names(), row.command, row.nextprompt);
        }
    }
    in.cur_prompt = prompt;
    in.cur_config_if = config_if;
}

}  // namespace tw::sim
