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
        const std::string entry = serving_interface(sim, rs.path_cur_device);
        if (!entry.empty()) in.cmd_output = ping_success_text(entry) + "\r\n\r\n" + in.cmd_output + "\r\n";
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
    auto& in = sim.interp;
    auto& rs = sim.reach;
    const auto target = begin_search(sim);
    if (!target) return;
    const std::string& arg = *target;
    // A host name is traced at the addresses a ping would try.
    std::vector<std::string> addresses{arg};
    if (arg.find('.') == std::string::npos) {
        const std::string device = device_of_hostname(sim, arg);
        if (core::device_type_of(sim, device).value_or(0) == 2) {
            const std::string a = switch_address(sim, device);
            addresses = a.empty() ? std::vector<std::string>{} : std::vector<std::string>{a};
        } else {
            addresses = device_addresses(sim, device);
        }
    }
    // A wireless PC traces through its access point, a host that no router
    // serves within its own LAN; a served host through its routers, with
    // the tests of its ping.
    const auto masters = sw_master_devices(sim);
    if (core::device_category(sim, in.cur_device_name) == "Wireless PC" || masters.empty())
        return host_traceroute(sim, addresses.empty() ? arg : addresses.front());
    const Topology topo(sim);
    const auto engine = [&](const std::string& a) { return ping_engine(sim, topo, a); };
    in.path_found = false;
    for (const std::string& a : addresses) {
        if ((in.path_found = attempt_from_masters(sim, masters, a, engine) || reaches_on_own_lan(sim, a))) {
            in.cmd_output = trace_block(a, TraceBlock::final_form);
            break;
        }
    }
    if (!in.path_found) in.cmd_output = unreachable_text(arg, true);
    rs.path_cur_device.clear();
    rs.path_src_device.clear();
}

}  // namespace tw::sim
