// The search starts at each source interface of the start device in turn:
// the first hop to its far end, the arrival tests there, and then a depth-
// first walk over the outgoing interfaces of every device reached, taking the
// interface later in table order first. Where a device offers no usable
// interface the walk goes on through its default gateway (or, at the first
// device, its first static route). An address taken once is never taken again
// in the same call, so the walk ends on any lab.
//
// Every candidate interface is judged with its own verdicts (access lists,
// layer 2, EIGRP AS), never with those left by a candidate tried before it,
// and a dead end backs the path off to the device it was entered from.
#include "sim/reach/path_finder.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "sim/app/sim.h"
#include "sim/reach/gateway_leg.h"
#include "sim/core/lan_lookups.h"
#include "sim/switching/handlers.h"
#include "sim/reach/search_runs.h"
#include "sim/reach/path_store.h"
#include "sim/reach/route_walk.h"
#include "sim/reach/search_context.h"
#include "sim/reach/topology.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

SearchContext::SearchContext(Sim& s, const Topology& t) : sim(s), rs(s.reach), topo(t), dest(s.interp.path_dest_ip) {}

bool SearchContext::visited(const std::string& ip) const { return visited_.count(ip) > 0; }
void SearchContext::visit(const std::string& ip) { visited_.insert(ip); }

bool SearchContext::in_list(const std::vector<std::string>& list, const std::string& ip) {
    return std::find(list.begin(), list.end(), ip) != list.end();
}

bool SearchContext::excluded(const std::string& ip) const { return ip == rs.path_hop_text2 || ip == rs.path_hop_text3; }

bool SearchContext::kind_is_protocol() const {
    const std::string& k = rs.path_route_kind;
    return k == "r" || k == "o" || k == "e";
}

bool SearchContext::kind_has_areas() const { return rs.path_route_kind != "r" && rs.path_route_kind != "e"; }

bool SearchContext::unset(const std::string& ip) { return ip.empty() || ip == "UA"; }

bool SearchContext::unassigned(const std::string& ip) {
    std::string lower = ip;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "unassigned";
}

std::int64_t SearchContext::asnum(const std::string& dev) const {
    return rs.path_route_kind == "e" ? topo.eigrp_asnum(dev) : 0;
}

bool SearchContext::acl_all(const std::string& ip, AclDirection d) const {
    return acl_permits(sim, ip, rs.path_host_dest.empty() ? dest : rs.path_host_dest, d);
}

bool SearchContext::nat_arrival(const std::string& ip, const std::string& mask, const std::string& dev) const {
    bool nat_ok = true;
    if (is_nat_hop(sim, topo.nat, dev)) nat_ok = !unset(ip) && nat_outside_reach(sim, ip, mask, dest, dev);
    return (nat_ok && rs.nat_check_status1) ||
           (ip == dest && ((!rs.nat_check_status1 && !rs.nat_check_status2) || rs.nat_outside_found));
}

// Layer 2 of a hop inside the walk: a frame-relay serial interface needs its
// frame-relay layer 2 up, an ISDN BRI interface its ISDN layer 2.
bool SearchContext::walk_l2_ok(const IfRow& row) const {
    if (row.int_name.find("Serial") != std::string::npos) {
        const auto encap = topo.encapsulation(row.dev, row.int_name);
        return !(encap && encap->first == "framerelay") || row.l2_frame;
    }
    if (row.int_name.find("IsdnBri") != std::string::npos) return row.l2_isdn;
    return true;
}

// The first hop also compares the frame-relay encapsulation and LMI type
// with those of the interface that owns the destination.
bool SearchContext::first_hop_l2_ok(const IfRow& row) const {
    if (row.int_name.find("Serial") != std::string::npos) {
        const auto encap = topo.encapsulation(row.dev, row.int_name);
        if (!encap) return true;
        std::pair<std::string, std::string> far{"", ""};
        if (const IfRow* d = topo.route.find(dest))
            far = topo.encapsulation(d->dev, d->int_name).value_or(far);
        const bool here = encap->first == "framerelay";
        const bool there = far.first == "framerelay";
        if (here && there) return row.l2_frame && encap->second == far.second;
        return here == there;
    }
    if (row.int_name.find("IsdnBri") != std::string::npos) return row.l2_isdn;
    return true;
}

