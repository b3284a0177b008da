// Device passwords, the hidden-password check and the server login.
#include <optional>
#include <utility>

#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/console_text.h"
#include "sim/cli/dialogues.h"

namespace tw::sim::cli {

namespace {

// "nill" is no password; so is the empty value that a saved lab gives a
// password never set (it writes the absent value as nothing).
bool no_password(const std::optional<std::string>& value) { return !value || value->empty() || *value == "nill"; }

void open_enable_password(Sim& sim, const char* variable) {
    const auto value = core::read_device_variable(sim, variable);
    if (no_password(value)) return;
    auto& c = sim.console;
    c.enable_pwd = *value;
    c.enable_pwd_len = static_cast<int>(value->size());
    c.enable_pwd_due = true;
}

// The characters typed at a hidden password prompt; the collection starts
// again empty.
std::string take_hidden_password(ConsoleState& c) {
    std::string typed;
    for (int i = 0; i < c.pwd_char_count && i < static_cast<int>(c.pwd_chars.size()); ++i) typed += c.pwd_chars[i];
    c.pwd_char_count = 0;
    return typed;
}

}  // namespace

void load_console_password(Sim& sim) {
    const auto value = core::read_device_variable(sim, "lineconsole_pass");
    if (no_password(value)) return;
    auto& c = sim.console;
    c.expected_pwd = *value;
    c.expected_pwd_len = static_cast<int>(value->size());
    c.cur_prompt_text = "password:";
    c.login_pwd_pending = true;
    c.pwd_chars.assign(c.expected_pwd_len + 1, "");
}

void load_enable_password(Sim& sim) { open_enable_password(sim, "enable_password"); }
void load_enable_secret(Sim& sim) { open_enable_password(sim, "secret_password"); }

void check_typed_password(Sim& sim, const std::string& expected) {
    auto& c = sim.console;
    const std::string typed = take_hidden_password(c);
    c.console_rewritten = true;
    if (typed == expected) {
        c.pwd_star_pending = false;
        sim.interp.cmd_output.clear();
        sim.interp.cur_prompt = c.pwd_check_for_login ? ">" : "#";
        c.pwd_check_for_login = false;
        core::set_console_text(sim, c.text + core::host_prompt(sim));
    } else {
        if (c.pwd_check_for_login) c.login_pwd_pending = true;
        else c.enable_pwd_pending = true;
        c.pwd_check_for_login = false;
        core::set_console_text(sim, c.text + "wrong Password" + core::kCrLf + "password:");
    }
}

void take_login_user(Sim& sim) {
    auto& c = sim.console;
    c.srv_login_user = core::entered_text(sim);
    sim.interp.cur_prompt = "password:";
    // The password is typed hidden, like a line password.
    c.srv_login_await_pwd = true;
    c.pwd_chars.clear();
    c.pwd_char_count = 0;
}

void check_server_login(Sim& sim) {
    auto& c = sim.console;
    c.srv_login_pwd = take_hidden_password(c);
    c.pwd_star_pending = false;
    // A server without an administrator account lets nobody in.
    std::optional<std::pair<std::string, std::string>> account;
    auto st = sim.db.query("SELECT servuname, servpass FROM dhcpserver_tbl WHERE hostname = ? ORDER BY rowid LIMIT 1",
                           {sim.interp.cur_device_name});
    if (st.next() && !st.text(0).empty() && st.text(0) != "UA") account.emplace(st.text(0), st.text(1));
    c.console_rewritten = true;
    if (account && c.srv_login_user == account->first && c.srv_login_pwd == account->second) {
        sim.interp.cur_prompt = ":";
        core::set_console_text(sim, c.text + core::host_prompt(sim));
    } else {
        c.srv_login_await_user = true;
        c.srv_login_await_pwd = false;
        core::set_console_text(sim, c.text + "wrong username or password please check" + core::kCrLf + "User Name:");
    }
}

}  // namespace tw::sim::cli
