#include "sim/reach/station_reach.h"

#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/device_lookup.h"
#include "sim/core/lan_lookups.h"
#include "sim/core/network_address.h"
#include "sim/hosts/access_point_settings.h"
#include "sim/hosts/handlers.h"
#include "sim/hosts/host_lookups.h"
#include "sim/reach/layer2_domain.h"
#include "sim/reach/route_walk.h"
#include "sim/reach/topology.h"
#include "sim/routing/static_routes.h"
#include "sim/security/handlers.h"
#include "sim/security/nat_tables.h"

namespace tw::sim {

namespace {

bool unset(const std::string& value) { return hosts::is_unset_address(value); }

// Whether the router gets a packet to the address: its routes hop by hop,
// the lists of every interface crossed, and the last leg on the link to the
// interface that holds the address. The interface a router's own packet
// leaves by does not filter it.
bool routed(Sim& sim, const Topology& topo, const std::string& router, const std::string& to, bool own_packet) {
    const RouteWalk walk = walk_routes(topo, router, to);
    if (!walk.delivered) return false;
    for (std::size_t i = own_packet ? 1 : 0; i < walk.crossings.size(); ++i) {
        const Crossing& c = walk.crossings[i];
        if (!acl_permits(sim, c.ip, to, c.inbound ? AclDirection::inbound : AclDirection::outbound)) return false;
    }
    const auto& cs = walk.crossings;
    if (cs.empty() || (cs.back().inbound && cs.back().ip != to)) return true;  // a router's own address
    const std::string& out = cs.back().inbound ? cs[cs.size() - 2].ip : cs.back().ip;
    return same_layer2_domain(sim, topo, out, to);
}

// The gateway that translates a station's packets toward the address: a
// router running NAT, when the address lies past the gateway's own LAN.
// Such a router lets a host's packets out only translated.
std::optional<Endpoint> translating_gateway(Sim& sim, const Topology& topo, const Endpoint& station,
                                            const std::string& toward) {
    if (station.router) return std::nullopt;
    auto gw = endpoint_holding(sim, topo, station.gateway);
    if (!gw || !gw->router || same_network(toward, gw->ip, gw->mask)) return std::nullopt;
    if (const IfRow* owner = topo.route.find(toward); owner && owner->dev == gw->dev) return std::nullopt;
    if (!nat_status_of(sim, gw->dev).value_or(false)) return std::nullopt;
    return gw;
}

// The reply to a station: to its own address, unless its gateway
// translates its packets; then to the translating router's interface on the
// network of the address it gave them (none given, none sent), and the
// router hands it back inside.
bool reply_comes_back(Sim& sim, const Topology& topo, const Endpoint& replier, const Endpoint& station,
                      bool published) {
    if (!station_replies(sim, topo, replier, station.ip, published)) return false;
    const auto gw = translating_gateway(sim, topo, station, replier.ip);
    if (!gw) return delivers(sim, topo, replier, station.ip, true);
    const auto translation = nat_host_translation(sim, gw->dev, station.ip);
    if (!translation) return false;
    for (const IfRow* r : topo.route.rows_of(gw->dev)) {
        if (!r->up || unset(r->ip) || !same_network(translation->inside_global, r->ip, r->mask)) continue;
        const Endpoint outside{gw->dev, r->ip, r->mask, "UA", true, true};
        return delivers(sim, topo, replier, r->ip, true) && delivers(sim, topo, outside, station.ip, true);
    }
    return false;
}

// The address a station's packets toward the address arrive from: its own,
// or the one its translating gateway gives them, which then keeps the
// conversation in its table. Empty when the gateway translates them but
// has no address for them.
std::string sent_from(Sim& sim, const Topology& topo, const Endpoint& station, const std::string& to) {
    const auto gw = translating_gateway(sim, topo, station, to);
    if (!gw) return station.ip;
    const auto translation = nat_host_translation(sim, gw->dev, station.ip);
    if (!translation) return {};
    record_nat_traffic(sim, gw->dev, station.ip, to, false);
    return translation->inside_global;
}

}  // namespace

std::optional<Endpoint> endpoint_holding(Sim& sim, const Topology& topo, const std::string& address) {
    if (unset(address)) return std::nullopt;
    if (const IfRow* r = topo.route.find(address)) {
        if (topo.device_type(r->dev) == 1) {
            if (!r->up) return std::nullopt;
            return Endpoint{r->dev, r->ip, r->mask, "UA", true};
        }
        if (unset(r->nh_dev) || !is_reachable_if_wireless(sim, address)) return std::nullopt;
        return Endpoint{r->dev, r->ip, r->mask, hosts::default_gateway_of(sim, r->dev)};
    }
    if (const std::string sw = column_holding(sim, "FastEthernet1_ip_address", address); !sw.empty())
        return Endpoint{sw, address, variable_of(sim, "FastEthernet1_dec_mask", sw), variable_of(sim, "default_gateway", sw)};
    const auto ap = hosts::access_point_with_local_address(sim, address);
    if (!ap || unset(ap->mask)) return std::nullopt;
    return Endpoint{ap->access_point, address, ap->mask, "UA"};
}

std::optional<Endpoint> station_endpoint(Sim& sim, const Topology& topo, const std::string& device) {
    if (topo.device_type(device) == 2) {
        const std::string own = switch_address(sim, device);
        return own.empty() ? std::nullopt : endpoint_holding(sim, topo, own);
    }
    for (const IfRow* r : topo.route.rows_of(device))
        if (auto e = endpoint_holding(sim, topo, r->ip)) return e;
    return std::nullopt;
}

bool delivers(Sim& sim, const Topology& topo, const Endpoint& from, std::string to, bool for_reply) {
    const auto holder = endpoint_holding(sim, topo, to);
    if (!holder) return false;
    if (holder->ip == from.ip) return true;
    ReachState& rs = sim.reach;
    const std::string source = rs.path_src_ip;
    rs.path_src_ip = from.ip;
    rs.judging_reply = for_reply;
    bool ok = false;
    if (from.router) {
        ok = routed(sim, topo, from.dev, to, !from.forwards);
    } else if (same_network(to, from.ip, from.mask)) {
        // A router takes the packet in by the interface holding the address.
        ok = same_layer2_domain(sim, topo, from.ip, to) &&
             (!holder->router || acl_permits(sim, to, to, AclDirection::inbound));
    } else {
        // Off the subnet, only by a gateway on the subnet that a router
        // holds and the station's frames get to.
        const auto gw = endpoint_holding(sim, topo, from.gateway);
        ok = gw && gw->router && same_network(gw->ip, from.ip, from.mask) &&
             same_layer2_domain(sim, topo, from.ip, gw->ip) && acl_permits(sim, gw->ip, to, AclDirection::inbound) &&
             routed(sim, topo, gw->dev, to, false);
    }
    rs.judging_reply = false;
    rs.path_src_ip = source;
    return ok;
}

bool station_replies(Sim& sim, const Topology& topo, const Endpoint& station, const std::string& to, bool published) {
    return published || !translating_gateway(sim, topo, station, to);
}

bool station_round_trip(Sim& sim, const Topology& topo, const Endpoint& from, const std::string& to) {
    if (const auto holder = endpoint_holding(sim, topo, to))
        return delivers(sim, topo, from, to) && !sent_from(sim, topo, from, to).empty() &&
               reply_comes_back(sim, topo, *holder, from, false);
    // A published address: the packet enters the translating router by its
    // outside interface, which hands it on to the inside host; the host's
    // reply leaves translated by the same router. A host behind that router
    // sends it out untranslated back: the router does not turn it around.
    const auto published = nat_published(sim, to);
    if (!published) return false;
    auto entry = endpoint_holding(sim, topo, published->entry);
    const auto inside = endpoint_holding(sim, topo, published->inside_local);
    if (entry) entry->forwards = true;
    const auto own_nat = translating_gateway(sim, topo, from, to);
    if (!entry || !inside || (own_nat && own_nat->dev == entry->dev) || !delivers(sim, topo, from, published->entry))
        return false;
    const std::string source = sent_from(sim, topo, from, to);
    if (source.empty() || !delivers(sim, topo, *entry, published->inside_local)) return false;
    record_nat_traffic(sim, entry->dev, published->inside_local, source, true);
    return reply_comes_back(sim, topo, *inside, from, true);
}

}  // namespace tw::sim
