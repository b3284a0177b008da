// NAT on the simulated path. Nothing is translated packet by packet: a
// search started for a host behind a NAT router leaves by the router's
// outside interfaces that carry the host's translated address; a hop into a
// translating router counts as arriving only where its outside mappings or
// outside interfaces say so; and a ping to an inside global address of the
// start router answers at once.
#include <algorithm>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/core/network_address.h"
#include "sim/routing/static_routes.h"
#include "sim/security/acl_match.h"
#include "sim/security/handlers.h"
#include "sim/security/nat_tables.h"
#include "sim/security/standard_list.h"

namespace tw::sim {

namespace {

bool unset(const std::string& ip) { return ip.empty() || ip == "UA"; }

// Two addresses are on one network when both masked texts are equal; an
// address or mask that is not dotted is on no network.
bool same_network(const std::string& a, const std::string& mask_a, const std::string& b, const std::string& mask_b) {
    const std::string na = network_address(a, mask_a);
    return !na.empty() && core::same_ignoring_case(na, network_address(b, mask_b));
}

struct NatInterface {
    std::string ip, mask, protocol;
    bool inside = false, outside = false;
};

std::vector<NatInterface> interfaces_of(Sim& sim, const std::string& device) {
    std::vector<NatInterface> out;
    auto st = sim.db.query("SELECT i.ip, i.mask, i.nw_protocol, i.nat_inside_int, i.nat_outside_int FROM " +
                               db::quote_ident(sim.tables.tbl_route_ip) + " i JOIN " +
                               db::quote_ident(sim.tables.tbl_rout_dev) +
                               " d ON d.dev_no = i.ref WHERE d.dev_name = ? ORDER BY i.rowid",
                           {device});
    while (st.next())
        out.push_back({st.text(0), st.text(1), st.text(2), db::truthy(st.value(3)), db::truthy(st.value(4))});
    return out;
}

const NatInterface* interface_with_ip(const std::vector<NatInterface>& ifs, const std::string& ip) {
    for (const auto& i : ifs)
        if (core::same_ignoring_case(i.ip, ip)) return &i;
    return nullptr;
}

// The host is behind an inside interface of the NAT device: some router
// interface serving it in eth_iplist is one of the device's inside ones.
bool behind_inside(Sim& sim, const std::vector<NatInterface>& nat_ifs, const std::string& host) {
    auto st = sim.db.query("SELECT master_ip FROM eth_iplist WHERE sub_ip = ? ORDER BY rowid", {host});
    while (st.next()) {
        const NatInterface* i = interface_with_ip(nat_ifs, st.text(0));
        if (i && i->inside) return true;
    }
    return false;
}

struct Pool {
    std::string first, last, mask, protocol;
};

// The device's first pool, with its addresses set, whose list permits the
// host: the list's first entry matching the host's address decides.
std::optional<Pool> pool_for(Sim& sim, std::int64_t device, const std::string& host) {
    auto st = sim.db.query("SELECT beg_in_global, end_in_global, subnet_mask, glob_port, accesslist_num FROM nat_pool"
                           " WHERE dev_ref = ? AND beg_in_global <> 'UA' ORDER BY rowid",
                           {device});
    while (st.next())
        if (standard_list_answer(sim, device, st.integer(4), host) == ListAnswer::permit)
            return Pool{st.text(0), st.text(1), st.text(2), st.text(3)};
    return std::nullopt;
}

// Whether an outside interface carries addresses of the pool: by the
// pool's protocol letter, or by one of the pool's addresses lying on the
// interface's network. The pool is not walked address by address.
bool pool_reaches(const Pool& pool, const NatInterface& o) {
    if (pool.protocol != "d" && o.protocol == pool.protocol) return true;
    const auto first = dotted_value(pool.first), last = dotted_value(pool.last), mask = dotted_value(pool.mask);
    const auto ip = dotted_value(o.ip), ip_mask = dotted_value(o.mask);
    if (!first || !last || !mask || !ip || !ip_mask) return false;
    return range_holds_network(*first, *last, *mask, *ip & *ip_mask);
}

struct Mapping {
    std::string local, global, protocol;
    std::int64_t list = -1;  // -1 for a static mapping
    bool inside = false;     // the outside pair is unset
};

// The device's mappings in the order they were added.
std::vector<Mapping> mappings_of(Sim& sim, const std::string& nat_device) {
    std::vector<Mapping> out;
    auto st = sim.db.query("SELECT n.inside_local, n.inside_global, n.in_gl_rprot, n.accesslist_num,"
                           " n.outside_local = 'UA' AND n.outside_global = 'UA' FROM " +
                               db::quote_ident(sim.tables.tbl_nat_inout) + " n JOIN " +
                               db::quote_ident(sim.tables.tbl_nat_dev) +
                               " d ON d.dev_no = n.ref WHERE d.dev_name = ? ORDER BY n.rowid",
                           {nat_device});
    while (st.next())
        out.push_back(
            {st.text(0), st.text(1), st.text(2), st.is_null(3) ? -1 : st.integer(3), db::truthy(st.value(4))});
    return out;
}

// The mapping that translates the host: its static mapping, else the first
// inside overload mapping whose list permits it.
const Mapping* mapping_for(Sim& sim, std::optional<std::int64_t> device, const std::vector<Mapping>& mappings,
                           const std::string& host) {
    for (const auto& m : mappings)
        if (m.list == -1 && core::same_ignoring_case(m.local, host)) return &m;
    if (!device) return nullptr;
    for (const auto& m : mappings)
        if (m.list != -1 && m.inside && standard_list_answer(sim, *device, m.list, host) == ListAnswer::permit)
            return &m;
    return nullptr;
}

// The hosts an inside interface of the device serves, each once, in the
// order they were recorded.
std::vector<std::string> inside_hosts(Sim& sim, const std::vector<NatInterface>& nat_ifs) {
    std::vector<std::string> out;
    for (const auto& i : nat_ifs) {
        if (!i.inside || unset(i.ip)) continue;
        auto st = sim.db.query("SELECT sub_ip FROM eth_iplist WHERE master_ip = ? ORDER BY rowid", {i.ip});
        while (st.next()) {
            const std::string host = st.text(0);
            const bool seen = std::any_of(out.begin(), out.end(),
                                          [&](const std::string& h) { return core::same_ignoring_case(h, host); });
            if (!unset(host) && !seen && !interface_with_ip(nat_ifs, host)) out.push_back(host);
        }
    }
    return out;
}

std::vector<std::string> host_addresses(Sim& sim) {
    std::vector<std::string> out;
    for (const auto& i : interfaces_of(sim, sim.interp.cur_device_name))
        if (!unset(i.ip)) out.push_back(i.ip);
    return out;
}

}  // namespace

bool is_nat_enabled(Sim& sim, const std::string& device) {
    // A ping typed at a router never starts from translated addresses.
    if (sim.interp.cur_device_type == 1) return false;
    return nat_status_of(sim, device).value_or(false);
}

std::vector<std::string> nat_translate_sources(Sim& sim, const std::string& nat_device) {
    std::vector<std::string> sources;
    const auto nat_ifs = interfaces_of(sim, nat_device);
    const auto hosts = host_addresses(sim);

    // Mappings first: the outside interfaces on the network of the host's
    // inside global address, or carrying its protocol letter.
    const auto device = find_dev_no(sim, nat_device);
    const auto mappings = mappings_of(sim, nat_device);
    for (const std::string& host : hosts) {
        const Mapping* m = mapping_for(sim, device, mappings, host);
        if (!m || !behind_inside(sim, nat_ifs, host)) continue;
        for (const auto& o : nat_ifs) {
            if (!o.outside || unset(o.ip)) continue;
            if (same_network(o.ip, o.mask, m->global, o.mask) || (m->protocol != "d" && o.protocol == m->protocol))
                sources.push_back(o.ip);
        }
    }
    if (!sources.empty()) return sources;

    // Else a pool whose list permits the host.
    if (!device) return sources;
    for (const std::string& host : hosts) {
        if (!behind_inside(sim, nat_ifs, host)) continue;
        const auto pool = pool_for(sim, *device, host);
        if (!pool) continue;
        for (const auto& o : nat_ifs)
            if (o.outside && !unset(o.ip) && pool_reaches(*pool, o)) sources.push_back(o.ip);
    }
    return sources;
}

std::vector<NatTranslation> nat_dynamic_translations(Sim& sim, const std::string& nat_device) {
    std::vector<NatTranslation> out;
    const auto device = find_dev_no(sim, nat_device);
    if (!device) return out;
    const auto nat_ifs = interfaces_of(sim, nat_device);
    const auto mappings = mappings_of(sim, nat_device);
    std::vector<std::pair<std::string, std::uint32_t>> handed_out;  // pool's first address, addresses given
    for (const std::string& host : inside_hosts(sim, nat_ifs)) {
        if (const Mapping* m = mapping_for(sim, device, mappings, host)) {
            if (m->list != -1 && !unset(m->global)) out.push_back({m->global, host});
            continue;
        }
        const auto pool = pool_for(sim, *device, host);
        if (!pool) continue;
        const auto first = dotted_value(pool->first), last = dotted_value(pool->last);
        if (!first || !last) continue;
        auto given = std::find_if(handed_out.begin(), handed_out.end(),
                                  [&](const auto& p) { return p.first == pool->first; });
        if (given == handed_out.end()) given = handed_out.insert(handed_out.end(), {pool->first, 0});
        if (*first + given->second > *last) continue;  // the pool is used up
        out.push_back({dotted_text(*first + given->second++), host});
    }
    return out;
}

std::optional<std::string> nat_inside_global(Sim& sim, const std::string& nat_device, const std::string& host) {
    const auto device = find_dev_no(sim, nat_device);
    if (!device || !nat_status_of(sim, nat_device).value_or(false) ||
        !behind_inside(sim, interfaces_of(sim, nat_device), host))
        return std::nullopt;
    const auto mappings = mappings_of(sim, nat_device);
    if (const Mapping* m = mapping_for(sim, device, mappings, host); m && m->list == -1 && m->inside && !unset(m->global))
        return m->global;
    for (const auto& t : nat_dynamic_translations(sim, nat_device))
        if (t.inside_local == host) return t.inside_global;
    return std::nullopt;
}

std::optional<NatPublished> nat_published(Sim& sim, const std::string& inside_global) {
    auto st = sim.db.query("SELECT d.dev_name, n.inside_local FROM " + db::quote_ident(sim.tables.tbl_nat_inout) +
                               " n JOIN " + db::quote_ident(sim.tables.tbl_nat_dev) +
                               " d ON d.dev_no = n.ref WHERE d.nat_status = 1 AND n.inside_global = ?"
                               " AND n.outside_local = 'UA' AND (n.accesslist_num IS NULL OR n.accesslist_num = -1)"
                               " ORDER BY n.rowid",
                           {inside_global});
    while (st.next()) {
        const auto nat_ifs = interfaces_of(sim, st.text(0));
        const std::string local = st.text(1);
        if (!behind_inside(sim, nat_ifs, local)) continue;
        for (const auto& o : nat_ifs)
            if (o.outside && !unset(o.ip) && same_network(o.ip, o.mask, inside_global, o.mask))
                return NatPublished{o.ip, local};
    }
    return std::nullopt;
}

bool is_nat_hop(Sim& sim, const NatSnapshot& nat, const std::string& device) {
    ReachState& rs = sim.reach;
    const auto status = nat.status_of(device);
    rs.nat_check_status1 = status.value_or(false);
    if (const auto from = nat.status_of(rs.path_cur_device)) rs.nat_check_status2 = *from;
    // Every mapping counts here: an unset outside address holds "UA".
    rs.nat_outside_found = !nat.has_outside_mapping(device);
    return status.value_or(false);
}

bool nat_outside_reach(Sim& sim, const std::string& hop_ip, const std::string& hop_mask, const std::string& target,
                       const std::string& nat_device) {
    const auto nat_ifs = interfaces_of(sim, nat_device);
    if (same_network(hop_ip, hop_mask, target, hop_mask)) {
        // The outside host behind a mapping to the target sits on a network
        // of one of the device's interfaces.
        auto m = sim.db.query("SELECT n.outside_local FROM " + db::quote_ident(sim.tables.tbl_nat_inout) + " n JOIN " +
                                  db::quote_ident(sim.tables.tbl_nat_dev) +
                                  " d ON d.dev_no = n.ref WHERE d.dev_name = ? AND n.outside_global = ?"
                                  " ORDER BY n.rowid",
                              {nat_device, target});
        while (m.next()) {
            const std::string local = m.text(0);
            if (local == "UA") continue;
            auto e = sim.db.query("SELECT master_ip FROM eth_iplist WHERE sub_ip = ? ORDER BY rowid", {local});
            while (e.next())
                if (interface_with_ip(nat_ifs, e.text(0))) return true;
        }
    }
    // The router answers for its own addresses, inside ones too: the
    // translations change what passes through it, not what it answers.
    return interface_with_ip(nat_ifs, target) != nullptr;
}

bool is_inside_global_target(Sim& sim) {
    return sim.db
        .scalar("SELECT 1 FROM " + db::quote_ident(sim.tables.tbl_nat_inout) + " n JOIN " +
                    db::quote_ident(sim.tables.tbl_nat_dev) +
                    " d ON d.dev_no = n.ref WHERE d.dev_name = ? AND d.nat_status = 1 AND n.inside_global = ? LIMIT 1",
                {sim.reach.path_cur_device, sim.interp.path_dest_ip})
        .has_value();
}

}  // namespace tw::sim
