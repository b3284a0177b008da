#include "sim/ipv6/routes.h"

#include <deque>
#include <map>

#include "sim/core/ipv6_address_syntax.h"
#include "sim/core/numbers.h"
#include "sim/ipv6/ipv6_lab.h"
#include "sim/ipv6/lookups.h"

namespace tw::sim::ipv6 {

using core::lower_ascii;

namespace {

bool is_real(const std::string& a) { return !a.empty() && a != "UA"; }
bool is_set(const std::string& a) { return is_real(a) && a != "NA"; }

// The two ends of a link lie in one prefix, each cut to its own length:
// ends with different lengths never match.
bool same_prefix(const Ipv6Row& a, const Ipv6Row& b) { return a.prefix && b.prefix && *a.prefix == *b.prefix; }

int protocol_distance(const std::string& domain) {
    switch (domain[0]) {
        case 'e': return 90;
        case 'o': return 110;
        default: return 120;
    }
}

}  // namespace

Routes::Routes(const Ipv6Lab& lab, std::string origin, const std::string& dest)
    : lab_(lab), origin_(std::move(origin)), dest_(dest), dest_bits_(ipv6_to_bits(dest)) {
    for (const Ipv6Row& r : lab_.rows()) domains_.push_back(find_domain(r));
    // Every up interface whose prefix holds the destination advertises that
    // prefix into the protocol it runs.
    std::map<std::string, std::vector<const Ipv6Row*>> advertised;
    std::map<std::string, Learned> by_key;
    for (const Ipv6Row& r : lab_.rows()) {
        if (r.dev.empty() || !routes_ipv6(r.dev)) continue;
        const std::string& d = domain(r);
        if (d.empty() || !holds_dest(r)) continue;
        const std::string key = d + "/" + *r.prefix;
        advertised[key].push_back(&r);
        Learned& l = by_key[key];
        l.domain = d;
        l.length = r.prefix->size();
        l.distance = protocol_distance(d);
    }
    for (auto& [key, l] : by_key) {
        learn(l, advertised[key]);
        learned_.push_back(std::move(l));
    }
}

bool Routes::routes_ipv6(const std::string& dev) const {
    return core::same_ignoring_case(dev, origin_) || lab_.unicast_routing(dev) == "enable";
}

// A packet crosses the link when both ends are up and addressed in one
// prefix and the router it arrives at routes IPv6.
bool Routes::link_up(const Ipv6Row& from, const Ipv6Row& to) const {
    if (!is_set(to.address) || core::same_ignoring_case(from.dev, to.dev)) return false;
    if (!lab_.is_up(from) || !lab_.is_up(to)) return false;
    return same_prefix(from, to) && routes_ipv6(to.dev);
}

// The routing domain an interface takes part in: the protocol with the
// setting that keeps its processes apart on one router; "" for none. An
// EIGRP interface counts while its EIGRP view is up and its process is
// started with a router ID; an end that never joined a process passes as
// autonomous system 0.
std::string Routes::find_domain(const Ipv6Row& row) const {
    if (!is_set(row.address) || !lab_.is_up(row)) return {};
    if (row.protocol == "r") return "r " + lab_.rip_name(row.ref, row.int_name);
    if (row.protocol == "o") return "o";
    if (row.protocol != "e" || !lab_.eigrp_up(row.ref, row.int_name)) return {};
    const auto e = lab_.eigrp(row.ref, row.int_name);
    if (e && (e->router_id == "UA" || e->shut_down != 1)) return {};
    return "e " + std::to_string(e ? e->as : 0);
}

const std::string& Routes::domain(const Ipv6Row& row) const {
    return domains_[static_cast<std::size_t>(&row - lab_.rows().data())];
}

bool Routes::holds_dest(const Ipv6Row& row) const {
    return row.prefix && dest_bits_.compare(0, row.prefix->size(), *row.prefix) == 0;
}

// Two routers exchange routes over a link whose ends run one protocol with
// the same settings, both routing IPv6; OSPFv3 ends also share their area.
bool Routes::adjacent(const Ipv6Row& a, const Ipv6Row& b) const {
    if (!link_up(a, b) || !routes_ipv6(a.dev)) return false;
    const std::string& d = domain(a);
    if (d.empty() || d != domain(b)) return false;
    return d != "o" || lab_.ospf_area(a.ref, a.int_name) == lab_.ospf_area(b.ref, b.int_name);
}

// Spreads the prefix from its advertisers over the adjacencies of its
// domain, counting hops.
void Routes::learn(Learned& l, const std::vector<const Ipv6Row*>& advertisers) const {
    std::deque<std::string> queue;
    for (const Ipv6Row* r : advertisers)
        if (l.hops.emplace(lower_ascii(r->dev), 0).second) queue.push_back(r->dev);
    while (!queue.empty()) {
        const std::string dev = queue.front();
        queue.pop_front();
        const int next = l.hops.at(lower_ascii(dev)) + 1;
        for (const Ipv6Row* r : lab_.rows_of(dev)) {
            if (domain(*r) != l.domain) continue;
            for (const Ipv6Row* n : lab_.neighbours(*r))
                if (adjacent(*n, *r) && l.hops.emplace(lower_ascii(n->dev), next).second) queue.push_back(n->dev);
        }
    }
}

bool Routes::owns(const std::string& dev) const {
    for (const Ipv6Row* r : lab_.rows_of(dev))
        if (is_real(r->address) && same_address(r->address, dest_) && lab_.is_up(*r)) return true;
    return false;
}

// On a connected prefix the destination itself must answer across the link.
std::optional<Hop> Routes::deliver(const Ipv6Row& exit) const {
    for (const Ipv6Row* n : lab_.neighbours(exit))
        if (same_address(n->address, dest_) && link_up(exit, *n)) return Hop{&exit, n};
    return std::nullopt;
}

// The learned route's next hop: a neighbour one hop nearer the advertisers.
// Exits are tried from the router's last interface to its first.
std::optional<Hop> Routes::forward(const std::string& dev, const Learned& l) const {
    const int mine = l.hops.at(lower_ascii(dev));
    const auto rows = lab_.rows_of(dev);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (domain(**it) != l.domain) continue;
        for (const Ipv6Row* n : lab_.neighbours(**it)) {
            const auto there = l.hops.find(lower_ascii(n->dev));
            if (there != l.hops.end() && there->second == mine - 1 && adjacent(**it, *n)) return Hop{*it, n};
        }
    }
    return std::nullopt;
}

std::optional<Hop> Routes::next_hop(const std::string& dev) const {
    const Ipv6Row* connected = nullptr;
    std::size_t connected_length = 0;
    for (const Ipv6Row* r : lab_.rows_of(dev)) {
        if (!is_set(r->address) || !lab_.is_up(*r) || !holds_dest(*r)) continue;
        if (!connected || r->prefix->size() > connected_length) connected = r, connected_length = r->prefix->size();
    }
    const Learned* best = nullptr;
    for (const Learned& l : learned_) {
        const auto at = l.hops.find(lower_ascii(dev));
        if (at == l.hops.end() || at->second == 0) continue;
        if (!best || l.length > best->length ||
            (l.length == best->length &&
             std::make_pair(l.distance, at->second) < std::make_pair(best->distance, best->hops.at(lower_ascii(dev)))))
            best = &l;
    }
    if (connected && (!best || connected_length >= best->length)) return deliver(*connected);
    if (best) return forward(dev, *best);
    return std::nullopt;
}

}  // namespace tw::sim::ipv6
