// Device passwords, the hidden-password check and the server login.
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
    std::string typed;
    for (int i = 0; i < c.pwd_char_count && i < static_cast<int>(c.pwd_chars.size()); ++i) typed += c.pwd_chars[i];
    c.console_rewritten = true;
    c.pwd_char_count = 0;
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
    sim.console.srv_login_user = core::entered_text(sim);
    sim.interp.cur_prompt = "password:";
    sim.console.srv_login_await_pwd = true;
}

void check_server_login(Sim& sim) {
    auto& c = sim.console;
    c.srv_login_pwd = core::entered_text(sim);
    std::string user, pwd;
    auto st = sim.db.query("SELECT servuname, servpass FROM dhcpserver_tbl WHERE hostname = ? ORDER BY rowid LIMIT 1",
                           {sim.interp.cur_device_name});
    if (st.next()) {
        user = st.text(0);
        pwd = st.text(1);
    }
    c.console_rewritten = true;
    if (c.srv_login_user == user && c.srv_login_pwd == pwd) {
        sim.interp.cur_prompt = ":";
        core::set_console_text(sim, c.text + core::host_prompt(sim));
    } else {
        c.srv_login_await_user = true;
        c.srv_login_await_pwd = false;
        core::set_console_text(sim, c.text + "wrong username or password please check" + core::kCrLf + "User Name:");
    }
}

}  // namespace tw::sim::cli
