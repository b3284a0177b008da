/*
 * Reads the BGP interface rows and the typed neighbour rows into memory once, at construction, and
 * answers from that copy. A session asked for by address and the routes learned from peers both
 * pass through session_over, which tests the two ends of one link. Route lists are built on first
 * request and kept, so a later change to the tables does not show in an existing object.
 */
#include "sim/routing/bgp_sessions.h"

#include "sim/app/sim.h"
#include "sim/core/network_address.h"
#include "sim/core/numbers.h"
#include "sim/routing/adjacency.h"

namespace tw::sim {

BgpSessions::BgpSessions(Sim& sim, const View& route) : route_(route) {
    const TableSet& t = sim.tables;
    {
        auto st = sim.db.query("SELECT d.dev_name, d.dev_no, i.int_name, i.ip_add, i.mask_add, i.next_hopip,"
                               " i.next_hop_devname, i.nw_protocol, i.as_number FROM " +
                               db::quote_ident(t.tbl_bgp_ip) + " i JOIN " + db::quote_ident(t.tbl_bgp_dev) +
                               " d ON d.dev_no = i.ref ORDER BY i.rowid");
        while (st.next())
            rows_.push_back({st.text(0), st.text(2), st.text(3), st.text(4), st.text(5), st.text(6), st.integer(1),
                             st.integer(8), core::same_ignoring_case(st.text(7), "b")});
    }
    // The indexes point into rows_, so they are filled only once it has stopped growing; a later
    // push_back could move the rows. For a duplicate address, emplace keeps the first row.
    for (const Row& r : rows_) {
        by_dev_[r.dev].push_back(&r);
        by_ip_.emplace(r.ip, &r);
    }
    // The rows of one address are read as one neighbour: its AS is the one
    // typed with remote-as (a row made by weight or password alone names
    // none), its weight the first row's (weight sets every row), and a
    // shutdown of any row shuts it.
    auto st = sim.db.query("SELECT ref, neg_ip, neg_asnum, weight, neg_conn, shutdown FROM bgp_negtbl"
                           " WHERE neg_ip IS NOT NULL ORDER BY rowid");
    while (st.next()) {
        auto [entry, first] = neighbours_[st.integer(0)].try_emplace(st.text(1));
        Neighbour& n = entry->second;
        if (first) n.weight = st.integer(3);
        if (!n.remote_as && db::truthy(st.value(4))) n.remote_as = st.integer(2);
        n.shutdown = n.shutdown || db::truthy(st.value(5));
    }
}

BgpSessions::~BgpSessions() = default;

bool BgpSessions::usable(const std::string& ip) const { return usable_address(route_, ip); }

// The AS comes from the router's first enabled row in table order. 0 covers both an unknown router
// and one with no enabled row, and session_over takes it as no BGP.
std::int64_t BgpSessions::as_of(const std::string& router) const {
    const auto it = by_dev_.find(router);
    if (it == by_dev_.end()) return 0;
    for (const Row* r : it->second)
        if (r->enabled) return r->as;
    return 0;
}

const BgpSessions::Neighbour* BgpSessions::neighbour(std::int64_t dev_no, const std::string& address) const {
    const auto dev = neighbours_.find(dev_no);
    if (dev == neighbours_.end()) return nullptr;
    const auto it = dev->second.find(address);
    return it == dev->second.end() ? nullptr : &it->second;
}

const BgpSessions::Row* BgpSessions::link_to(const std::string& router, const std::string& neighbour) const {
    const auto it = by_dev_.find(router);
    if (it == by_dev_.end()) return nullptr;
    for (const Row* r : it->second)
        if (core::same_ignoring_case(r->next_ip, neighbour)) return r;
    return nullptr;
}

std::optional<BgpPeer> BgpSessions::session_over(const Row& link) const {
    if (!usable(link.ip) || !usable(link.next_ip)) return std::nullopt;
    // When an address is used twice, by_ip_ may give another router's row, so the row found must
    // belong to the device the link names, and not to the link's own router.
    const auto far_it = by_ip_.find(link.next_ip);
    if (far_it == by_ip_.end()) return std::nullopt;
    const Row& far = *far_it->second;
    if (!core::same_ignoring_case(far.dev, link.next_dev) || core::same_ignoring_case(far.dev, link.dev))
        return std::nullopt;
    const std::int64_t as_here = as_of(link.dev), as_there = as_of(far.dev);
    if (as_here == 0 || as_there == 0) return std::nullopt;
    // Each side's entry is searched under the other's link address. With AS 65001 here and 65002
    // there, mine must say 65002 and theirs 65001; an entry without a remote-as equals neither.
    const Neighbour* mine = neighbour(link.dev_no, link.next_ip);
    const Neighbour* theirs = neighbour(far.dev_no, link.ip);
    const auto names = [](const Neighbour* n, std::int64_t as) {
        return n && n->remote_as == as && !n->shutdown;
    };
    if (!names(mine, as_there) || !names(theirs, as_here)) return std::nullopt;
    return BgpPeer{link.next_ip, as_there, mine->weight};
}

std::optional<BgpPeer> BgpSessions::session(const std::string& router, const std::string& neighbour) const {
    const Row* link = link_to(router, neighbour);
    return link ? session_over(*link) : std::nullopt;
}

const std::vector<RouteEntry>& BgpSessions::routes(const std::string& router) const {
    // The entry is made before it is filled, so a router without BGP rows or peers is remembered
    // too, as an empty list.
    const auto [it, fresh] = routes_.try_emplace(router);
    if (!fresh) return it->second;
    const auto mine = by_dev_.find(router);
    if (mine == by_dev_.end()) return it->second;
    for (const Row* r : mine->second) {
        const auto peer = session_over(*r);
        if (!peer) continue;
        // A route from a peer of the router's own AS is internal, and trusted
        // less than any interior protocol's.
        const int distance = peer->remote_as == as_of(router) ? 200 : 20;
        // The lookup needs no end check: session_over has already matched a row of r->next_dev.
        for (const Row* n : by_dev_.find(r->next_dev)->second) {
            if (!n->enabled || !usable(n->ip) || core::same_ignoring_case(n->next_dev, router)) continue;
            std::string network = network_address(n->ip, n->mask);
            if (network.empty()) continue;
            it->second.push_back({"B", std::move(network), n->mask, distance, 0, r->next_ip, r->ip, r->int_name, r->next_dev});
        }
    }
    return it->second;
}

}  // namespace tw::sim
