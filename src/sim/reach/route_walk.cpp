#include "sim/reach/route_walk.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "sim/app/sim.h"
#include "sim/reach/topology.h"
#include "sim/routing/static_routes.h"
#include "sim/core/network_address.h"
#include "sim/security/handlers.h"

namespace tw::sim {

namespace {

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

// A row that carries one routing protocol's traffic to its far end: both ends
// run the protocol (same letter, same AS for EIGRP) and are up. Returns the
// far end's row, or null.
const IfRow* protocol_link(const Topology& topo, const View& view, const IfRow& r, const std::string& letter) {
    if (r.proto != letter || !r.up || gateway_unset(r.ip) || gateway_unset(r.nh_ip)) return nullptr;
    const IfRow* far = view.find(r.nh_ip);
    if (!far || far->proto != letter || !far->up) return nullptr;
    if (letter == "e" && topo.eigrp_asnum(r.dev) != topo.eigrp_asnum(far->dev)) return nullptr;
    return far;
}

// Whether the row runs the protocol, up, on the destination's network.
bool holds_network(const IfRow& r, const std::string& letter, const std::string& dest) {
    return r.proto == letter && r.up && !gateway_unset(r.ip) && same_network(dest, r.ip, r.mask);
}

// The protocol a router routes by in a view: that of its first up
// interface that runs one ("d" is not a routing protocol).
const std::string* protocol_letter(const View& view, std::string_view dev) {
    for (const IfRow* r : view.rows_of(dev))
        if (!r->proto.empty() && r->proto != "d" && r->up) return &r->proto;
    return nullptr;
}

// The first hop from one router: a breadth-first search from it over the
// protocol's links, in the order of each device's rows, to the first device
// found that runs the protocol on the destination's network (the router
// itself does not count). The hop is the link by which the search first
// reached the device on the way.
std::optional<Hop> searched_hop(const Topology& topo, const View& view, const std::string& dev,
                                const std::string& letter, const std::string& dest) {
    // The rows a device was first reached by: the one leaving dev, and the
    // one at its far end.
    using Via = std::pair<const IfRow*, const IfRow*>;
    std::unordered_map<std::string_view, Via> first;  // device -> how the search first reached it
    std::deque<std::string_view> queue{dev};
    first.emplace(dev, Via{});
    while (!queue.empty()) {
        const std::string_view at = queue.front();
        queue.pop_front();
        for (const IfRow* r : view.rows_of(at)) {
            if (at != dev && holds_network(*r, letter, dest)) {
                const auto [out, far] = first.at(at);
                return Hop{out->ip, out->nh_ip, far->dev};
            }
            const IfRow* far = protocol_link(topo, view, *r, letter);
            if (!far || first.count(far->dev)) continue;
            first.emplace(far->dev, at == dev ? Via{r, far} : first.at(at));
            queue.push_back(far->dev);
        }
    }
    return std::nullopt;
}

// The protocol hops of one walk. Its destination is fixed, so one pass
// backwards from the devices on the destination's network gives every
// device its distance from them, and each router on the walk then takes its
// first link, in row order, to a device one step nearer. That is the hop the
// search from the router finds, ties included: the search reaches the
// nearest such devices first, and among them first the one whose way from
// the router takes the earliest usable row at every step. A walk thus costs
// one pass over each view it uses instead of one search per router.
class ProtocolHops {
public:
    ProtocolHops(const Topology& topo, const std::string& dest) : topo_(topo), dest_(dest) {}

    // The first hop towards the destination over links that run one routing
    // protocol at both ends, to a router that runs it on the destination's
    // network: the routing view first, then OSPF's, then EIGRP's.
    std::optional<Hop> hop(const std::string& dev) {
        for (const View* view : {&topo_.route, &topo_.ospf, &topo_.eigrp}) {
            const std::string* letter = protocol_letter(*view, dev);
            if (!letter) continue;
            if (auto hop = hop_in(*view, dev, *letter)) return hop;
        }
        return std::nullopt;
    }

private:
    using Distances = std::unordered_map<std::string_view, int>;

    std::optional<Hop> hop_in(const View& view, const std::string& dev, const std::string& letter) {
        // A name typed in another case than the tables' is a device of its
        // own to the search, and a router on the destination's network
        // searches for another such device: the distances hold for neither.
        if (view.rows_of(dev).front()->dev != dev) return searched_hop(topo_, view, dev, letter, dest_);
        const Distances& distance = distances(view, letter);
        const auto here = distance.find(dev);
        if (here == distance.end()) return std::nullopt;
        if (here->second == 0) return searched_hop(topo_, view, dev, letter, dest_);
        for (const IfRow* r : view.rows_of(dev)) {
            const IfRow* far = protocol_link(topo_, view, *r, letter);
            if (!far) continue;
            if (const auto there = distance.find(far->dev); there != distance.end() && there->second == here->second - 1)
                return Hop{r->ip, r->nh_ip, far->dev};
        }
        return std::nullopt;
    }

    const Distances& distances(const View& view, const std::string& letter) {
        const auto key = std::make_pair(&view, letter);
        if (const auto it = passes_.find(key); it != passes_.end()) return it->second;
        Distances& distance = passes_[key];
        std::unordered_map<std::string_view, std::vector<std::string_view>> linked_to;  // device -> devices with a link to it
        std::deque<std::string_view> queue;
        for (const IfRow& r : view.rows()) {
            if (holds_network(r, letter, dest_) && distance.emplace(r.dev, 0).second) queue.push_back(r.dev);
            if (const IfRow* far = protocol_link(topo_, view, r, letter)) linked_to[far->dev].push_back(r.dev);
        }
        while (!queue.empty()) {
            const std::string_view at = queue.front();
            queue.pop_front();
            const int next = distance.at(at) + 1;
            for (const std::string_view from : linked_to[at])
                if (distance.emplace(from, next).second) queue.push_back(from);
        }
        return distance;
    }

    const Topology& topo_;
    const std::string& dest_;
    std::map<std::pair<const View*, std::string>, Distances> passes_;
};

std::optional<Hop> static_hop(const Topology& topo, const std::string& dev, const std::string& dest, bool defaults) {
    std::vector<std::pair<int, const StaticRoute*>> matching;  // prefix length, route
    for (const StaticRoute& s : topo.static_routes(dev)) {
        const int len = prefix_length(s.mask);
        if (len < 0 || (len == 0) != defaults) continue;
        if (len == 0 || same_network(dest, s.dest, s.mask)) matching.emplace_back(len, &s);
    }
    std::stable_sort(matching.begin(), matching.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& m : matching)
        if (auto hop = hop_to(topo, dev, m.second->next_hop)) return hop;
    return std::nullopt;
}

std::optional<Hop> route_of(const Topology& topo, ProtocolHops& protocols, const std::string& dev,
                            const std::string& dest) {
    if (auto hop = static_hop(topo, dev, dest, false)) return hop;
    if (auto hop = protocols.hop(dev)) return hop;
    if (auto hop = static_hop(topo, dev, dest, true)) return hop;
    if (const auto gw = topo.default_gateway(dev); gw && !gateway_unset(*gw)) return hop_to(topo, dev, *gw);
    return std::nullopt;
}

}  // namespace

RouteWalk walk_routes(const Topology& topo, const std::string& device, const std::string& dest) {
    RouteWalk walk;
    ProtocolHops protocols(topo, dest);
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
        const auto hop = route_of(topo, protocols, at, dest);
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
