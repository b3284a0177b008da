// traceroute <address or hostname> at a router or switch; tracert at a host.
#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/core/numbers.h"
#include "sim/reach/handlers.h"
#include "sim/reach/lan_lookups.h"
#include "sim/reach/outside_checks.h"
#include "sim/reach/reply_texts.h"
#include "sim/reach/search_runs.h"
#include "sim/reach/topology.h"
#include "sim/reach/traceroute_engine.h"

namespace tw::sim {

namespace {

// Traces one address; false when no search could be made (a switch or host
// that no router serves).
bool trace_address(Sim& sim, const Topology& topo, const std::string& target) {
    auto& rs = sim.reach;
    auto& in = sim.interp;
    const auto engine = [&](const std::string& a) { return traceroute_engine(sim, topo, a, target); };
    if (in.cur_device_type == 1) {
        rs.path_cur_device = rs.path_src_device = in.cur_device_name;
        attempt_address(sim, target, engine);
        return true;
    }
    rs.trace_dest_is_local = false;
    const auto masters = sw_master_devices(sim);
    if (masters.empty()) return false;
    attempt_from_masters(sim, masters, target, engine);
    // The first hop, from the switch or host to its router, shows as a ping
    // of the router's serving address.
    if (in.path_found && rs.path_cur_device != in.cur_device_name && !rs.trace_dest_is_local) {
        auto st = sim.db.query("SELECT mast_ip FROM sw_riplist WHERE mast_dev = ? ORDER BY rowid LIMIT 1",
                               {rs.path_cur_device});
        if (st.next()) in.cmd_output = ping_success_text(st.text(0)) + "\r\n\r\n" + in.cmd_output + "\r\n";
    }
    return true;
}

}  // namespace

void traceroute_cmd(Sim& sim) {
    auto& in = sim.interp;
    auto& rs = sim.reach;
    const auto target = begin_search(sim);
    if (!target) return;
    const std::string& arg = *target;
    const Topology topo(sim);
    bool traced = false;
    in.path_found = false;
    if (arg.find('.') != std::string::npos) {
        traced = trace_address(sim, topo, arg) && in.path_found;
    } else {
        const std::string device = device_of_hostname(sim, arg);
        if (core::device_type_of(sim, device).value_or(0) == 2) {
            const std::string a = switch_address(sim, device);
            traced = !a.empty() && trace_address(sim, topo, a) && in.path_found;
        } else {
            for (const std::string& a : device_addresses(sim, device))
                if ((traced = trace_address(sim, topo, a) && in.path_found)) break;
        }
    }
    if (!traced) in.cmd_output = unreachable_text(arg, true);
    rs.path_cur_device.clear();
    rs.path_src_device.clear();
}

void tracert_cmd(Sim& sim) {
    const auto words = core::split(sim.interp.cmd_line, ' ');
    if (words.size() < 2) return;
    std::string target = words[1];
    sim.reach.path_src_ip = get_own_address(sim);
    if (target.find('.') == std::string::npos) {
        auto st = sim.db.query("SELECT i.ip FROM " + db::quote_ident(sim.tables.tbl_rout_dev) + " d JOIN " +
                                   db::quote_ident(sim.tables.tbl_route_ip) +
                                   " i ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_name = 'Ethernet0'"
                                   " ORDER BY i.rowid LIMIT 1",
                               {device_of_hostname(sim, target)});
        if (st.next()) target = st.text(0);
    }
    host_traceroute(sim, target);
}

}  // namespace tw::sim
