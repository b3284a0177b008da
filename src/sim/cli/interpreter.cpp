#include "sim/cli/interpreter.h"

#include <algorithm>
#include <cctype>

#include "sim/app/sim.h"
#include "sim/core/command_tree.h"
#include "sim/cli/config_writer.h"
#include "sim/cli/dispatch.h"
#include "sim/core/eval_syntax.h"
#include "sim/core/interface_tokens.h"
#include "sim/core/numbers.h"
#include "sim/help/handlers.h"
#include "sim/help/tree_rows.h"
#include "sim/cli/do_commands.h"
#include "sim/interfaces/handlers.h"

namespace tw::sim::cli {

namespace {

constexpr int kLastLevel = core::kTreeWords - 1;

// After a command that leads to another mode, the interface context of the
// mode just left is gone.
void mode_resets(InterpreterState& in) {
    const std::string& p = in.cur_prompt;
    if (p != "(config-line)#" && p != "(config-if)#" && p != "(config-subif)#") in.cur_config_if = "nill";
    if (p != "(config-if-range)#")
        for (auto& port : in.if_range_names) port = "nill";
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// One multi-word match: the typed words and the parent chain.
class Matcher {
public:
    explicit Matcher(Sim& sim) : sim_(sim), in_(sim.interp) {}

    void run();

private:
    void match();
    void hand_over() { dispatch_command(sim_, prompt_at_take_, typed_first_word_); }
    std::string command_text(int last) const {
        std::string text = in_.cmd_words[0];
        for (int i = 1; i <= last; ++i) text += " " + in_.cmd_words[i];
        return text;
    }
    void complete_keyword(const core::TreeRow& row, int k);
    void end_marker_check(int k);
    // Returns true when the match goes on to level k + 1.
    bool keyword_level(int k, const std::vector<core::TreeRow>& rows);
    bool placeholder_level(int k);
    bool split_glued_number(int k);
    bool refuse_subnet_end(int k);

    Sim& sim_;
    InterpreterState& in_;
    std::vector<std::string> w_;
    std::array<std::int64_t, core::kTreeWords> parent_{};
    std::string nextprompt_;
    std::string prompt_at_take_;
    std::string typed_first_word_;
};

// An interface typed as the device writes it, its number glued to its type
// ("serial1/0", "Ethernet0", "fa0/13"), is read as the two words of the
// spaced form. Only a type word whose next level takes an interface or port
// number splits, so no other word that happens to end in digits changes.
bool Matcher::split_glued_number(int k) {
    const std::string& word = w_[k];
    const std::size_t digit = word.find_first_of("0123456789");
    if (digit == 0 || digit == std::string::npos || k + 1 > kLastLevel) return false;
    const std::string type = word.substr(0, digit);
    for (char c : type)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    const auto rows = core::level_rows(sim_, k, parent_[k - 1], core::RowKind::Keyword, type);
    if (rows.size() != 1) return false;
    bool takes_number = false;
    for (const auto& child : core::level_rows(sim_, k + 1, rows[0].index, core::RowKind::Placeholder))
        takes_number = takes_number || core::names_an_interface(child.command);
    if (!takes_number) return false;
    const std::string number = word.substr(digit);
    w_[k] = type;
    w_.insert(w_.begin() + k + 1, number);
    // The handlers and the port rules read the line's words by position.
    std::string line = w_[0];
    for (std::size_t i = 1; i < w_.size(); ++i) line += " " + w_[i];
    in_.cmd_line = line;
    return true;
}

// An interface address must lie inside its subnet: its network and broadcast
// addresses are refused before anything of the line is stored.
bool Matcher::refuse_subnet_end(int k) {
    if (k != 3 || in_.cmd_words[0] != "ip" || in_.cmd_words[1] != "address") return false;
    std::string refusal = subnet_end_refusal(w_[2], w_[3]);
    if (refusal.empty()) return false;
    in_.cmd_output = std::move(refusal);
    in_.cmd_found = true;
    in_.cmd_incomplete = false;
    return true;
}

void Matcher::complete_keyword(const core::TreeRow& row, int k) {
    const std::string before = in_.cur_prompt;
    if (row.cmdoutput != "null") in_.cmd_output = row.cmdoutput;
    if (row.setsvars) write_matched_vars(sim_, row.names(), command_text(k), before);
    in_.cmd_found = true;
    in_.cmd_incomplete = false;
    in_.cmd_accepted = true;
    in_.cur_prompt = nextprompt_;
    mode_resets(in_);
    hand_over();
}

void Matcher::end_marker_check(int k) {
    in_.cmd_found = in_.cmd_accepted = in_.cmd_incomplete = true;
    if (k == kLastLevel) return hand_over();  // no level below the last holds an end marker
    const auto end = core::level_rows(sim_, k + 1, parent_[k], core::RowKind::End);
    if (end.empty()) return hand_over();
    in_.cmd_incomplete = false;
    const std::string before = in_.cur_prompt;
    if (end[0].setsvars) write_matched_vars(sim_, end[0].names(), command_text(k), before);
    in_.cur_prompt = nextprompt_;
    mode_resets(in_);
    hand_over();
}

bool Matcher::keyword_level(int k, const std::vector<core::TreeRow>& rows) {
    const bool last = k == static_cast<int>(w_.size()) - 1;
    if (rows.size() >= 2) {
        if (k == 1 && w_[1] == "vlan") {
            in_.cmd_words[1] = "vlan";
            in_.cmd_incomplete = false;
            in_.cmd_found = in_.cmd_accepted = true;
            hand_over();
        } else {
            in_.cmd_incomplete = false;
            in_.cmd_found = in_.cmd_accepted = in_.cmd_ambiguous = true;
        }
        return false;
    }
    const core::TreeRow& row = rows[0];
    in_.cmd_words[k] = row.command;
    parent_[k] = row.index;
    if (k == kLastLevel) {
        if (last) complete_keyword(row, k);
        else hand_over();
        return false;
    }
    if (!last && row.hassubcmds) {
        in_.cmd_incomplete = false;
        return true;
    }
    if (last && !row.hassubcmds) complete_keyword(row, k);
    else if (last) end_marker_check(k);
    else hand_over();  // more words after a word that ends the command
    return false;
}

bool Matcher::placeholder_level(int k) {
    in_.cmd_found = false;
    // A description is the rest of the line, blanks and all.
    if (k == 1 && in_.cmd_words[0] == "description") {
        for (std::size_t i = 2; i < w_.size(); ++i) w_[1] += " " + w_[i];
        w_.resize(2);
    }
    const bool last = k == static_cast<int>(w_.size()) - 1;
    std::string value = w_[k];
    // An IPv6 prefix is checked together with the word after it (eui-64),
    // whatever abbreviation of the command words matched.
    if (k == 2 && w_.size() >= 4 &&
        ((in_.cmd_words[0] == "ipv6" && in_.cmd_words[1] == "address") ||
         (in_.cmd_words[0] == "ping" && in_.cmd_words[1] == "ipv6")))
        value = w_[2] + " " + w_[3];
    for (const core::TreeRow& row : core::level_rows(sim_, k, parent_[k - 1], core::RowKind::Placeholder)) {
        if (!core::eval_syntax(sim_, row.command, value)) continue;
        in_.cmd_accepted = true;
        if (refuse_subnet_end(k)) return false;
        parent_[k] = row.index;
        const bool banner = k == 2 && (in_.cmd_words[0] == "banner" || in_.cmd_words[1] == "motd");
        const bool always_d = k == 2 && ((in_.cmd_words[0] == "banner" && in_.cmd_words[1] == "motd") ||
                                         in_.cmd_words[1] == "exec" || in_.cmd_words[1] == "login");
        if (!banner && row.hassubcmds && last) {
            end_marker_check(k);
        } else if (!banner && !row.hassubcmds && !last) {
            if (k == 2 && w_[0] == "ipv6" && w_.size() > 3 && upper(w_[3]) == "EUI-64") in_.cmd_found = true;
            hand_over();
        } else if (!row.setsvars && !row.hassubcmds && last) {
            in_.cmd_incomplete = false;
            in_.cur_prompt = nextprompt_;
            in_.cmd_found = true;
            if (row.cmdoutput != "null") in_.cmd_output = row.cmdoutput;
            mode_resets(in_);
            hand_over();
        } else if (row.setsvars && (last || always_d)) {
            const std::string before = in_.cur_prompt;
            in_.cmd_incomplete = false;
            in_.cmd_found = true;
            write_matched_vars(sim_, row.names(), command_text(k - 1), before);
            in_.cur_prompt = nextprompt_;
            hand_over();
        } else if (row.hassubcmds && !last && k < kLastLevel) {
            return true;
        } else {
            hand_over();  // a placeholder that neither ends nor continues the line
        }
        return false;
    }
    hand_over();
    return false;
}

void Matcher::run() {
    // A "do" line runs a privileged command without leaving the mode: the
    // interface being configured stays, also after a show that walks every
    // interface through the interface context.
    const bool do_line = core::split(in_.cmd_line, ' ')[0] == "do" && in_.cur_prompt != "#" && in_.cur_prompt != ">";
    const std::string config_if = in_.cur_config_if;
    const std::string iface = in_.cur_interface;
    const std::string device = in_.cur_device_name;
    match();
    if (!do_line) return;
    if (in_.cur_device_name != device) {
        // A session opened by the line leads back to this context.
        in_.saved_mode.config_if = config_if;
        in_.saved_mode.interface = iface;
        return;
    }
    in_.cur_config_if = config_if;
    in_.cur_interface = iface;
}

void Matcher::match() {
    in_.cmd_words.fill("");
    prompt_at_take_ = in_.cur_prompt;
    typed_first_word_ = core::split(in_.cmd_line, ' ')[0];
    std::string lookup_prompt = in_.cur_prompt;
    if (typed_first_word_ == "do" && in_.cur_prompt != "#" && in_.cur_prompt != ">") {
        in_.cmd_line = prevmode_command(sim_, in_.cmd_line);
        if (in_.cmd_line.find("configure t") != std::string::npos ||
            in_.cmd_line.find("vlan d") != std::string::npos) {
            in_.cmd_output = "This particular command is disabled at this level";
            in_.cmd_found = in_.cmd_accepted = true;
            return;
        }
        lookup_prompt = "#";
    }
    w_ = core::split(in_.cmd_line, ' ');
    in_.cmd_incomplete = true;
    if (w_.size() == 1) return exec_submode_command(sim_);

    auto rows = core::first_words(sim_, w_[0], lookup_prompt);
    if (rows.empty()) return;
    if (rows.size() >= 2) {
        if (help::exempt_first_word(w_[0])) {
            rows = core::exact_first_word(sim_, w_[0], in_.cur_prompt);
            if (rows.empty()) return;
        } else {
            in_.cmd_incomplete = false;
            in_.cmd_found = in_.cmd_ambiguous = in_.cmd_accepted = true;
            return;
        }
    }
    in_.cmd_words[0] = rows[0].command;
    parent_[0] = rows[0].index;
    nextprompt_ = rows[0].nextprompt;

    for (int k = 1; k < static_cast<int>(w_.size()); ++k) {
        in_.cmd_found = false;
        auto keywords = core::level_rows(sim_, k, parent_[k - 1], core::RowKind::Keyword, w_[k]);
        if (keywords.empty() && split_glued_number(k))
            keywords = core::level_rows(sim_, k, parent_[k - 1], core::RowKind::Keyword, w_[k]);
        const bool go_on = keywords.empty() ? placeholder_level(k) : keyword_level(k, keywords);
        if (!go_on) return;
    }
}

}  // namespace


void exec_command(Sim& sim) {
    auto& in = sim.interp;
    in.arg_count = 0;
    in.cmd_found = in.cmd_ambiguous = in.cmd_accepted = in.cmd_incomplete = false;
    in.cmd_words.fill("");
    if (in.cmd_line.find(' ') != std::string::npos) return exec_multiword_command(sim);

    auto rows = core::first_words(sim, in.cmd_line, in.cur_prompt);
    if (rows.empty()) return;
    in.cmd_found = true;
    if (rows.size() >= 2 && help::exempt_first_word(in.cmd_line))
        rows = core::exact_first_word(sim, in.cmd_line, in.cur_prompt);
    if (rows.size() != 1) {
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
        // A command that may end at its first word is carried out, so it is
        // accepted like any other complete command.
        in.cmd_accepted = true;
        const std::string before = in.cur_prompt;
        if (end[0].setsvars) write_matched_vars(sim, end[0].names(), row.command, before);
        in.cur_prompt = row.nextprompt;
        if (in.cur_prompt != "(config-line)#" && in.cur_prompt != "(config-if)#") in.cur_config_if = "nill";
        return;
    }
    if (!row.enabled) return;
    in.cmd_accepted = true;
    in.cur_prompt = row.nextprompt;
    in.cmd_output = row.cmdoutput;
    in.last_cmd_word = row.command;
    if (in.cur_prompt != "(config-line)#" && in.cur_prompt != "(config-if)#") in.cur_config_if = "nill";
    if (row.setsvars) write_matched_vars(sim, row.names(), row.command, in.cur_prompt);
}

void exec_multiword_command(Sim& sim) { Matcher(sim).run(); }

}  // namespace tw::sim::cli
