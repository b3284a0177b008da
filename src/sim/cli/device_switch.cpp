/*
 * Moves the console to another device by way of the HostName row, in which each device has its own
 * column: a hostname is matched against the cells to find the device, a device name against the
 * column names to find the hostname. The switch sets name, type and category in sim.interp, then
 * rebuilds the prompt and clears console state left by the previous device. Its changes are made
 * inside one transaction.
 */
#include "sim/cli/device_switch.h"

#include "sim/app/sim.h"
#include "sim/core/console_text.h"
#include "sim/core/numbers.h"
#include "sim/core/session_return.h"

namespace tw::sim {

namespace {

bool find_device_of_hostname(Sim& sim) {
    auto& in = sim.interp;
    auto st = sim.db.query("SELECT * FROM " + db::quote_ident(sim.tables.tbl_routervariables) +
                           " WHERE Config_Variable = 'HostName' ORDER BY rowid LIMIT 1");
    if (!st.next()) return false;
    // The working set holds one column per device; the default set a pristine
    // and a working column per device, of which the working one counts.
    const bool working = sim.tables.tbl_routervariables == "routervariables";
    // The loop starts past column 0. In the working set it reads columns 1, 2, 3; in the default
    // set 2, 4, 6, stepping over the pristine column before each.
    for (int i = working ? 1 : 2; i < st.column_count(); i += working ? 1 : 2) {
        if (st.is_null(i) || st.text(i) != in.cur_hostname) continue;
        in.cur_device_name = st.column_name(i);
        if (working) {
            in.saved_hostname = in.cur_hostname;
            in.saved_device_name = in.cur_device_name;
        }
        return true;
    }
    return false;
}

}  // namespace

std::string hostname_of_device(Sim& sim, const std::string& device_name) {
    auto st = sim.db.query("SELECT * FROM " + db::quote_ident(sim.tables.tbl_routervariables) +
                           " WHERE Config_Variable = 'HostName' ORDER BY rowid LIMIT 1");
    if (!st.next()) return device_name;
    const std::string wanted = core::trim(device_name);
    for (int i = 0; i < st.column_count(); ++i)
        if (core::same_ignoring_case(st.column_name(i), wanted)) return st.text(i);
    return device_name;
}

void switch_console_device(Sim& sim, const std::string& hostname, const std::string& clicked_device) {
    if (hostname.empty()) return;
    db::Transaction tx(sim.db);
    auto& in = sim.interp;
    auto& c = sim.console;
    in.cur_hostname = hostname;
    // cur_hostname must be set before this call, which compares the cells with it; the clicked
    // name steps in only when no cell matches.
    if (!find_device_of_hostname(sim) && !core::trim(clicked_device).empty())
        in.cur_device_name = core::trim(clicked_device);
    auto st = sim.db.query("SELECT \"index\", Dev_cat FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1",
                           {in.cur_device_name});
    if (st.next()) {
        in.cur_device_type = static_cast<int>(st.integer(0));
        in.cur_dev_cat = st.text(1);
    }
    // Type 3 gives a prompt like "PC1:", any other type one like "R1>".
    in.cur_prompt = in.cur_device_type == 3 ? ":" : ">";
    c.cur_prompt_text = in.cur_hostname + in.cur_prompt;
    c.text += "\r\n" + c.cur_prompt_text;
    c.caret = c.text.size();
    c.device_switched = true;
    c.enable_pwd_pending = c.login_pwd_pending = c.console_rewritten = c.paging_active = false;
    // A password still due belongs to the device left, and so does a telnet
    // session's way back.
    c.enable_pwd_due = false;
    core::forget_sessions(sim);
    c.show_output.clear();
    in.cmd_output = "nill";
    c.welcome_pending = false;
    tx.commit();
}

}  // namespace tw::sim
