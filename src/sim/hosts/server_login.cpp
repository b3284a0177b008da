// A telnet that reaches a server makes the server the current device and
// hands the console its user-name and password dialogue; leaving the session
// returns to the device the telnet started from.
#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/core/numbers.h"
#include "sim/core/session_return.h"
#include "sim/hosts/handlers.h"

namespace tw::sim {

void server_login(Sim& sim, const std::string& server) {
    auto& in = sim.interp;
    auto& con = sim.console;
    con.srv_login_active = con.srv_login_await_user = con.srv_login_await_pwd = false;
    // The session's closing line names the server as the telnet line did.
    const auto typed = core::split(in.cmd_line, ' ');
    core::note_session_start(sim, typed.size() > 1 ? typed[1] : server);
    if (const auto type = core::device_type_of(sim, server)) {
        in.cur_device_type = *type;
        if (*type == 3) in.cur_prompt = ":";
    }
    con.cur_prompt_text = "User name:";
    in.cur_device_name = in.cur_hostname = server;
    con.srv_login_active = con.srv_login_await_user = true;
}

}  // namespace tw::sim
