#include "sim/ipv6/path_finder.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "sim/core/numbers.h"
#include "sim/core/ipv6_address_syntax.h"
#include "sim/ipv6/ipv6_lab.h"
#include "sim/ipv6/lookups.h"
#include "sim/reach/path_store.h"
#include "sim/app/reach_state.h"

namespace tw::sim::ipv6 {

using core::lower_ascii;

namespace {

bool is_real(const std::string& a) { return !a.empty() && a != "UA"; }
bool is_set(const std::string& a) { return is_real(a) && a != "NA"; }

// The first bits of an address, as many as its prefix length; nullopt when
// the length is not a number.
std::optional<std::string> prefix_bits(const std::string& address, const std::string& length) {
    const auto n = core::read_number(length);
    if (!n) return std::nullopt;
    // A length read from a lab file may be any number: an address has 128 bits.
    const long bits = core::round_half_even(std::clamp(*n, 0.0, 128.0));
    return ipv6_to_bits(address).substr(0, static_cast<std::size_t>(bits));
}

// The two ends of a link lie in one prefix, each cut to its own length:
// ends with different lengths never match.
bool same_prefix(const Ipv6Row& a, const Ipv6Row& b) {
    const auto mine = prefix_bits(a.address, a.length), theirs = prefix_bits(b.address, b.length);
    return mine && theirs && *mine == *theirs;
}

class Search {
public:
    Search(ReachState& rs, const Ipv6Lab& lab, std::string dest) : rs_(rs), lab_(lab), dest_(std::move(dest)) {}

    bool run();

private:
    bool visited(const std::string& a) const { return visited_.count(lower_ascii(a)) > 0; }
    void visit(const std::string& a) { visited_.insert(lower_ascii(a)); }
    bool is_own(const std::string& a) const {
        return std::any_of(own_.begin(), own_.end(), [&](const Ipv6Row* o) { return same_address(o->address, a); });
    }
    bool store() {
        rs_.path_seg_hi = rs_.path_seg_lo = 0;
        record_path(rs_, dest_, candidate_);
        return true;
    }

    bool link_up(const Ipv6Row& from, const Ipv6Row& to) const;
    bool routed(const Ipv6Row& from, const Ipv6Row& to) const;
    bool enter(const Ipv6Row& arrival, bool onward);
    bool leave(const Ipv6Row& exit);

    ReachState& rs_;
    const Ipv6Lab& lab_;
    const std::string dest_;
    std::vector<const Ipv6Row*> own_;
    std::unordered_set<std::string> visited_;
    std::vector<std::string> candidate_;
    std::string protocol_;  // of the source interface: the protocol every link beyond the first must run
};

// A packet crosses the link when both ends are up and addressed in one
// prefix and the router behind it routes IPv6, whatever the protocol.
bool Search::link_up(const Ipv6Row& from, const Ipv6Row& to) const {
    if (!is_set(to.address) || is_own(to.address)) return false;
    if (!lab_.is_up(from) || !lab_.is_up(to)) return false;
    if (!same_prefix(from, to)) return false;
    return lab_.unicast_routing(to.dev) == "enable";
}

// The routers learn of each other's networks over the link: both ends run
// the source interface's protocol and agree in its settings.
bool Search::routed(const Ipv6Row& from, const Ipv6Row& to) const {
    if (protocol_ != "r" && protocol_ != "e" && protocol_ != "o") return false;
    if (from.protocol != protocol_ || to.protocol != protocol_) return false;
    const std::int64_t ra = from.ref, rn = to.ref;
    const std::string &ia = from.int_name, &in = to.int_name;
    if (protocol_ == "r") return lab_.rip_name(ra, ia) == lab_.rip_name(rn, in);
    if (protocol_ == "o") return lab_.ospf_area(ra, ia) == lab_.ospf_area(rn, in);
    if (!lab_.eigrp_up(ra, ia) || !lab_.eigrp_up(rn, in)) return false;
    // An end that never joined EIGRP passes the started tests and counts as
    // autonomous system 0.
    const auto ea = lab_.eigrp(ra, ia), en = lab_.eigrp(rn, in);
    for (const auto& end : {ea, en})
        if (end && (end->router_id == "UA" || end->shut_down != 1)) return false;
    return (ea ? ea->as : 0) == (en ? en->as : 0);
}

// Arrives at a router. Its own addresses answer while their interfaces are
// up; it forwards further only when the link in was routed (onward). Its
// exits are tried from its last row to its first.
bool Search::enter(const Ipv6Row& arrival, bool onward) {
    visit(arrival.address);
    candidate_.push_back(arrival.address);
    if (same_address(arrival.address, dest_)) return store();
    const auto rows = lab_.rows_of(arrival.dev);
    for (const Ipv6Row* r : rows)
        if (is_real(r->address) && same_address(r->address, dest_) && lab_.is_up(*r)) return store();
    if (onward)
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const Ipv6Row& exit = **it;
            if (!is_real(exit.address) || core::same_ignoring_case(exit.address, "unassigned") || visited(exit.address)) continue;
            if (leave(exit)) return true;
        }
    candidate_.pop_back();
    return false;
}

bool Search::leave(const Ipv6Row& exit) {
    visit(exit.address);
    candidate_.push_back(exit.address);
    for (const Ipv6Row* next : lab_.neighbours(exit))
        if (!visited(next->address) && link_up(exit, *next) && routed(exit, *next) && enter(*next, true)) return true;
    candidate_.pop_back();
    return false;
}

// Every own address is a source in turn. The neighbour across its link
// answers without any routing protocol; the routers beyond it are reached
// only over links that run the source interface's protocol.
bool Search::run() {
    for (const Ipv6Row& r : lab_.rows())
        if (core::same_ignoring_case(r.dev, rs_.path_cur_device) && !r.dev.empty() && is_real(r.address))
            own_.push_back(&r);
    for (const Ipv6Row* source : own_) {
        if (visited(source->address)) continue;
        protocol_ = source->protocol;
        visit(source->address);
        candidate_.assign(1, source->address);
        for (const Ipv6Row* next : lab_.neighbours(*source))
            if (!visited(next->address) && link_up(*source, *next) && enter(*next, routed(*source, *next)))
                return true;
    }
    return false;
}

}  // namespace

bool find_ipv6_path(ReachState& rs, const Ipv6Lab& lab, const std::string& dest) {
    return Search(rs, lab, dest).run();
}

}  // namespace tw::sim::ipv6
