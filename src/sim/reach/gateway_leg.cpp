// A chain of default gateways is followed device by device; the gateway
// addresses themselves are not added to the path. A gateway whose owner this
// leg has already visited is refused, so a cycle of default gateways ends.
#include "sim/reach/gateway_leg.h"

#include <algorithm>
#include <unordered_set>

#include "sim/app/sim.h"
#include "sim/reach/topology.h"

namespace tw::sim {

namespace {

// The area rule of the leg: a candidate whose far end is in the arrival area
// passes; otherwise both areas must reach the backbone, and the walk may
// enter a totally stubby area but not leave one. A missing area counts as
// the arrival area.
bool leg_area_ok(const SearchContext::Side& arrival, const IfRow& row) {
    if (!row.nxt_area || !arrival.num || *row.nxt_area == *arrival.num) return true;
    const auto ns = [](const std::string& t) { return t == "N" || t == "S"; };
    return arrival.backbone && row.nxt_backbone && ns(arrival.type) && (ns(row.nxt_area_type) || row.nxt_area_type == "T");
}

}  // namespace

void follow_gateway(SearchContext& ctx, const SearchContext::Gateway& gw, LegKind kind) {
    const Topology& topo = ctx.topo;
    const ReachState& rs = ctx.rs;
    const bool ospf = rs.path_route_kind == "o";
    std::string at_addr = gw.addr;
    std::string at_device = gw.owner;
    std::string previous = gw.leaving;
    std::unordered_set<std::string> owners{gw.leaving};
    SearchContext::Side arrival{std::int64_t{0}, "", false};
    for (;;) {
        if (at_addr == ctx.dest) {
            ctx.record();
            return;
        }
        if (ospf)
            if (const IfRow* a = topo.ospf.find(at_addr)) arrival = SearchContext::Side{a->area, a->area_type, a->backbone};
        const auto rows = topo.view_of_kind(ospf ? "o" : "r").rows_of(at_device);
        const std::string letter = ctx.kind_is_protocol() ? topo.protocol_of(rs.path_route_table, at_addr) : "";
        const auto protocol_ok = [&](const IfRow& r) {
            return !rs.path_route_kind.empty() && letter == rs.path_route_kind &&
                   topo.is_protocol_of_ip(rs.path_route_table, letter, r.ip);
        };
        const auto area_ok = [&](const IfRow& r) { return !ospf || leg_area_ok(arrival, r); };
        for (const IfRow* r : rows) {
            if (r->ip == ctx.dest && topo.is_int_up(r->ip) && area_ok(*r) &&
                (kind == LegKind::first_hop || protocol_ok(*r))) {
                ctx.record();
                return;
            }
        }
        std::vector<std::string> candidates;
        for (const IfRow* r : rows) {
            if (SearchContext::unset(r->ip) || SearchContext::unassigned(r->ip) || ctx.excluded(r->ip)) continue;
            if (protocol_ok(*r) && topo.is_int_up(r->ip) && area_ok(*r)) candidates.push_back(r->ip);
        }
        if (!candidates.empty()) {
            for (auto it = candidates.rbegin(); it != candidates.rend() && !ctx.done; ++it) ctx.walk_candidate(*it);
            return;
        }
        const auto next_gw = topo.default_gateway(at_device);
        if (!next_gw || *next_gw == "<>") return;
        const IfRow* owner = topo.route.find(*next_gw);
        const std::string next_owner = owner ? owner->dev : at_device;
        if (next_owner == previous || owners.count(next_owner) || ctx.excluded(*next_gw)) return;
        if (!ctx.usable_gateway(at_device, *next_gw, at_device)) return;
        owners.insert(at_device);
        previous = at_device;
        at_device = next_owner;
        at_addr = *next_gw;
    }
}

}  // namespace tw::sim
