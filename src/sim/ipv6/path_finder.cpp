#include "sim/ipv6/path_finder.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>
#include <vector>

#include "sim/core/numbers.h"
#include "sim/core/ipv6_address_syntax.h"
#include "sim/ipv6/ipv6_lab.h"
#include "sim/ipv6/lookups.h"
#include "sim/reach/path_store.h"
#include "sim/app/reach_state.h"

namespace tw::sim::ipv6 {

namespace {

bool is_real(const std::string& a) { return !a.empty() && a != "UA"; }
bool is_set(const std::string& a) { return is_real(a) && a != "NA"; }

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The first bits of an address, as many as its prefix length; nullopt when
// the length is not a number.
std::optional<std::string> prefix_bits(const std::string& address, const std::string& length) {
    const auto n = core::read_number(length);
    if (!n) return std::nullopt;
    // A length read from a lab file may be any number: an address has 128 bits.
    const long bits = core::round_half_even(std::clamp(*n, 0.0, 128.0));
    return ipv6_to_bits(address).substr(0, static_cast<std::size_t>(bits));
}

class Search {
public:
    Search(ReachState& rs, const Ipv6Lab& lab, std::string dest) : rs_(rs), lab_(lab), dest_(std::move(dest)) {}

    bool run();

private:
    enum class Entered { stored, no_exits, exits };

    bool visited(const std::string& a) const { return visited_.count(lower(a)) > 0; }
    void visit(const std::string& a) { visited_.insert(lower(a)); }
    bool is_own(const std::string& a) const {
        return std::any_of(own_.begin(), own_.end(), [&](const std::string& o) { return same_address(o, a); });
    }
    // Removes the candidate's entries from the first occurrence of a on.
    void cut_before(const std::string& a) {
        const auto it = std::find_if(candidate_.begin(), candidate_.end(),
                                     [&](const std::string& c) { return same_address(c, a); });
        candidate_.erase(it, candidate_.end());
    }
    Entered store() {
        rs_.path_seg_hi = rs_.path_seg_lo = 0;
        record_path(rs_, dest_, candidate_);
        return Entered::stored;
    }

    bool same_prefix(const std::string& address) const;
    bool protocol_ok(const Ipv6Row& from, bool first_hop) const;
    bool hop_ok(const Ipv6Row& from, bool first_hop) const;
    Entered enter(const Ipv6Row& from);
    bool depth_first();

    ReachState& rs_;
    const Ipv6Lab& lab_;
    const std::string dest_;
    std::vector<std::string> own_;
    std::unordered_set<std::string> visited_;
    std::vector<std::string> candidate_;
    std::vector<std::string> stack_;
    std::string protocol_;  // of the source interface: the check every link from it must pass
};

// The address and its next hop lie in one prefix, each cut to its own
// length: ends with different lengths never match.
bool Search::same_prefix(const std::string& address) const {
    const Ipv6Row* r = lab_.row_of(address);
    if (!r) return false;
    const bool present = (!r->nh_ip.empty() || !r->nh_length.empty()) && (r->nh_ip != "UA" || r->nh_length != "UA");
    if (!present) return false;
    const auto mine = prefix_bits(address, r->length), theirs = prefix_bits(r->nh_ip, r->nh_length);
    return mine && theirs && *mine == *theirs;
}

// Without a routing protocol on the source interface only the neighbour at
// the far end of its own link is reached: nothing tells the routers beyond
// it of the route.
bool Search::protocol_ok(const Ipv6Row& from, bool first_hop) const {
    if (protocol_ != "r" && protocol_ != "e" && protocol_ != "o") return first_hop;
    const Ipv6Row* to = lab_.row_of(from.nh_ip);
    const Ipv6Row* a = lab_.row_of(from.address);
    if (!a || !to || a->protocol != protocol_ || to->protocol != protocol_) return false;
    const std::int64_t ra = a->ref, rn = to->ref;
    const std::string &ia = from.int_name, &in = from.nh_int;
    if (protocol_ == "r")
        return lab_.routing_up(ra, ia) && lab_.routing_up(rn, in) && lab_.rip_name(ra, ia) == lab_.rip_name(rn, in);
    if (protocol_ == "o") return lab_.ospf_area(ra, ia) == lab_.ospf_area(rn, in);
    if (!lab_.eigrp_up(ra, ia) || !lab_.eigrp_up(rn, in)) return false;
    // An end that never joined EIGRP passes the started tests and counts as
    // autonomous system 0.
    const auto ea = lab_.eigrp(ra, ia), en = lab_.eigrp(rn, in);
    for (const auto& end : {ea, en})
        if (end && (end->router_id == "UA" || end->shut_down != 1)) return false;
    return (ea ? ea->as : 0) == (en ? en->as : 0);
}

bool Search::hop_ok(const Ipv6Row& from, bool first_hop) const {
    if (!is_set(from.nh_ip) || is_own(from.nh_ip)) return false;
    if (!same_prefix(first_hop ? from.nh_ip : from.address)) return false;
    if (lab_.unicast_routing(from.nh_dev) != "enable") return false;
    return protocol_ok(from, first_hop);
}

// Arrives at the router behind the link. Its exits are pushed so that the
// last of its rows is tried first.
Search::Entered Search::enter(const Ipv6Row& from) {
    const std::string& arrival = from.nh_ip;
    visit(arrival);
    candidate_.push_back(arrival);
    if (same_address(arrival, dest_)) return store();
    const auto rows = lab_.rows_of(from.nh_dev);
    for (const Ipv6Row* r : rows)
        if (is_real(r->address) && !same_address(r->address, arrival) && same_address(r->address, dest_))
            return store();
    bool any = false;
    for (const Ipv6Row* r : rows) {
        if (!is_real(r->address) || same_address(r->address, arrival) || lower(r->address) == "unassigned" ||
            visited(r->address))
            continue;
        stack_.push_back(r->address);
        any = true;
    }
    return any ? Entered::exits : Entered::no_exits;
}

// An exit stays on the stack below the exits it led to; coming back to it
// takes it off and cuts the path back to before it.
bool Search::depth_first() {
    while (!stack_.empty()) {
        const std::string exit = stack_.back();
        if (visited(exit)) {
            stack_.pop_back();
            cut_before(exit);
            continue;
        }
        visit(exit);
        candidate_.push_back(exit);
        const Ipv6Row* row = lab_.row_of(exit);
        if (!row || !hop_ok(*row, false)) {
            stack_.pop_back();
            candidate_.pop_back();
            continue;
        }
        const Entered e = enter(*row);
        if (e == Entered::stored) return true;
        if (e == Entered::no_exits) {
            stack_.pop_back();
            cut_before(exit);
        }
    }
    return false;
}

bool Search::run() {
    for (const Ipv6Row& r : lab_.rows())
        if (core::same_ignoring_case(r.dev, rs_.path_cur_device) && !r.dev.empty() && is_real(r.address))
            own_.push_back(r.address);
    for (const std::string& source : own_) {
        if (visited(source)) continue;
        const Ipv6Row* row = lab_.row_of(source);
        protocol_ = row->protocol;
        visit(source);
        candidate_.assign(1, source);
        stack_.clear();
        if (!hop_ok(*row, true)) continue;
        const Entered e = enter(*row);
        if (e == Entered::stored) return true;
        if (e == Entered::exits && depth_first()) return true;
    }
    return false;
}

}  // namespace

bool find_ipv6_path(ReachState& rs, const Ipv6Lab& lab, const std::string& dest) {
    return Search(rs, lab, dest).run();
}

}  // namespace tw::sim::ipv6
