// traceroute <address or hostname> at a router or switch; tracert at a host.
#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/core/numbers.h"
#include "sim/hosts/handlers.h"
#include "sim/reach/handlers.h"
#include "sim/switching/handlers.h"
#include "sim/core/lan_lookups.h"
#include "sim/core/reply_texts.h"
#include "sim/reach/search_runs.h"
#include "sim/reach/station_reach.h"
#include "sim/reach/topology.h"
#include "sim/reach/traceroute_engine.h"

namespace tw::sim {

namespace {

// Traces one address; path_found tells whether it was reached.
void trace_address(Sim& sim, const Topology& topo, const std::string& target) {
    auto& rs = sim.reach;
    auto& in = sim.interp;
    const auto engine = [&](const std::string& a) { return traceroute_engine(sim, topo, a, target); };
    if (in.cur_device_type == 1) {
        rs.path_cur_device = rs.path_src_device = in.cur_device_name;
        attempt_address(sim, target, engine);
        return;
    }
    // A switch traces only what its own address and gateway reach; the
    // hops shown are those of the router that serves its LAN, when one
    // does, else the target alone.
    rs.trace_dest_is_local = false;
    if (!station_reaches(sim, topo, {target})) return;
    const auto masters = sw_master_devices(sim);
    if (masters.empty() || !attempt_from_masters(sim, masters, target, engine)) {
        in.path_found = true;
        in.cmd_output = trace_block(target, TraceBlock::final_form);
        return;
    }
    // The first hop, from the switch to its router, shows as a ping of the
    // router's serving address.
    if (rs.path_cur_device != in.cur_device_name && !rs.trace_dest_is_local) {
        const std::string entry = serving_interface(sim, rs.path_cur_device);
        if (!entry.empty()) in.cmd_output = ping_success_text(entry) + "\r\n\r\n" + in.cmd_output + "\r\n";
    }
}

}  // namespace

void traceroute_cmd(Sim& sim) {
    auto& in = sim.interp;
    auto& rs = sim.reach;
    const auto target = begin_search(sim);
    if (!target) return;
    const std::string& arg = *target;
    const Topology topo(sim);
    in.path_found = false;
    for (const std::string& a : addresses_named(sim, arg)) {
        trace_address(sim, topo, a);
        if (in.path_found) break;
    }
    if (!in.path_found) in.cmd_output = unreachable_text(arg, true);
    rs.path_cur_device.clear();
    rs.path_src_device.clear();
}

void tracert_cmd(Sim& sim) {
    auto& in = sim.interp;
    auto& rs = sim.reach;
    const auto target = begin_search(sim);
    if (!target) return;
    const std::string& arg = *target;
    // A host name is traced at the addresses a ping would try; a host's
    // trace shows the target it reached.
    const Topology topo(sim);
    const auto addresses = addresses_named(sim, arg);
    const auto reached = station_reaches(sim, topo, addresses);
    in.path_found = reached.has_value();
    // An associated wireless PC names the address it tried.
    const bool named_tried = core::device_category(sim, in.cur_device_name) == "Wireless PC" &&
                             is_associated_with_access_point(sim, in.cur_device_name) && !addresses.empty();
    if (reached) in.cmd_output = trace_block(*reached, TraceBlock::final_form);
    else in.cmd_output = unreachable_text(named_tried ? addresses.front() : arg, true);
    rs.path_cur_device.clear();
    rs.path_src_device.clear();
}

}  // namespace tw::sim
