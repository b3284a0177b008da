#include "sim/cli/console.h"

#include <algorithm>
#include <cctype>

#include "sim/app/sim.h"
#include "sim/cli/console_keys.h"
#include "sim/core/console_text.h"
#include "sim/cli/dialogues.h"
#include "sim/cli/dispatch.h"
#include "sim/cli/interpreter.h"
#include "sim/help/mode_help.h"
#include "sim/core/numbers.h"
#include "sim/core/session_return.h"
#include "sim/help/handlers.h"
#include "sim/hosts/handlers.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/link_state.h"
#include "sim/reach/handlers.h"
#include "sim/security/handlers.h"

namespace tw::sim::cli {

namespace {

bool one_of(const std::string& s, std::initializer_list<const char*> list) {
    for (const char* p : list)
        if (s == p) return true;
    return false;
}

constexpr std::initializer_list<const char*> kCopyQuestions = {
    "Enter host address:", "Enter Destination filename:", "Enter address of remote host[]:",
    "Enter Destination filename[]:"};

// The modes under global configuration: exit goes back to "(config)#" from
// each, and Ctrl+Z leaves configuration from each.
constexpr std::initializer_list<const char*> kConfigSubmodes = {
    "(config-router)#",     "(config-if)#",       "(config-line)#",       "(config-subif)#",
    "(config-controller)#", "(config-ext-nacl)#", "(config-if-range)#",   "(config-ext-acl)#",
    "(config-dhcp)#",       "(config-route-map)#"};

void set_handled(InterpreterState& in) {
    in.cmd_found = in.cmd_accepted = true;
    in.cmd_incomplete = in.cmd_ambiguous = false;
}

// Back at the device a session was opened from. A login or password the
// session's device was still asking for is abandoned: it must not be
// checked at the device returned to.
void leave_session(Sim& sim) {
    auto& c = sim.console;
    c.srv_login_active = c.srv_login_await_user = c.srv_login_await_pwd = false;
    c.login_pwd_pending = c.enable_pwd_pending = c.enable_pwd_due = false;
    c.pwd_char_count = 0;
    // Back in the mode the session was begun in, not a more privileged one.
    core::return_to_session_start(sim);
}

// The far device closes the connection; the device it was opened from says
// so and takes the console back.
void close_session(Sim& sim) {
    auto& in = sim.interp;
    const std::string origin = in.saved_device_name, target = in.cur_device_name, typed = in.saved_target;
    leave_session(sim);
    end_telnet_session(sim, origin, target);
    in.cmd_output = std::string(core::kCrLf) + connection_closed_line(typed);
}

// The words that end a session at the device it reached, where they would
// end a console's: exit and logout at a router or switch, and quit too at a
// host.
bool ends_session(const std::string& prompt, const std::string& line) {
    const bool exit_or_logout = core::same_ignoring_case(line, "exit") || core::same_ignoring_case(line, "logout");
    if (prompt == ">" || prompt == "#") return exit_or_logout;
    return prompt == ":" && (exit_or_logout || core::same_ignoring_case(line, "quit"));
}

}  // namespace

const std::string& Console::text() const { return sim_.console.text; }
std::size_t Console::caret() const { return sim_.console.caret; }

void Console::paste(const std::string& typed) {
    auto& c = sim_.console;
    // A password pasted at a hidden prompt is hidden and counted like typed
    // keys; the paste ends at its first line break or at the first key the
    // prompt refuses, so one paste raises at most one message.
    if (c.hidden_input()) {
        for (const char ch : typed) {
            if (ch == '\r' || ch == '\n' || !c.hidden_input()) break;
            const int before = c.pwd_char_count;
            hidden_char(ch);
            if (c.pwd_char_count == before) break;
        }
        return;
    }
    c.text.insert(c.caret, typed);
    c.caret += typed.size();
}

void Console::click() {
    auto& c = sim_.console;
    // The end of the prompt line: before the empty line an Enter leaves.
    const std::size_t end = c.text.size();
    c.caret = end >= 2 && c.text.compare(end - 2, 2, core::kCrLf) == 0 ? end - 2 : end;
}

void Console::key(char c) {
    db::Transaction tx(sim_.db);
    try {
        const std::int64_t changes = sim_.db.total_changes();
        links_.start();
        handle_key(c);
        links_.stop();
        // A line that changed a link fact changed the link at both ends of
        // a cable, whichever way it leaves the interface mode.
        if (sim_.db.total_changes() != changes) {
            refresh_link_states(sim_, links_.changes());
            lease_awaiting_interfaces(sim_);
        }
        tx.commit();
    } catch (const std::exception& e) {
        links_.stop();
        // The key's changes are rolled back when tx goes out of scope; the
        // person sees why and gets a fresh prompt. A copy question ends
        // there too, so the next line is read as a command again.
        if (one_of(sim_.interp.cur_prompt, kCopyQuestions)) sim_.interp.cur_prompt = "#";
        auto& con = sim_.console;
        core::set_console_text(sim_, con.text + core::kCrLf + "% The command failed: " + e.what() + core::kCrLf + core::host_prompt(sim_) +
                                   (c == kEnter ? core::kCrLf : ""));
        click();
    }
}

void Console::handle_key(char c) {
    sim_.interp.cmd_output.clear();
    switch (c) {
        case kEnter: return enter();
        case '?': return question();
        case kCtrlZ: return ctrl_z();
        case kBackspace: return backspace();
        case kCtrlCaret: sim_.console.telnet_escape_armed = true; return;
        default: break;
    }
    // The escape leads back only from a telnet session; otherwise "x" is typed.
    if (c == 'x' && sim_.console.telnet_escape_armed && sim_.console.telnet_session_active) return telnet_escape();
    if (c == ' ' || c == '\t') return completion(c);
    other_char(c);
}

void Console::enter() {
    auto& c = sim_.console;
    auto& in = sim_.interp;
    c.up_returns_caret = false;
    if (c.welcome_pending) {
        load_console_password(sim_);
        load_enable_password(sim_);
        load_enable_secret(sim_);
        core::set_console_text(sim_, c.text + core::kCrLf + c.cur_prompt_text);
        c.console_rewritten = true;
        c.welcome_pending = false;
    } else if (c.login_pwd_pending) {
        c.login_pwd_pending = false;
        c.pwd_check_for_login = true;
        check_typed_password(sim_, c.expected_pwd);
    } else if (c.enable_pwd_pending) {
        c.enable_pwd_pending = false;
        check_typed_password(sim_, c.enable_pwd);
    } else if (c.srv_login_await_pwd) {
        c.srv_login_await_pwd = false;
        check_server_login(sim_);
    } else if (c.srv_login_await_user) {
        take_login_user(sim_);
        c.srv_login_active = c.srv_login_await_user = false;
        result_handling();
    } else if (c.paging_active) {
        page_enter(sim_);
    } else if (core::same_ignoring_case(in.cur_prompt, "Enter host address:")) {
        copy_to_host_address(sim_);
        result_handling();
    } else if (core::same_ignoring_case(in.cur_prompt, "Enter Destination filename:")) {
        copy_to_host_filename(sim_);
        result_handling();
    } else if (core::same_ignoring_case(in.cur_prompt, "Enter address of remote host[]:")) {
        copy_from_host_address(sim_);
        result_handling();
    } else if (core::same_ignoring_case(in.cur_prompt, "Enter Destination filename[]:")) {
        copy_from_host_filename(sim_);
        result_handling();
    } else {
        handle_word(core::trim(core::trim_spaces(core::typed_after_prompt(sim_, true))));
    }
    // The Enter key's own line break ends the text; the caret stays at the
    // end of the prompt line above it. A log-out leaves the start line alone,
    // as the window's load shows it.
    if (c.welcome_pending) return;
    c.text += core::kCrLf;
    click();
}

void Console::handle_word(const std::string& line) {
    auto& c = sim_.console;
    auto& in = sim_.interp;
    const std::string& p = in.cur_prompt;
    const bool is_exit = core::same_ignoring_case(line, "exit");
    const bool is_logout = core::same_ignoring_case(line, "logout");
    const bool is_end = core::same_ignoring_case(line, "end");
    if (c.telnet_session_active && ends_session(p, line)) {
        close_session(sim_);
        set_handled(in);
        return result_handling();
    }
    if ((is_exit && p == ">") || (is_logout && (p == ">" || p == "#"))) {
        in.cur_prompt = ">";
        c.logout_pending = true;
        in.cmd_output = "nill";
        return end_of_key();
    }
    if (is_exit && one_of(p, kConfigSubmodes)) {
        in.cur_prompt = "(config)#";
        in.cur_config_if = "nill";
        in.cur_interface.clear();
        in.cur_switch_port.clear();
        in.cmd_output = "nill";
    } else if (is_exit && p == "(config)#") {
        in.cur_prompt = "#";
        in.cmd_output = "%SYS-5-CONFIG_I: Configured from console by console";
    } else if (is_exit && p == "(vlan)#") {
        in.cur_prompt = "#";
        in.cmd_output = std::string("APPLY completed.") + core::kCrLf + "Exiting...";
    } else if (is_exit && p == "#") {
        in.cur_prompt = ">";
        in.cmd_output = "nill";
    } else if (is_end && p != ">" && p != ":") {  // a host has no mode to end
        in.cur_prompt = "#";
        in.cur_config_if = "nill";
        in.cur_interface.clear();
        in.cur_switch_port.clear();
        in.cur_routing_protocol.clear();
        in.cmd_output = "nill";
    } else if (line.empty()) {
        if (c.history_count > 1) {
            c.history_fwd = 1;
            c.history_back = c.history_count - 1;
        }
        in.cmd_output = "nill";
    } else {
        c.cmd_history.push_back(line);
        c.history_back = c.history_count;
        c.history_fwd = 0;
        ++c.history_count;
        in.cmd_line = line;
        exec_command(sim_);
        return result_handling();
    }
    set_handled(in);
    result_handling();
}

void Console::result_handling() {
    auto& c = sim_.console;
    auto& in = sim_.interp;
    std::string message;
    if (!in.cmd_found) {
        message = "Command Not Found";
        if (in.cmd_words[0] == "router" && in.cmd_words[1] == "eigrp") message = "only autonomus no 0 is supported";
        if (in.cmd_words[0] == "router" && in.cmd_words[1] == "ospf") message = "only process no 1 is supported";
    } else {
        if (in.cmd_words[0] == "interface" && in.cmd_words[1] == "loopback") {
            auto n = sim_.db.scalar("SELECT count(*) FROM int_device i JOIN int_det d ON i.\"index\" = d.ref"
                                    " WHERE i.dev_name = ? AND d.int_name = ?",
                                    {in.cur_device_name, "loopback" + std::to_string(in.cur_loopback_num)});
            if (!n || std::get<std::int64_t>(*n) == 0) {
                in.cmd_output = "Only one Loopback Interface is supported";
                in.cur_prompt = "(config)#";
            }
        } else if (in.cmd_words[0] == "ipconfig/all" || (in.cmd_words[0] == "ipconfig" && in.cmd_words[1] == "/all")) {
            in.cmd_output = ipconfig_all_cmd(sim_);
        }
        if (in.cmd_incomplete) {
            message = "incomplete command";
            in.cmd_incomplete = false;
        } else if (in.cmd_ambiguous) {
            message = "ambigious command";
            in.cmd_ambiguous = false;
        } else if (!in.cmd_accepted) {
            message = "command is disabled";
        }
    }
    // The text grows in place by the reply and a prompt, with no copy of what
    // the console already shows; every path below puts it back.
    std::string t = std::move(c.text);
    // Output starts on a line of its own after a rewrite outside Enter, and
    // also after a device switch, which leaves the caret behind the new
    // prompt (otherwise the first reply would run on after the typed line).
    auto break_if = [&](bool& a, bool& b) {
        if (a || b || c.device_switched) {
            t += core::kCrLf;
            a = b = c.device_switched = false;
        }
    };
    if (!message.empty()) {
        const bool disabled = message == "command is disabled";
        if (c.output_needs_break || c.prompt_line_last || (!disabled && c.device_switched)) {
            t += core::kCrLf;
            c.output_needs_break = c.prompt_line_last = false;
            if (!disabled) c.device_switched = false;
        }
        core::set_console_text(sim_, std::move(t) + message + core::kCrLf + core::host_prompt(sim_));
    } else {
        // An empty reply is no reply: a command that answers nothing adds no
        // empty line before the next prompt, unless its reply is that line.
        if (in.cmd_output != "nill" && (!in.cmd_output.empty() || replies_with_empty_line(sim_))) {
            break_if(c.output_needs_break, c.prompt_line_last);
            t += in.cmd_output + core::kCrLf;
            in.cmd_output = "nill";
        }
        if (core::same_ignoring_case(in.last_cmd_word, "reload")) {
            c.text = std::move(t);
            return reload_dialogue(sim_, c.text);
        }
        if (c.enable_pwd_due) {
            if (c.prompt_line_last || c.completion_shown) {
                t += core::kCrLf;
                c.prompt_line_last = c.completion_shown = false;
            }
            t += "password:";
            c.enable_pwd_pending = true;
            c.pwd_chars.assign(c.enable_pwd_len + 1, "");
            c.pwd_char_count = 0;
            c.expected_pwd_len = c.enable_pwd_len;
            c.enable_pwd_due = false;
            c.console_rewritten = true;
            core::set_console_text(sim_, std::move(t));
            in.cmd_line = " ";
            return;
        }
        if (c.telnet_login_pending) {
            // Right after a device switch the caret still sits behind the
            // typed line: the password prompt keeps its empty line above.
            if (c.device_switched) t += core::kCrLf;
            c.telnet_login_pending = c.prompt_line_last = c.device_switched = false;
            c.console_rewritten = true;
            core::set_console_text(sim_, std::move(t) + core::kCrLf + "password:");
            in.cmd_line = " ";
            return;
        }
        if (c.srv_login_active) {
            // As for a device's password, the question keeps its empty line
            // above right after a device switch.
            if (c.device_switched) t += core::kCrLf;
            c.srv_login_active = c.prompt_line_last = c.device_switched = false;
            c.srv_login_await_user = true;
            c.console_rewritten = true;
            // The first question; after a refusal it reads "User Name:".
            core::set_console_text(sim_, std::move(t) + core::kCrLf + "User name:");
            in.cmd_line = " ";
            return;
        }
        if (c.show_output_ready) {
            break_if(c.output_needs_break, c.prompt_line_last);
            if (c.paging_active) t += first_page(sim_);
            else t += c.show_output + core::host_prompt(sim_);
            c.show_output.clear();
            c.show_output_ready = false;
        } else if (c.output_needs_break || c.prompt_line_last) {
            c.output_needs_break = c.prompt_line_last = false;
            t += core::kCrLf + c.show_output + core::host_prompt(sim_);
        } else if (c.device_switched && !c.srv_login_await_pwd) {
            c.device_switched = false;
            t += core::kCrLf + c.show_output + core::host_prompt(sim_);
        } else if (one_of(in.cur_prompt, kCopyQuestions)) {
            t += c.show_output + in.cur_prompt;
        } else if (in.cur_prompt == "password:") {
            t += "password:";
        } else {
            t += c.show_output + core::host_prompt(sim_);
        }
        c.show_output.clear();
        core::set_console_text(sim_, std::move(t));
    }
    c.console_rewritten = true;
    in.cmd_line = " ";
    end_of_key();
}

void Console::end_of_key() {
    auto& c = sim_.console;
    if (c.logout_pending) {
        core::set_console_text(sim_, "Press \"Enter\" to start");
        c.logout_pending = false;
        c.welcome_pending = true;
        c.cur_prompt_text = sim_.interp.cur_hostname + ">";
    }
    c.telnet_escape_armed = false;
    sim_.interp.cmd_output.clear();
    sim_.interp.cmd_words.fill("");
}

void Console::ctrl_z() {
    auto& in = sim_.interp;
    if (one_of(in.cur_prompt, kCopyQuestions)) {
        // Ctrl+Z ends the copy dialogue at any question, with nothing
        // written; the prompt stands on a line of its own as after an Enter.
        in.cur_prompt = "#";
        core::set_console_text(sim_, sim_.console.text + core::host_prompt(sim_) + core::kCrLf);
        click();
        return end_of_key();
    }
    if (!one_of(in.cur_prompt, kConfigSubmodes) && !one_of(in.cur_prompt, {"(config)#", "(vlan)#"})) return;
    in.cur_switch_port.clear();
    in.cur_interface.clear();
    in.cur_prompt = "#";
    in.cur_config_if = "nill";
    core::set_console_text(sim_, sim_.console.text + "%SYS-5-CONFIG_I: Configured from console by console" + core::kCrLf +
                               core::host_prompt(sim_));
    in.cmd_output = "nill";
    sim_.console.output_needs_break = true;
    end_of_key();
}

void Console::telnet_escape() {
    auto& c = sim_.console;
    c.telnet_escape_armed = false;
    leave_session(sim_);
    core::set_console_text(sim_, c.text + core::host_prompt(sim_));
    c.redraw_prompt_pending = true;
    redraw_after_rewrite(sim_);
    // The prompt is redrawn with the line break an Enter leaves: the next
    // reply needs no break of its own, or it would start with an empty line.
    c.prompt_line_last = false;
    end_of_key();
}

void Console::other_char(char ch) {
    auto& c = sim_.console;
    if (c.hidden_input()) return hidden_char(ch);
    if (c.paging_active) {
        abandon_paging(sim_);
        return end_of_key();
    }
    insert_char(ch);
    end_of_key();
}

void Console::insert_char(char ch) {
    auto& c = sim_.console;
    c.text.insert(c.caret, 1, ch);
    ++c.caret;
}

void Console::hidden_char(char ch) {
    auto& c = sim_.console;
    // The server login asks no password of known length.
    if (c.srv_login_await_pwd || c.pwd_char_count < c.expected_pwd_len) {
        if (static_cast<int>(c.pwd_chars.size()) <= c.pwd_char_count) c.pwd_chars.resize(c.pwd_char_count + 1);
        c.pwd_chars[c.pwd_char_count++] = std::string(1, ch);
        c.pwd_star_pending = true;
        redraw_after_rewrite(sim_);
    } else {
        sim_.ui.message("sorry!Number of Characters are more than the actual password length ", "Kestrix");
    }
}

void Console::backspace() {
    auto& c = sim_.console;
    const core::LastLines lines = core::last_lines(c.text);
    if (c.hidden_input()) {
        if (!lines.has_before || lines.before.size() <= 9) return;
        if (c.pwd_char_count > 0) c.pwd_chars[--c.pwd_char_count].clear();
        // The star stands at the end of the prompt line, before the empty
        // line the Enter left.
        if (c.caret > 0) c.text.erase(--c.caret, 1);
        return;
    }
    const std::string_view current = lines.last.empty() && lines.has_before ? lines.before : lines.last;
    if (!lines.has_before && lines.last.empty()) return;
    if (current.size() < core::host_prompt(sim_).size() + 1) return;
    if (c.caret > 0) c.text.erase(--c.caret, 1);
    end_of_key();
}

void Console::question() {
    auto& c = sim_.console;
    if (c.hidden_input()) return;
    if (c.paging_active) {
        abandon_paging(sim_);
        return end_of_key();
    }
    const std::string line = core::typed_after_prompt(sim_, false);
    c.history_fwd = 1;
    c.history_back = c.history_count - 1;
    if (line.empty()) help::show_mode_help(sim_);
    else show_context_help(sim_, line);
    redraw_after_rewrite(sim_);
}

void Console::completion(char ch) {
    auto& c = sim_.console;
    auto& in = sim_.interp;
    if (c.paging_active) return page_space(sim_), end_of_key();
    c.completion_shown = true;
    const core::LastLines lines = core::last_lines(c.text);
    const bool ends_empty = lines.last.empty();
    const std::string_view current = ends_empty && lines.has_before ? lines.before : lines.last;
    const std::string partial = current.find(in.cur_prompt) != std::string_view::npos
                                    ? core::trim(core::trim_spaces(core::typed_after_prompt(sim_, false)))
                                    : std::string();
    if (c.hidden_input() || partial.empty()) {
        insert_char(ch);
        return end_of_key();
    }
    c.completion_result.clear();
    complete_command(sim_, partial);
    c.show_output.clear();
    const std::string& r = c.completion_result;
    const std::size_t last_blank = partial.rfind(' ');
    const std::string last_word = last_blank == std::string::npos ? partial : partial.substr(last_blank + 1);
    const bool ambiguous = r == "Ambigiuos Command";
    if (!r.empty() && r != "Command not found" && !ambiguous && r != "identifier" && r != partial) {
        std::string t = std::move(c.text);
        if (ends_empty && t.size() >= 2) t.resize(t.size() - 2);
        t += (r.size() > last_word.size() ? r.substr(last_word.size()) : std::string()) + " ";
        c.console_rewritten = c.output_needs_break = true;
        core::set_console_text(sim_, std::move(t));
        return end_of_key();
    }
    if (ambiguous) {
        c.output_needs_break = true;
        if (partial.find(' ') == std::string::npos) list_completions(sim_, partial);
        else list_completions_multi(sim_, partial);
        if (c.completion_list_one || c.completion_list_multi) {
            c.completion_list_one = c.completion_list_multi = false;
            core::set_console_text(sim_, c.text + core::kCrLf + c.completion_list + core::kCrLf + core::host_prompt(sim_) + partial);
            c.completion_list.clear();
        }
    }
    // Tab after an ambiguous word only asks for its candidates; otherwise
    // the key is typed as it is, so that a line typed key by key is the line
    // a paste gives.
    if (!ambiguous || ch == ' ') insert_char(ch);
    end_of_key();
}

void Console::arrow(Arrow a) {
    db::Transaction tx(sim_.db);
    auto& c = sim_.console;
    switch (a) {
        case Arrow::Left:
        case Arrow::Right:
            if (c.paging_active) abandon_paging(sim_);
            click();
            break;
        case Arrow::Delete: break;
        case Arrow::Down:
            if (c.paging_active) abandon_paging(sim_);
            else recall(sim_, false);
            break;
        case Arrow::Up:
            if (c.paging_active) abandon_paging(sim_);
            else if (c.prompt_line_last || c.up_returns_caret) c.prompt_line_last = c.up_returns_caret = false;
            else recall(sim_, true);
            break;
    }
    tx.commit();
}

}  // namespace tw::sim::cli
