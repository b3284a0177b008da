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
#include "sim/reach/station_reach.h"
#include "sim/reach/topology.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

// A router pings the address itself, through the router interfaces that
// serve it as a host when it is one.
void router_ping(Sim& sim, const Topology& topo, const std::string& target) {
    auto& rs = sim.reach;
    rs.path_cur_device = rs.path_src_device = sim.interp.cur_device_name;
    attempt_address(sim, target, [&](const std::string& a) { return ping_engine(sim, topo, a); });
}

// A wireless PC that no access point associates names the target as typed;
// associated, it names the address it tried, set apart when that is a
// wireless PC's that no access point associates.
std::string wireless_failure_text(Sim& sim, const std::string& arg,
                                  const std::vector<std::string>& addresses) {
    if (!is_associated_with_access_point(sim, sim.interp.cur_device_name)) return unreachable_text(arg, true);
    const std::string shown = addresses.empty() ? arg : addresses.front();
    return unreachable_text(shown, !is_reachable_if_wireless(sim, shown));
}

}  // namespace

void ping_cmd(Sim& sim) {
    auto& in = sim.interp;
    auto& rs = sim.reach;
    const auto target = begin_search(sim);
    if (!target) return;
    const std::string& arg = *target;
    const bool named = arg.find('.') == std::string::npos;
    const Topology topo(sim);
    const auto addresses = addresses_named(sim, arg);
    std::string shown = addresses.empty() ? arg : addresses.back();
    in.path_found = false;
    if (in.cur_device_type != 1) {
        const auto reached = station_reaches(sim, topo, addresses);
        in.path_found = reached.has_value();
        if (reached) shown = *reached;
    } else {
        for (const std::string& a : addresses) {
            shown = a;
            router_ping(sim, topo, a);
            if (in.path_found) break;
        }
    }
    if (in.path_found) in.cmd_output = ping_success_text(shown);
    else if (core::device_category(sim, in.cur_device_name) == "Wireless PC") in.cmd_output = wireless_failure_text(sim, arg, addresses);
    else in.cmd_output = unreachable_text(arg, named);
    rs.path_cur_device.clear();
    rs.path_src_device.clear();
}

void clear_arp_cache_cmd(Sim& sim) {
    const auto no = find_dev_no(sim, sim.interp.cur_device_name);
    if (!no) return;
    sim.db.exec("DELETE FROM ARP WHERE ref = ?", {*no});
}

}  // namespace tw::sim
