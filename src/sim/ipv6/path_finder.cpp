#include "sim/ipv6/path_finder.h"

#include <unordered_set>
#include <vector>

#include "sim/app/reach_state.h"
#include "sim/core/numbers.h"
#include "sim/ipv6/ipv6_lab.h"
#include "sim/ipv6/routes.h"
#include "sim/reach/path_store.h"

namespace tw::sim::ipv6 {

namespace {

// The hops from the router to the one that holds the address; nullopt when
// a router on the way has no route, or the routes lead round in a loop.
std::optional<std::vector<Hop>> walk(const Ipv6Lab& lab, const std::string& origin, const std::string& from,
                                     const std::string& address) {
    const Routes routes(lab, origin, address);
    std::unordered_set<std::string> passed{core::lower_ascii(from)};
    std::vector<Hop> hops;
    for (std::string at = from;;) {
        const auto hop = routes.next_hop(at);
        if (!hop) return std::nullopt;
        hops.push_back(*hop);
        at = hop->arrival->dev;
        if (routes.owns(at)) return hops;
        if (!passed.insert(core::lower_ascii(at)).second) return std::nullopt;
    }
}

}  // namespace

bool find_ipv6_path(ReachState& rs, const Ipv6Lab& lab, const std::string& dest) {
    const std::string& origin = rs.path_cur_device;
    const auto there = walk(lab, origin, origin, dest);
    if (!there) return false;
    // The reply answers the address the packet left by.
    const std::string& source = there->front().exit->address;
    if (!walk(lab, origin, there->back().arrival->dev, source)) return false;
    std::vector<std::string> path{source};
    for (const Hop& h : *there) {
        if (&h != &there->front()) path.push_back(h.exit->address);
        path.push_back(h.arrival->address);
    }
    rs.path_seg_hi = rs.path_seg_lo = 0;
    record_path(rs, dest, path);
    return true;
}

}  // namespace tw::sim::ipv6
