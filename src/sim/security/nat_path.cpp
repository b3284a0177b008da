// NAT on the simulated path. Nothing is translated packet by packet: a
// search started for a host behind a NAT router leaves by the router's
// outside interfaces that carry the host's translated address; a host's
// packets leave a translating router with the inside global address its
// mapping, list or pool gives them; and a router that publishes an inside
// global address hands a packet for it on to the inside host.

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
    std::string name, first, last, mask, protocol;
    bool overload = false;
};

// The device's first pool, with its addresses set, whose list permits the
// host: the list's first entry matching the host's address decides.
std::optional<Pool> pool_for(Sim& sim, std::int64_t device, const std::string& host) {
    auto st = sim.db.query("SELECT pool_name, beg_in_global, end_in_global, subnet_mask, glob_port, accesslist_num,"
                           " overload FROM nat_pool WHERE dev_ref = ? AND beg_in_global <> 'UA' ORDER BY rowid",
                           {device});
    while (st.next())
        if (standard_list_answer(sim, device, st.integer(5), host) == ListAnswer::permit)
            return Pool{st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), db::truthy(st.value(6))};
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
    const auto mappings = nat_mappings_of(sim, nat_device);
    for (const std::string& host : hosts) {
        const NatMapping* m = nat_mapping_for(sim, device, mappings, host);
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

std::optional<NatHostTranslation> nat_host_translation(Sim& sim, const std::string& nat_device,
                                                      const std::string& host) {
    const auto device = find_dev_no(sim, nat_device);
    if (!device || !nat_status_of(sim, nat_device).value_or(false) ||
        !behind_inside(sim, interfaces_of(sim, nat_device), host))
        return std::nullopt;
    const auto mappings = nat_mappings_of(sim, nat_device);
    if (const NatMapping* m = nat_mapping_for(sim, device, mappings, host)) {
        if (unset(m->global)) return std::nullopt;
        return NatHostTranslation{m->global, m->list != -1};
    }
    const auto pool = pool_for(sim, *device, host);
    if (!pool) return std::nullopt;
    const auto first = dotted_value(pool->first), last = dotted_value(pool->last);
    if (!first || !last || *first > *last) return std::nullopt;
    if (pool->overload) return NatHostTranslation{pool->first, true};
    // One address a host, handed out in the order the hosts' traffic began;
    // a host yet to send takes the next address left, if any.
    std::uint32_t taken = 0;
    for (const std::string& other : hosts_with_nat_traffic(sim, *device)) {
        if (other == host) break;
        if (nat_mapping_for(sim, device, mappings, other)) continue;
        const auto other_pool = pool_for(sim, *device, other);
        if (other_pool && other_pool->name == pool->name) ++taken;
    }
    if (taken > *last - *first) return std::nullopt;  // the pool is used up
    return NatHostTranslation{dotted_text(*first + taken), false};
}

std::optional<NatPublished> nat_published(Sim& sim, const std::string& inside_global) {
    // An outside mapping publishes its local host the same way under its
    // global address.
    auto st = sim.db.query("SELECT d.dev_name, CASE WHEN n.outside_local = 'UA' THEN n.inside_local"
                           " ELSE n.outside_local END FROM " + db::quote_ident(sim.tables.tbl_nat_inout) +
                               " n JOIN " + db::quote_ident(sim.tables.tbl_nat_dev) +
                               " d ON d.dev_no = n.ref WHERE d.nat_status = 1"
                               " AND ((n.inside_global = ?1 AND n.outside_local = 'UA')"
                               " OR (n.outside_global = ?1 AND n.inside_local = 'UA'))"
                               " AND (n.accesslist_num IS NULL OR n.accesslist_num = -1)"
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

bool is_inside_global_target(Sim& sim) {
    return sim.db
        .scalar("SELECT 1 FROM " + db::quote_ident(sim.tables.tbl_nat_inout) + " n JOIN " +
                    db::quote_ident(sim.tables.tbl_nat_dev) +
                    " d ON d.dev_no = n.ref WHERE d.dev_name = ? AND d.nat_status = 1 AND n.inside_global = ? LIMIT 1",
                {sim.reach.path_cur_device, sim.interp.path_dest_ip})
        .has_value();
}

}  // namespace tw::sim
