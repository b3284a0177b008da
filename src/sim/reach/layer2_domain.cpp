#include "sim/reach/layer2_domain.h"

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/reach/station_reach.h"
#include "sim/reach/topology.h"
#include "sim/routing/layer2_segment.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

// The cable a row's frames take: its own, or for a sub-interface without
// one (a frame-relay sub-interface) its port's, whose link carries its
// DLCI.
const std::string& cable_of(const Topology& topo, const IfRow& row) {
    const std::string_view port = std::string_view(row.int_name).substr(0, row.int_name.find('.'));
    if (!gateway_unset(row.nh_dev) || port.size() == row.int_name.size()) return row.nh_dev;
    for (const IfRow* r : topo.route.rows_of(row.dev))
        if (core::same_ignoring_case(r->int_name, port)) return r->nh_dev;
    return row.nh_dev;
}

std::optional<Attachment> attachment_of(Sim& sim, const Topology& topo, const std::string& address) {
    if (const IfRow* r = topo.route.find(address)) {
        const std::string& cable = cable_of(topo, *r);
        if (gateway_unset(cable)) return std::nullopt;
        return Attachment{r->dev, cable};
    }
    const auto own = endpoint_holding(sim, topo, address);
    if (!own) return std::nullopt;
    return Attachment{own->dev, own->dev};
}

}  // namespace

bool same_layer2_domain(Sim& sim, const Topology& topo, const std::string& a, const std::string& b) {
    const auto from = attachment_of(sim, topo, a);
    const auto to = attachment_of(sim, topo, b);
    return from && to && topo.routing.frames_cross(*from, *to, a, b);
}

}  // namespace tw::sim
