// The IPv6 routing decision of every router, as ping ipv6 and traceroute ipv6
// walk it hop by hop: a destination on one of the router's up, addressed
// interfaces is delivered on that link; any other goes to the next hop of a
// route that one of its IPv6 routing protocols learned. A protocol learns a
// prefix only from an interface that runs it, over links whose two ends run
// it with the same settings (RIPng process name, OSPFv3 area, EIGRP
// autonomous system) and whose routers route IPv6. The longest prefix wins,
// then the lower distance (EIGRP 90, OSPFv3 110, RIPng 120), then the fewer
// hops.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tw::sim::ipv6 {

class Ipv6Lab;
struct Ipv6Row;

// One hop: the interface a packet leaves by and the one it arrives at.
struct Hop {
    const Ipv6Row* exit;
    const Ipv6Row* arrival;
};

class Routes {
public:
    // The origin is the router the command was typed on: it sends and takes
    // its own packets whether or not it routes IPv6.
    Routes(const Ipv6Lab& lab, std::string origin, const std::string& dest);

    // The next hop of the router toward the destination; nullopt when its
    // table has no route, or the destination is not on the link it names.
    std::optional<Hop> next_hop(const std::string& dev) const;
    // The router holds the destination on an up interface.
    bool owns(const std::string& dev) const;

private:
    // What a protocol learns from one advertised prefix: each router's hops
    // from the nearest router that advertises it.
    struct Learned {
        std::string domain;
        std::size_t length = 0;
        int distance = 0;
        std::unordered_map<std::string, int> hops;
    };

    bool routes_ipv6(const std::string& dev) const;
    bool link_up(const Ipv6Row& from, const Ipv6Row& to) const;
    std::string find_domain(const Ipv6Row& row) const;
    // The row's domain, found once per row.
    const std::string& domain(const Ipv6Row& row) const;
    // The row's prefix holds the destination.
    bool holds_dest(const Ipv6Row& row) const;
    bool adjacent(const Ipv6Row& a, const Ipv6Row& b) const;
    void learn(Learned& l, const std::vector<const Ipv6Row*>& advertisers) const;
    std::optional<Hop> deliver(const Ipv6Row& exit) const;
    std::optional<Hop> forward(const std::string& dev, const Learned& l) const;

    const Ipv6Lab& lab_;
    const std::string origin_, dest_, dest_bits_;
    std::vector<std::string> domains_;  // by row
    std::vector<Learned> learned_;
};

}  // namespace tw::sim::ipv6
