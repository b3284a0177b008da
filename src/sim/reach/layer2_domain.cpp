#include "sim/reach/layer2_domain.h"

#include <deque>
#include <unordered_set>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/reach/station_reach.h"
#include "sim/reach/topology.h"
#include "sim/routing/static_routes.h"
#include "sim/switching/handlers.h"

namespace tw::sim {

namespace {

bool is_access_point(Sim& sim, const std::string& dev) { return core::device_category(sim, dev) == "AccessPoint"; }

// Switches and access points pass frames on; every other device ends them.
bool passes_frames(Sim& sim, const Topology& topo, const std::string& dev) {
    return topo.device_type(dev) == 2 || is_access_point(sim, dev);
}

// Where an address sits on the wire: the device that holds it, and the
// device its interface is cabled to (itself for a switch's management
// address or an access point's own address).
struct Attachment {
    std::string dev, cabled_to;
};

std::optional<Attachment> attachment_of(Sim& sim, const Topology& topo, const std::string& address) {
    if (const IfRow* r = topo.route.find(address)) {
        if (gateway_unset(r->nh_dev)) return std::nullopt;
        return Attachment{r->dev, r->nh_dev};
    }
    const auto own = endpoint_holding(sim, topo, address);
    if (!own) return std::nullopt;
    return Attachment{own->dev, own->dev};
}

}  // namespace

bool same_layer2_domain(Sim& sim, const Topology& topo, const std::string& a, const std::string& b) {
    const auto from = attachment_of(sim, topo, a);
    const auto to = attachment_of(sim, topo, b);
    if (!from || !to) return false;
    // A cable straight between the two interfaces, else a walk over the
    // switches and access points from one end's to the other's.
    const bool direct = from->cabled_to == to->dev && to->cabled_to == from->dev;
    bool joined = direct;
    std::unordered_set<std::string> seen{from->cabled_to};
    std::deque<std::string> queue;
    if (passes_frames(sim, topo, from->cabled_to)) queue.push_back(from->cabled_to);
    while (!joined && !queue.empty()) {
        const std::string at = queue.front();
        queue.pop_front();
        if (at == to->cabled_to) joined = true;
        for (const IfRow* r : topo.route.rows_of(at))
            if (!gateway_unset(r->nh_dev) && passes_frames(sim, topo, r->nh_dev) && seen.insert(r->nh_dev).second)
                queue.push_back(r->nh_dev);
    }
    // A straight cable has no switch port or VLAN that could part its ends.
    return joined && (direct || lan_leg_between(sim, a, b));
}

}  // namespace tw::sim
