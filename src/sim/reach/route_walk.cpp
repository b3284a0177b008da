#include "sim/reach/route_walk.h"

#include <optional>
#include <unordered_set>

#include "sim/app/sim.h"
#include "sim/switching/handlers.h"
#include "sim/reach/layer2_domain.h"
#include "sim/reach/path_store.h"
#include "sim/reach/search_runs.h"
#include "sim/reach/topology.h"
#include "sim/routing/static_routes.h"
#include "sim/security/handlers.h"

namespace tw::sim {

RouteWalk walk_routes(const Topology& topo, const std::string& device, const std::string& dest) {
    RouteWalk walk;
    std::unordered_set<std::string> seen;
    std::string at = device;
    while (seen.insert(at).second) {
        for (const IfRow* r : topo.route.rows_of(at))
            if (r->ip == dest && r->up) return walk.delivered = true, walk;
        // The router's table names the way: a connected network delivers;
        // any other route needs its next hop up on another device.
        const auto route = topo.routing.lookup(at, dest);
        if (!route) return walk;
        walk.crossings.push_back({route->out_ip, false});
        if (route->connected()) {
            // A router's address on the network answers only when up; any
            // other address (a host's, or a switch's or access point's own
            // address, which no interface row holds) is the station's own
            // affair.
            const IfRow* owner = topo.route.find(dest);
            if (owner && !owner->up && topo.device_type(owner->dev) == 1) return walk;
            if (!owner || owner->dev != at) walk.crossings.push_back({dest, true});
            walk.delivered = true;
            return walk;
        }
        if (route->next_dev.empty() || route->next_dev == at) {
            walk.crossings.pop_back();
            return walk;
        }
        walk.crossings.push_back({route->next_hop, true});
        at = route->next_dev;
    }
    return walk;
}

bool record_walked_path(Sim& sim, const Topology& topo) {
    ReachState& rs = sim.reach;
    const std::string dest = sim.interp.path_dest_ip;
    const RouteWalk walk = walk_routes(topo, rs.path_cur_device, dest);
    if (!walk.delivered || walk.crossings.empty() || !walk.crossings.back().inbound) return false;
    const bool router_console = sim.interp.cur_device_type == 1;
    const std::string source = rs.path_src_ip;
    // A router's own packets take the address of the interface they leave
    // by as their source, and its own outbound lists do not filter them.
    if (router_console) rs.path_src_ip = walk.crossings.front().ip;
    const std::string& judged = rs.path_host_dest.empty() ? dest : rs.path_host_dest;
    bool passes = true;
    for (std::size_t i = router_console ? 1 : 0; i < walk.crossings.size() && passes; ++i) {
        const Crossing& c = walk.crossings[i];
        passes = acl_permits(sim, c.ip, judged, c.inbound ? AclDirection::inbound : AclDirection::outbound);
    }
    if (passes && !router_console) {
        const std::string entry = serving_interface(sim, rs.path_cur_device);
        passes = entry.empty() || acl_permits(sim, entry, judged, AclDirection::inbound);
    }
    if (!passes || !host_leg_permits(sim, dest)) {
        rs.path_src_ip = source;
        return false;
    }
    // Each hop needs a frame to get from the interface it leaves by to the
    // one it enters: a cable, or a switched LAN in one VLAN.
    for (std::size_t i = 0; i + 1 < walk.crossings.size() && passes; i += 2)
        passes = same_layer2_domain(sim, topo, walk.crossings[i].ip, walk.crossings[i + 1].ip);
    if (!passes) {
        rs.path_src_ip = source;
        return false;
    }
    std::vector<std::string> path;
    for (const Crossing& c : walk.crossings) path.push_back(c.ip);
    return record_path(rs, dest, path);
}

bool round_trip_ok(Sim& sim, const Topology& topo) {
    ReachState& rs = sim.reach;
    const std::string& searched = sim.interp.path_dest_ip;
    const std::string& dest = rs.path_host_dest.empty() ? searched : rs.path_host_dest;
    if (!walk_routes(topo, rs.path_src_device, dest).delivered) return false;

    // The reply leaves the destination's device, or for a host the host's
    // gateway, which it enters first; it goes back to the address the
    // packet came from, or the address a translating router gave it.
    const IfRow* owner = topo.route.find(searched);
    std::string reply_to = rs.path_src_ip;
    if (sim.interp.cur_device_type != 1 && is_nat_enabled(sim, rs.path_src_device) && path_stored(rs))
        reply_to = rs.path_hops[static_cast<std::size_t>(rs.path_starts[rs.path_starts.size() - 2])];
    if (!owner || gateway_unset(reply_to)) return true;
    RouteWalk back = walk_routes(topo, owner->dev, reply_to);
    if (!back.delivered) return false;
    // A router's own reply is not filtered by the interface it leaves by; a
    // host's reply enters its gateway first.
    if (!rs.path_host_dest.empty()) back.crossings.insert(back.crossings.begin(), Crossing{searched, true});
    else if (topo.device_type(owner->dev) == 1 && !back.crossings.empty()) back.crossings.erase(back.crossings.begin());

    const std::string source = rs.path_src_ip;
    rs.path_src_ip = dest;
    rs.judging_reply = true;
    bool passes = true;
    for (const Crossing& c : back.crossings)
        if (!(passes = acl_permits(sim, c.ip, reply_to, c.inbound ? AclDirection::inbound : AclDirection::outbound)))
            break;
    rs.judging_reply = false;
    rs.path_src_ip = source;
    return passes;
}

}  // namespace tw::sim