bool SearchContext::area_rule(const Side& from, const Side& to, bool virtual_link) {
    if (to.num == from.num) return true;
    const auto ns = [](const std::string& t) { return t == "N" || t == "S"; };
    const bool both = from.backbone && to.backbone;
    if (ns(to.type) && ns(from.type) && both) return true;
    if (ns(from.type) && to.type == "T" && both) return true;
    return (!from.backbone || !to.backbone) && virtual_link;
}

bool SearchContext::record() {
    if (!host_leg_permits(sim, dest)) return false;
    done = true;
    return record_path(rs, dest, path);
}

std::optional<SearchContext::Gateway> SearchContext::usable_gateway(const std::string& dev, const std::string& addr,
                                                                    const std::string& leaving) const {
    if (unassigned(addr) || visited(addr)) return std::nullopt;
    if (in_list(device_ips, addr) || in_list(rs.path_own_ips, addr)) return std::nullopt;
    if (!topo.is_int_up(addr)) return std::nullopt;
    const IfRow* owner = topo.route.find(addr);
    if (!owner || owner->dev == hop_from_device) return std::nullopt;
    for (const IfRow* r : topo.route.rows_of(dev)) {
        if (r->nh_ip != addr || r->nh_ip == "UA") continue;
        if (!topo.is_next_hop_in_subnet(addr)) return std::nullopt;
        return Gateway{addr, owner->dev, leaving};
    }
    return std::nullopt;
}

std::optional<SearchContext::Gateway> SearchContext::default_gateway_of(const std::string& dev) const {
    const auto gw = topo.default_gateway(dev);
    if (!gw) return std::nullopt;
    return usable_gateway(dev, *gw, dev);
}

// The first static route that covers the destination, else the default
// route (0.0.0.0 0.0.0.0), whose next hop is usable.
std::optional<SearchContext::Gateway> SearchContext::static_route_of(const std::string& dev) const {
    for (const bool last_resort : {false, true}) {
        for (const StaticRoute& sr : topo.static_routes(dev)) {
            if (sr.next_hop == "UA" || sr.next_hop == "ua") continue;
            const bool is_default = sr.dest == "0.0.0.0" && sr.mask == "0.0.0.0";
            if (is_default != last_resort) continue;
            if (!is_default && !static_route_match(dest, sr.dest, sr.mask, rs.path_nexthop_mask)) continue;
            if (auto gw = usable_gateway(dev, sr.next_hop, dev)) return gw;
        }
    }
    return std::nullopt;
}

// The rows of the device reached through `arrival_ip` that are worth trying
// next, in table order (the walk tries the last first).
std::vector<std::string> SearchContext::candidates_of(const std::vector<const IfRow*>& rows, const Arrival& a) const {
    std::vector<std::string> out;
    for (const IfRow* r : rows) {
        if ((r->ip == a.ip && !a.entered) || unset(r->ip) || unassigned(r->ip) || excluded(r->ip) || visited(r->ip)) continue;
        const bool proto_ok = !rs.path_route_kind.empty() && rs.path_route_kind == a.proto &&
                              topo.is_protocol_of_ip(rs.path_route_table, a.proto, r->ip);
        if (!proto_ok || !topo.is_int_up(r->ip)) continue;
        if (rs.path_route_kind == "o" && !area_rule(a.side, side_of(*r), r->virtual_link)) continue;
        if (!a.acl_in) continue;
        out.push_back(r->ip);
    }
    return out;
}

SearchContext::Side SearchContext::side_of(const IfRow& r) { return Side{r.area, r.area_type, r.backbone}; }

