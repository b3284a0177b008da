/*
 * Finds out whether a router, switch or host reaches an address. attempt_address turns a host
 * target into the gateways that serve it and hands each to the caller's engine, which searches
 * with run_search_to_published. The functions share state in sim.reach and sim.interp:
 * path_cur_device and path_src_device must name the starting router before an engine runs, and
 * path_host_dest names the host while a gateway is searched in its place. station_reaches needs
 * none of this setup and judges a round trip from the console's own endpoint.
 */
#include "sim/reach/search_runs.h"

#include <algorithm>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/hosts/handlers.h"
#include "sim/hosts/host_lookups.h"
#include "sim/core/lan_lookups.h"
#include "sim/core/reply_texts.h"
#include "sim/reach/route_walk.h"
#include "sim/reach/station_reach.h"
#include "sim/reach/topology.h"
#include "sim/security/handlers.h"
#include "sim/switching/handlers.h"

namespace tw::sim {

bool is_own_up_address(const Topology& topo, Sim& sim, const std::string& address) {
    // The first row with the same address text decides: endpoint_holding then rejects it if the
    // interface is not usable.
    for (const IfRow* r : topo.route.rows_of(sim.reach.path_src_device))
        if (r->ip == address) return endpoint_holding(sim, topo, address).has_value();
    return false;
}

namespace {

// The station a router's search reaches answers: its reply finds its way
// back to the router by the station's own gateway. An address no device
// holds is left to the translations the search met.
bool target_answers(Sim& sim, const Topology& topo, const std::string& target, bool published = false) {
    const auto holder = endpoint_holding(sim, topo, target);
    const std::string source = sim.reach.path_src_ip;
    return !holder || holder->router ||
           (station_replies(sim, topo, *holder, source, published) && delivers(sim, topo, *holder, source, true));
}

// Empties the store and walks the routes to path_dest_ip and back. True when
// a path was stored.
bool run_fresh_search(Sim& sim, const Topology& topo) {
    ReachState& rs = sim.reach;
    reset_path_store(rs);
    record_walked_path(sim, topo);
    // The packet's way there still needs the reply's way back.
    const std::string& target = rs.path_host_dest.empty() ? sim.interp.path_dest_ip : rs.path_host_dest;
    // While path_host_dest is set, path_dest_ip is only the gateway, so the reply is judged from
    // the host behind it. Emptying the store on a failed reply lets path_stored stand for both
    // directions.
    if (path_stored(rs) && (!round_trip_ok(sim, topo) || !target_answers(sim, topo, target))) reset_path_store(rs);
    return path_stored(rs);
}

}  // namespace

bool published_answers(Sim& sim, const Topology& topo, const std::string& global) {
    const auto published = nat_published(sim, global);
    return published && endpoint_holding(sim, topo, published->inside_local);
}

bool own_published_answers(Sim& sim, const Topology& topo, const std::string& global) {
    if (!is_inside_global_target(sim) || !topo.routing.lookup(sim.reach.path_cur_device, global)) return false;
    const auto published = nat_published(sim, global);
    if (!published) return false;
    auto entry = endpoint_holding(sim, topo, published->entry);
    const auto inside = endpoint_holding(sim, topo, published->inside_local);
    if (!entry || !inside) return false;
    // With forwards set, routed checks the lists from crossing 0 instead of 1, so the outbound
    // list of the interface the packet leaves by applies too.
    entry->forwards = true;
    return delivers(sim, topo, *entry, published->inside_local) && delivers(sim, topo, *inside, published->entry, true);
}

std::optional<std::string> run_search_to_published(Sim& sim, const Topology& topo) {
    // Copied, because path_dest_ip is overwritten for the second search and restored from here.
    const std::string target = sim.interp.path_dest_ip;
    if (run_fresh_search(sim, topo)) return target;
    const auto published = nat_published(sim, target);
    if (!published || !published_answers(sim, topo, target)) return std::nullopt;
    sim.interp.path_dest_ip = published->entry;
    // Passing true for published lets the inside host answer although its gateway translates the
    // reply: that translation gives back the address that was asked for.
    const bool found = run_fresh_search(sim, topo) && target_answers(sim, topo, published->inside_local, true);
    sim.interp.path_dest_ip = target;
    if (!found) return std::nullopt;
    return published->entry;
}

bool ping_engine(Sim& sim, const Topology& topo, const std::string& destination) {
    ReachState& rs = sim.reach;
    sim.interp.path_dest_ip = destination;
    rs.path_seg_lo = rs.path_seg_hi = 0;
    // Both shortcuts succeed without a route search, so the success text is written here.
    if ((is_own_up_address(topo, sim, destination) && own_gateway_permits(sim, destination)) ||
        own_published_answers(sim, topo, destination)) {
        sim.interp.cmd_output = ping_success_text(destination);
        return true;
    }
    return run_search_to_published(sim, topo).has_value();
}

bool host_leg_permits(Sim& sim, const std::string& gateway) {
    const std::string& host = sim.reach.path_host_dest;
    return host.empty() || acl_permits(sim, gateway, host, AclDirection::outbound);
}

bool own_gateway_permits(Sim& sim, const std::string& gateway) {
    const std::string& host = sim.reach.path_host_dest;
    if (sim.interp.cur_device_type == 1) {
        if (host.empty()) return true;
        ReachState& rs = sim.reach;
        const std::string source = rs.path_src_ip;
        rs.path_src_ip = host;
        rs.judging_reply = true;
        const bool passes = acl_permits(sim, gateway, gateway, AclDirection::inbound);
        rs.judging_reply = false;
        rs.path_src_ip = source;
        return passes;
    }
    // With no serving interface the inbound check is skipped, but the gateway's outbound list must
    // still pass.
    const std::string entry = serving_interface(sim, sim.reach.path_cur_device);
    return (entry.empty() || acl_permits(sim, entry, host.empty() ? gateway : host, AclDirection::inbound)) &&
           host_leg_permits(sim, gateway);
}

bool attempt_address(Sim& sim, const std::string& target, const std::function<bool(const std::string&)>& engine) {
    if (!is_reachable_if_wireless(sim, target)) return sim.interp.path_found = false;
    const auto gateways = host_gateways(sim, target);
    if (gateways.empty()) return sim.interp.path_found = engine(target);
    sim.reach.path_host_dest = target;
    bool found = false;
    // The last leg: the gateway delivers only on the host's own LAN and VLAN.
    for (const std::string& gw : gateways)
        if (lan_leg_between(sim, target, gw) && (found = sim.interp.path_found = engine(gw))) break;
    sim.reach.path_host_dest.clear();
    return found;
}

bool attempt_from_masters(Sim& sim, const std::vector<std::string>& masters, const std::string& target,
                          const std::function<bool(const std::string&)>& engine) {
    std::vector<std::string> tried;
    for (const std::string& m : masters) {
        // A router listed once per serving interface is tried once.
        if (std::find(tried.begin(), tried.end(), m) != tried.end()) continue;
        tried.push_back(m);
        // The first leg: the router must take the packets in on the
        // device's own LAN and VLAN, by an interface that is up.
        if (serving_interface(sim, m).empty()) continue;
        // Set before the attempt, as the engine starts its walk here; after a success both still
        // name the router that worked.
        sim.reach.path_cur_device = sim.reach.path_src_device = m;
        if (attempt_address(sim, target, engine)) return true;
    }
    return false;
}

std::vector<std::string> addresses_named(Sim& sim, const std::string& target) {
    if (target.find('.') != std::string::npos) return {target};
    const std::string device = device_of_hostname(sim, target);
    // A device of unknown type counts as 0 and takes the interface list; a switch without an
    // address gives an empty list, so callers try nothing.
    if (core::device_type_of(sim, device).value_or(0) != 2) return device_addresses(sim, device);
    const std::string a = switch_address(sim, device);
    return a.empty() ? std::vector<std::string>{} : std::vector<std::string>{a};
}

std::optional<std::string> station_reaches(Sim& sim, const Topology& topo, const std::vector<std::string>& addresses) {
    const auto own = station_endpoint(sim, topo, sim.interp.cur_device_name);
    if (!own) return std::nullopt;
    // Stopping at the first success matters: a round trip can record NAT traffic, which later
    // addresses would add to.
    for (const std::string& a : addresses)
        if (station_round_trip(sim, topo, *own, a)) return a;
    return std::nullopt;
}

}  // namespace tw::sim
