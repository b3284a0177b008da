// The routing table of every router, worked out from the interface views for
// one command and only for the routers it asks about: connected networks, static routes and the default route,
// the routes each protocol (RIP, EIGRP, OSPF, BGP) learns over its
// adjacencies, and the routes redistributed from one protocol into another.
// show ip route prints it and the route walk forwards by it, so what a router
// shows is what it uses.
//
// A protocol route needs an adjacency on every link of its way: both ends run
// the protocol on an up, addressed interface of one subnet, with one EIGRP AS
// or one OSPF area. Its metric is the protocol's own: RIP counts hops, OSPF
// adds the cost (100 Mbit/s over the bandwidth) of every interface the route
// leaves by, EIGRP combines the slowest bandwidth and the summed delay of
// those interfaces, BGP shows 0. Among the routes to one network the lowest
// distance wins, then the lowest metric; routes of equal distance and metric
// are all kept, in the order of the router's interfaces.
//
// A router's whole table takes one shortest-path pass from each of its
// protocol neighbours; a walk's lookup takes one pass backwards from the
// destination's network, shared by every router on the way.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/routing/interface_view.h"
#include "sim/routing/layer2_segment.h"

namespace tw::sim {

struct Sim;
class BgpSessions;

struct RouteEntry {
    std::string code;  // C, S, S*, R, D, D EX, O, O IA, O E2, B
    std::string network, mask;
    int distance = 0;
    std::int64_t metric = 0;
    std::string next_hop;  // empty for a connected network
    std::string out_ip;    // the router's own address the packets leave by
    std::string out_int;   // the name of that interface
    std::string next_dev;  // the device that holds the next hop; empty when none or connected
    bool connected() const { return next_hop.empty(); }
};

// A network a router announces to its RIP neighbours, with the metric the
// update carries (its own networks 1, a learned route its hop count plus one,
// a redistributed one the metric typed plus one), and the interfaces its
// route leaves by, out of which it is not announced (split horizon).
struct RipAnnouncement {
    std::string network, mask;
    std::int64_t metric = 0;
    std::vector<std::string> leaves_by;
};

class RoutingTables {
public:
    // The views must outlive the tables; the other tables (static routes,
    // gateways, AS numbers, bandwidths, redistribution) are read on first use.
    RoutingTables(Sim& sim, const View& route, const View& ospf, const View& eigrp);
    ~RoutingTables();
    RoutingTables(const RoutingTables&) = delete;
    RoutingTables& operator=(const RoutingTables&) = delete;

    // The router's routes: for every network it knows, the routes that win
    // it. Connected networks come first, then static routes (the default
    // route among them), then RIP, EIGRP, OSPF, redistributed and BGP routes.
    std::vector<RouteEntry> table(const std::string& router) const;

    // The route the router forwards a packet for the address by: the longest
    // network of its table that holds the address, else its default gateway
    // when that lies on one of its connected networks (code empty). nullopt
    // when it has neither.
    std::optional<RouteEntry> lookup(const std::string& router, const std::string& dest) const;

    // The router's default gateway as a route, when it is set and lies on one
    // of its connected networks.
    std::optional<RouteEntry> default_gateway(const std::string& router) const;

    // Whether an up interface of the routing view holds the address, with a
    // mask that gives it a network.
    bool usable(const std::string& ip) const;

    // The router's EIGRP AS number; 0 when it runs none.
    std::int64_t eigrp_as(const std::string& router) const;

    // What the router's RIP updates announce: the networks it runs RIP on,
    // the RIP routes of its table that it passes on, and the networks it
    // redistributes into RIP, each once, in the order RIP first names them.
    std::vector<RipAnnouncement> rip_announcements(const std::string& router) const;

    // Whether a frame gets from the interface holding address `a` (attached
    // at `from`) to the one holding `b` (at `to`) without a router: the
    // question of layer2_segment.h, asked of this command's views.
    bool frames_cross(const Attachment& from, const Attachment& to, const std::string& a, const std::string& b) const;

    // The rows the row is a neighbour of under the protocol (r, e or o): the
    // adjacencies the protocol's routes are learned over.
    std::vector<const IfRow*> neighbours(char letter, const IfRow& row) const;

    // EIGRP's metric of the router's own network on the interface (its
    // bandwidth and delay alone).
    std::int64_t eigrp_connected_metric(const IfRow& row) const;

    // The BGP sessions the BGP routes are learned over.
    const BgpSessions& bgp() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The current router's table as show ip route and show ip eigrp topology
// read it: the views are read for this one command.
class OwnRoutingTable {
public:
    explicit OwnRoutingTable(Sim& sim);
    ~OwnRoutingTable();
    const RoutingTables& tables() const { return *tables_; }
    const View& route_view() const { return route_; }
    // The rows that run EIGRP.
    const View& eigrp_view() const { return eigrp_; }
    const View& ospf_view() const { return ospf_; }
    std::vector<RouteEntry> routes() const;

private:
    Sim& sim_;
    View route_, ospf_, eigrp_;
    std::unique_ptr<RoutingTables> tables_;
};

}  // namespace tw::sim