// The device reached: arrival at one of its interfaces, else its candidates,
// else the far end itself, else its default gateway.
void SearchContext::evaluate_device(const Arrival& a, bool first_hop) {
    const auto rows = topo.view_of_kind(rs.path_route_kind).rows_of(a.dev);
    if (first_hop && a.acl_in && nat_arrival(a.ip, a.mask, a.dev)) {
        record();
        return;
    }
    for (const IfRow* r : rows) {
        if (first_hop && r->ip == a.ip) continue;
        bool proto_ok = false;
        if (!unset(r->ip)) {
            if (first_hop && (rs.path_route_kind == "dr" || rs.path_route_kind == "sr")) proto_ok = true;
            else proto_ok = !rs.path_route_kind.empty() && rs.path_route_kind == a.proto &&
                            topo.is_protocol_of_ip(rs.path_route_table, a.proto, r->ip);
        }
        const bool up = !unset(r->ip) && topo.is_int_up(r->ip);
        const bool ospf = rs.path_route_kind == "o";
        const bool area_ok = !ospf || area_rule(a.side, side_of(*r), r->virtual_link);
        bool arrives;
        if (first_hop) {
            arrives = proto_ok && up && area_ok && a.acl_in;
        } else {
            const bool same_area = !ospf || a.side.num == r->area;
            arrives = proto_ok && up && a.l2_ok && ((same_area && r->ip == a.ip) || (area_ok && r->ip != a.ip)) &&
                      a.acl_in;
        }
        if (arrives && nat_arrival(r->ip, r->mask, r->dev)) {
            record();
            return;
        }
    }
    const auto candidates = candidates_of(rows, a);
    if (!candidates.empty()) {
        for (auto it = candidates.rbegin(); it != candidates.rend() && !done; ++it) walk_candidate(*it);
        return;
    }
    if (!first_hop && a.l2_ok && a.acl_in && topo.is_int_up(a.ip) && nat_arrival(a.ip, a.mask, a.dev)) {
        record();
        return;
    }
    std::optional<Gateway> gw = default_gateway_of(a.dev);
    if (!gw && first_hop) gw = static_route_of(a.dev);
    if (gw) follow_gateway(*this, *gw, first_hop ? LegKind::first_hop : LegKind::backtrack);
}

// Leaves the current device through a candidate interface and, when the hop
// is usable, evaluates the device at its far end.
void SearchContext::walk_candidate(const std::string& c) {
    if (visited(c)) return;
    visit(c);
    const std::size_t mark = path.size();
    path.push_back(c);
    const IfRow* row = topo.view_of_kind(rs.path_route_kind).find(c);
    if (row && walk_l2_ok(*row) && acl_all(c, AclDirection::outbound)) {
        const std::string& nh = row->nh_ip;
        const bool nh_set = !unset(nh) && nh != "NA";
        const std::string proto = nh_set && kind_is_protocol() ? topo.protocol_of(rs.path_route_table, nh) : "";
        const bool advance = nh_set && !excluded(nh) && topo.is_int_up(nh) && topo.is_next_hop_in_subnet(c) &&
                             !in_list(device_ips, nh) && !in_list(rs.path_own_ips, nh) &&
                             asnum(row->dev) == asnum(row->nh_dev) &&
                             (!kind_has_areas() || row->area == row->nxt_area);
        if (advance) {
            visit(nh);
            path.push_back(nh);
            Arrival a;
            a.ip = nh;
            a.dev = row->nh_dev;
            a.mask = row->nh_mask;
            a.proto = proto;
            a.side = Side{row->nxt_area, row->nxt_area_type, row->nxt_backbone};
            const IfRow* far = topo.route.find(nh);
            a.l2_ok = !far || walk_l2_ok(*far);
            a.acl_in = acl_all(nh, AclDirection::inbound);
            evaluate_device(a, false);
        }
    }
    if (!done) path.resize(mark);
}

// The route kind of the search, chosen at its first source interface that
// gives one: the interface's protocol, else the device's default gateway,
// else its static routes, else EIGRP.
void SearchContext::choose_kind(const std::string& source_ip) {
    if (const IfRow* r = topo.route.find(source_ip); r && r->proto != "d") {
        rs.path_route_kind = r->proto;
        rs.path_route_table = topo.route_table;
    } else if (const IfRow* o = topo.ospf.find(source_ip); o && o->proto != "d") {
        rs.path_route_kind = o->proto;
        rs.path_route_table = topo.ospf_table;
    } else if (!has_default_gateway(sim, sim.interp.cur_device_name).empty()) {
        rs.path_route_kind = "dr";
    } else if (!has_static_routes(sim, sim.interp.cur_device_name).empty()) {
        rs.path_route_kind = "sr";
    } else if (const IfRow* e = topo.eigrp.find(source_ip); e && e->proto != "d") {
        rs.path_route_kind = e->proto;
        rs.path_route_table = topo.eigrp_table;
    }
}

