#include "sim/reach/route_walk.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "sim/app/sim.h"
#include "sim/reach/topology.h"
#include "sim/routing/static_routes.h"
#include "sim/core/network_address.h"
#include "sim/security/handlers.h"

namespace tw::sim {

namespace {

// Compares the octets without writing the network addresses out: the walk
// asks this of every interface it passes.
bool same_network(const std::string& a, const std::string& b, const std::string& mask) {
    const auto m = parse_dotted(mask);
    if (!m) return false;
    const auto x = parse_dotted(a), y = parse_dotted(b);
    if (!x || !y) return false;
    for (int i = 0; i < 4; ++i)
        if (((*x)[i] & (*m)[i]) != ((*y)[i] & (*m)[i])) return false;
    return true;
}

int prefix_length(const std::string& mask) {
    const auto octets = parse_dotted(mask);
    if (!octets) return -1;
    int bits = 0;
    for (int o : *octets) bits += static_cast<int>(std::bitset<8>(static_cast<unsigned>(o)).count());
    return bits;
}

// The next step of a walk: the interface the router leaves by and the
// address (and device) it hands the packet to.
struct Hop {
    std::string out_ip, next_ip, next_dev;
};

// The router's up interface whose network holds the address.
const IfRow* connected_row(const Topology& topo, const std::string& dev, const std::string& ip) {
    for (const IfRow* r : topo.route.rows_of(dev))
        if (r->up && !gateway_unset(r->ip) && same_network(ip, r->ip, r->mask)) return r;
    return nullptr;
}

// A next hop is usable when it lies on a connected network of the router
// and an up interface of another device holds it.
std::optional<Hop> hop_to(const Topology& topo, const std::string& dev, const std::string& next_ip) {
    const IfRow* out = connected_row(topo, dev, next_ip);
    const IfRow* owner = topo.route.find(next_ip);
    if (!out || !owner || !owner->up || owner->dev == dev) return std::nullopt;
    return Hop{out->ip, next_ip, owner->dev};
}

// The first hop towards the destination over links that run one routing
// protocol at both ends, to a router that runs it on the destination's
// network: a breadth-first search of each protocol's view in turn. Every
// router on a walk searches afresh, so the search keeps to the rows and
// names of the view and copies no text.
std::optional<Hop> protocol_hop(const Topology& topo, const std::string& dev, const std::string& dest) {
    // The rows a device was first reached by: the one leaving dev, and the
    // one at its far end.
    using Via = std::pair<const IfRow*, const IfRow*>;
    const View* views[] = {&topo.route, &topo.ospf, &topo.eigrp};
    for (const View* view : views) {
        for (const IfRow* start : view->rows_of(dev)) {
            const std::string& letter = start->proto;
            if (letter.empty() || letter == "d" || !start->up) continue;
            std::unordered_map<std::string_view, Via> first;  // device -> how the search first reached it
            std::deque<std::string_view> queue{dev};
            first.emplace(dev, Via{});
            while (!queue.empty()) {
                const std::string_view at = queue.front();
                queue.pop_front();
                for (const IfRow* r : view->rows_of(at)) {
                    if (r->proto != letter || !r->up || gateway_unset(r->ip)) continue;
                    if (at != dev && same_network(dest, r->ip, r->mask)) {
                        const auto [out, far] = first.at(at);
                        return Hop{out->ip, out->nh_ip, far->dev};
                    }
                    if (gateway_unset(r->nh_ip)) continue;
                    const IfRow* far = view->find(r->nh_ip);
                    if (!far || far->proto != letter || !far->up || first.count(far->dev)) continue;
                    if (letter == "e" && topo.eigrp_asnum(at) != topo.eigrp_asnum(far->dev)) continue;
                    first.emplace(far->dev, at == dev ? Via{r, far} : first.at(at));
                    queue.push_back(far->dev);
                }
            }
            break;  // one search per view covers every interface of that protocol
        }
    }
    return std::nullopt;
}

std::optional<Hop> static_hop(const Topology& topo, const std::string& dev, const std::string& dest, bool defaults) {
    std::vector<const StaticRoute*> matching;
    for (const StaticRoute& s : topo.static_routes(dev)) {
        const int len = prefix_length(s.mask);
        if (len < 0 || (len == 0) != defaults) continue;
        if (len == 0 || same_network(dest, s.dest, s.mask)) matching.push_back(&s);
    }
    std::stable_sort(matching.begin(), matching.end(), [](const StaticRoute* a, const StaticRoute* b) {
        return prefix_length(a->mask) > prefix_length(b->mask);
    });
    for (const StaticRoute* s : matching)
        if (auto hop = hop_to(topo, dev, s->next_hop)) return hop;
    return std::nullopt;
}

std::optional<Hop> route_of(const Topology& topo, const std::string& dev, const std::string& dest) {
    if (auto hop = static_hop(topo, dev, dest, false)) return hop;
    if (auto hop = protocol_hop(topo, dev, dest)) return hop;
    if (auto hop = static_hop(topo, dev, dest, true)) return hop;
    if (const auto gw = topo.default_gateway(dev); gw && !gateway_unset(*gw)) return hop_to(topo, dev, *gw);
    return std::nullopt;
}

}  // namespace

RouteWalk walk_routes(const Topology& topo, const std::string& device, const std::string& dest) {
    RouteWalk walk;
    std::unordered_set<std::string> seen;
    std::string at = device;
    while (seen.insert(at).second) {
        for (const IfRow* r : topo.route.rows_of(at))
            if (r->ip == dest && r->up) return walk.delivered = true, walk;
        if (const IfRow* lan = connected_row(topo, at, dest)) {
            walk.crossings.push_back({lan->ip, false});
            if (const IfRow* owner = topo.route.find(dest); owner && owner->dev != at)
                walk.crossings.push_back({dest, true});
            walk.delivered = true;
            return walk;
        }
        const auto hop = route_of(topo, at, dest);
        if (!hop) return walk;
        walk.crossings.push_back({hop->out_ip, false});
        walk.crossings.push_back({hop->next_ip, true});
        at = hop->next_dev;
    }
    return walk;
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
    if (!rs.path_host_dest.empty()) back.crossings.insert(back.crossings.begin(), Crossing{searched, true});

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
