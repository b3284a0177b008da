/*
 * Resolves each address to an attachment, a device and a cable, then asks the routing topology
 * whether frames cross between the two.
 */
#include "sim/reach/layer2_domain.h"

#include "sim/app/sim.h"
#include "sim/reach/station_reach.h"
#include "sim/reach/topology.h"
#include "sim/routing/layer2_segment.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

std::optional<Attachment> attachment_of(Sim& sim, const Topology& topo, const std::string& address) {
    if (const IfRow* r = topo.route.find(address)) {
        const std::string& cable = cable_of(topo.route, *r);
        // An unset cable ends the lookup; the endpoints are not tried.
        if (gateway_unset(cable)) return std::nullopt;
        return Attachment{r->dev, cable};
    }
    const auto own = endpoint_holding(sim, topo, address);
    if (!own) return std::nullopt;
    // For an endpoint the device name fills the cable field too.
    return Attachment{own->dev, own->dev};
}

}  // namespace

bool same_layer2_domain(Sim& sim, const Topology& topo, const std::string& a, const std::string& b) {
    const auto from = attachment_of(sim, topo, a);
    const auto to = attachment_of(sim, topo, b);
    // An address without an attachment gives false before either optional is dereferenced.
    return from && to && topo.routing.frames_cross(*from, *to, a, b);
}

}  // namespace tw::sim