void SearchContext::first_hop(const std::string& s) {
    const bool router_console = sim.interp.cur_device_type == 1;
    if (router_console) rs.path_src_ip = s;
    if (rs.path_route_kind.empty()) choose_kind(s);
    // A switch's or host's packets enter the start router by the interface
    // that serves them, whichever interface the path then leaves by.
    bool acl_in = router_console || acl_all(console_entry.empty() ? s : console_entry, AclDirection::inbound);
    const IfRow* kind_row = topo.view_of_kind(rs.path_route_kind).find(s);
    const IfRow* row = topo.route.find(s);
    if (!row || visited(s) || (kind_row && !first_hop_l2_ok(*kind_row)) || !acl_in) return;

    Arrival a;
    if (router_console) {
        a.dev = row->nh_dev;
        a.ip = row->nh_ip;
        a.mask = row->nh_mask;
        acl_in = acl_all(a.ip, AclDirection::inbound);
    } else {
        // A switch or host enters the start router through this interface;
        // every interface of the router, this one included, may lead on, and
        // the path begins with the interface the packet leaves by.
        a.dev = row->dev;
        a.ip = s;
        a.mask = row->mask;
        a.entered = true;
    }
    hop_from_device = row->dev;
    rs.path_nexthop_ip = a.ip;
    rs.path_nexthop_mask = a.mask;
    const bool nh_set = !unset(a.ip) && a.ip != "NA";
    if (!nh_set || excluded(a.ip) || !topo.is_int_up(a.ip)) return;
    a.proto = kind_is_protocol() ? topo.protocol_of(rs.path_route_table, a.ip) : "";
    if (router_console && (!topo.is_next_hop_in_subnet(a.ip) || in_list(rs.path_own_ips, a.ip) ||
                           in_list(device_ips, a.ip)))
        return;
    if (asnum(row->dev) != asnum(a.dev)) return;
    if (kind_has_areas() && kind_row && kind_row->area != kind_row->nxt_area) return;

    if (!a.entered) {
        visit(s);
        visit(a.ip);
        path = {s, a.ip};
    }
    if (kind_row) a.side = Side{kind_row->nxt_area, kind_row->nxt_area_type, kind_row->nxt_backbone};
    a.acl_in = acl_in;
    evaluate_device(a, true);
}

void SearchContext::run() {
    rs.nat_outside_found = false;
    if (sim.interp.cur_device_type != 1) console_entry = serving_interface(sim, rs.path_cur_device);
    for (const IfRow* r : topo.route.rows_of(rs.path_cur_device))
        if (!unset(r->ip)) device_ips.push_back(r->ip);

    std::string resumed_proto;
    const bool resumed = !rs.path_hop_text2.empty();
    if (resumed && kind_is_protocol()) resumed_proto = topo.protocol_of(rs.path_route_table, rs.path_nexthop_ip);

    std::vector<std::string> sources;
    if (is_nat_enabled(sim, rs.path_cur_device)) {
        // A host behind a translating router leaves by the outside
        // interfaces that carry its translated address, or not at all.
        sources = nat_translate_sources(sim, rs.path_cur_device);
    } else {
        for (const IfRow* r : topo.route.rows_of(rs.path_cur_device)) {
            if (unset(r->ip) || excluded(r->ip) || !r->up) continue;
            if (resumed && (rs.path_route_kind.empty() || rs.path_route_kind != resumed_proto ||
                            !topo.is_protocol_of_ip(rs.path_route_table, resumed_proto, r->ip)))
                continue;
            if (rs.path_cur_device == rs.path_src_device && in_list(rs.path_hops, r->ip)) continue;
            sources.push_back(r->ip);
        }
    }
    for (const std::string& s : sources) {
        first_hop(s);
        if (done) return;
    }
}

void find_paths(Sim& sim, const Topology& topo) {
    SearchContext ctx(sim, topo);
    ctx.run();
    // The search follows one protocol's interfaces; a router forwards by its
    // whole routing table (connected networks whatever runs on them,
    // redistributed routes), which the walk follows.
    if (!ctx.done) record_walked_path(sim, topo);
}

}  // namespace tw::sim
