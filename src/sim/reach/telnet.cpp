// telnet <address or hostname>: the console switches to the target device
// when a path reaches it, asking the target's vty password when it has one.
// A telnet that fails keeps the prompt the learner had, so it never grants a
// privileged prompt that the enable password guards.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/device_lookup.h"
#include "sim/hosts/handlers.h"
#include "sim/core/numbers.h"
#include "sim/core/session_return.h"
#include "sim/reach/handlers.h"
#include "sim/core/lan_lookups.h"
#include "sim/core/reply_texts.h"
#include "sim/reach/search_runs.h"
#include "sim/reach/topology.h"
#include "sim/security/handlers.h"

namespace tw::sim {

namespace {

std::string q(const std::string& t) { return db::quote_ident(t); }

constexpr std::int64_t kHostType = 3;

// The variables in which a device records the targets of its sessions.
constexpr const char* kSessionSlots[] = {"telneted_host1", "telneted_host2", "telneted_host3"};

void set_variable(Sim& sim, const std::string& variable, const std::string& device, const std::string& value) {
    sim.db.exec("UPDATE " + q(sim.tables.tbl_routervariables) + " SET " + q(device) +
                    " = ? WHERE rowid = (SELECT rowid FROM " + q(sim.tables.tbl_routervariables) +
                    " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1)",
                {value, variable});
}

// A lab file stores an unset variable as empty text, the program as "nill";
// both leave the number or the slot free.
bool is_unset(const std::string& value) { return value.empty() || value == "nill"; }

// Number the session into the device and record it with the device it
// started from (up to three targets per device).
void record_session(Sim& sim) {
    auto& in = sim.interp;
    auto& con = sim.console;
    if (is_unset(variable_of(sim, "telnetsession_id", in.cur_device_name))) {
        ++con.telnet_session_seq;
        set_variable(sim, "telnetsession_id", in.cur_device_name, std::to_string(con.telnet_session_seq));
    }
    for (const char* s : kSessionSlots)
        if (variable_of(sim, s, in.saved_device_name) == in.cur_device_name) return;
    for (const char* s : kSessionSlots) {
        if (is_unset(variable_of(sim, s, in.saved_device_name))) {
            set_variable(sim, s, in.saved_device_name, in.cur_device_name);
            return;
        }
    }
}

}  // namespace

std::string connection_closed_line(const std::string& typed) { return "[Connection to " + typed + " closed by foreign host]"; }

void end_telnet_session(Sim& sim, const std::string& origin, const std::string& target) {
    for (const char* s : kSessionSlots)
        if (variable_of(sim, s, origin) == target) set_variable(sim, s, origin, "nill");
    for (const char* s : kSessionSlots)
        if (!column_holding(sim, s, target).empty()) return;
    set_variable(sim, "telnetsession_id", target, "nill");
}

void open_telnet_session(Sim& sim) {
    auto& in = sim.interp;
    auto& con = sim.console;
    const auto words = core::split(in.cmd_line, ' ');
    if (words.size() < 2) return;
    std::string target = words[1];
    std::string device = target;
    if (core::split(target, '.').size() == 4) {
        const auto owner = [&sim](const std::string& ip) {
            auto st = sim.db.query("SELECT d.dev_name FROM " + q(sim.tables.tbl_rout_dev) + " d JOIN " +
                                       q(sim.tables.tbl_route_ip) +
                                       " i ON d.dev_no = i.ref WHERE i.ip = ? ORDER BY i.rowid LIMIT 1",
                                   {ip});
            return st.next() ? st.text(0) : column_holding(sim, "FastEthernet1_ip_address", ip);
        };
        device = owner(target);
        // A published address opens a session on the inside host behind it.
        if (device.empty())
            if (const auto published = nat_published(sim, target)) device = owner(published->inside_local);
        const std::string hostname = variable_of(sim, "hostname", device);
        if (!device.empty() && !hostname.empty()) target = hostname;
    }
    if (core::device_category(sim, device) == "Server") return server_login(sim, device);
    const std::string column = column_holding(sim, "hostname", target);
    if (column.empty()) return;

    const std::string vty_pwd = variable_of(sim, "linevty_pass", column);
    const bool guarded = vty_pwd != "NA" && vty_pwd != "nill" && !vty_pwd.empty();
    const auto type = core::device_type_of(sim, column);
    // A router or switch takes no remote login until its vty lines have a
    // password: the session is closed at once and the console stays put.
    if (!guarded && type && *type != kHostType) {
        in.cmd_output = std::string(kVtyPasswordMissing) + "\r\n\r\n" + connection_closed_line(words[1]);
        return;
    }
    con.expected_pwd = vty_pwd;
    core::note_session_start(sim, words[1]);
    in.cur_device_name = column;
    in.cur_hostname = target;
    if (type) in.cur_device_type = *type;
    // A session always starts in user mode: the source's privileged prompt
    // is not carried into a device that guards it with its own password.
    in.cur_prompt = in.cur_device_type == 3 ? ":" : ">";
    if (guarded) {
        con.expected_pwd_len = static_cast<int>(con.expected_pwd.size());
        con.cur_prompt_text = "password:";
        con.login_pwd_pending = true;
        con.pwd_chars.assign(con.expected_pwd.size() + 1, std::string());
        con.telnet_login_pending = true;
    }
    record_session(sim);
}

bool is_path_found(Sim& sim) { return sim.interp.path_found; }

namespace {

bool telnet_reach(Sim& sim, const Topology& topo, const std::string& address) {
    sim.interp.path_dest_ip = address;
    if (is_own_up_address(topo, sim, address) ? !own_gateway_permits(sim, address)
                                              : !run_search_to_published(sim, topo))
        return false;
    open_telnet_session(sim);
    return true;
}

}  // namespace

void telnet_cmd(Sim& sim) {
    auto& in = sim.interp;
    auto& rs = sim.reach;
    const auto words = core::split(in.cmd_line, ' ');
    if (words.size() < 2) return;
    const std::string& target = words[1];
    const Topology topo(sim);
    in.path_found = false;
    const auto addresses = addresses_named(sim, target);
    if (in.cur_device_type != 1) {
        // A switch or host telnets to what its own address and gateway reach.
        if (const auto reached = station_reaches(sim, topo, addresses)) {
            in.path_found = true;
            in.path_dest_ip = *reached;
            open_telnet_session(sim);
        }
    } else {
        rs.path_cur_device = rs.path_src_device = in.cur_device_name;
        const auto engine = [&](const std::string& x) { return telnet_reach(sim, topo, x); };
        for (const std::string& a : addresses)
            if (attempt_address(sim, a, engine)) break;
    }
    if (!in.path_found) in.cmd_output = kTelnetFailure;
    rs.path_cur_device.clear();
    rs.path_src_device.clear();
}

}  // namespace tw::sim
