// ping <address or hostname> at a router, switch or host, and clear arp-cache.
#include <algorithm>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/core/numbers.h"
#include "sim/hosts/handlers.h"
#include "sim/reach/handlers.h"
#include "sim/core/lan_lookups.h"
#include "sim/core/reply_texts.h"
#include "sim/reach/search_runs.h"
#include "sim/reach/topology.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

enum class Outcome { replied, handed_over };

// Pings one address from the console device: a router pings it itself; a
// switch or host through each router that serves it, or through its own
// host-side ping when none does (unless the caller forbids the hand-over).
Outcome ping_address(Sim& sim, const Topology& topo, const std::string& target, bool allow_host_ping) {
    auto& rs = sim.reach;
    const auto engine = [&](const std::string& a) { return ping_engine(sim, topo, a); };
    if (sim.interp.cur_device_type == 1) {
        rs.path_cur_device = rs.path_src_device = sim.interp.cur_device_name;
        attempt_address(sim, target, engine);
        return Outcome::replied;
    }
    const auto masters = sw_master_devices(sim);
    if (masters.empty()) {
        if (!allow_host_ping) return Outcome::replied;
        host_ping(sim, target);
        return Outcome::handed_over;
    }
    if (!attempt_from_masters(sim, masters, target, engine)) sim.interp.path_found = reaches_on_own_lan(sim, target);
    return Outcome::replied;
}

}  // namespace

void ping_cmd(Sim& sim) {
    auto& in = sim.interp;
    auto& rs = sim.reach;
    const auto target = begin_search(sim);
    if (!target) return;
    const std::string& arg = *target;
    if (core::device_category(sim, in.cur_device_name) == "Wireless PC") return wireless_ping(sim, arg);

    const Topology topo(sim);
    std::string shown = arg;
    bool success = false;
    if (arg.find('.') != std::string::npos) {
        in.path_found = false;
        if (ping_address(sim, topo, arg, true) == Outcome::handed_over) return;
        success = in.path_found;
        in.cmd_output = success ? ping_success_text(arg) : unreachable_text(arg, false);
    } else {
        in.path_found = false;
        const std::string device = device_of_hostname(sim, arg);
        bool address_found = false;
        if (core::device_type_of(sim, device).value_or(0) == 2) {
            const std::string a = switch_address(sim, device);
            if (!a.empty()) {
                address_found = true;
                shown = a;
                ping_address(sim, topo, a, false);
            }
        } else {
            for (const std::string& a : device_addresses(sim, device)) {
                address_found = true;
                shown = a;
                if (ping_address(sim, topo, a, true) == Outcome::handed_over) return;
                if (in.path_found) break;
            }
        }
        success = address_found && in.path_found;
        in.cmd_output = success ? ping_success_text(shown) : unreachable_text(arg, true);
    }
    rs.path_cur_device.clear();
    rs.path_src_device.clear();
}

void clear_arp_cache_cmd(Sim& sim) {
    const auto no = find_dev_no(sim, sim.interp.cur_device_name);
    if (!no) return;
    sim.db.exec("DELETE FROM ARP WHERE ref = ?", {*no});
}

}  // namespace tw::sim
