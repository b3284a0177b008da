// The routes of the lab followed hop by hop, as each router would forward a
// packet: whether a packet from one device gets to an address, and which
// interfaces it leaves and enters on the way. The path search finds that the
// wires and protocols could carry a packet; this walk adds what a real
// network also needs: every router on the way holds a route that covers the
// destination, and the reply finds its way back through the lists it meets.
#pragma once

#include <string>
#include <vector>

namespace tw::sim {

struct Sim;
class Topology;

// One interface a packet crosses: left (outbound) or entered (inbound).
struct Crossing {
    std::string ip;
    bool inbound = false;
};

struct RouteWalk {
    bool delivered = false;
    std::vector<Crossing> crossings;  // in the order the packet meets them
};

// Follows the routes from `device` to `dest`. At each router: its own
// address ends the walk; else its routing table (topo.routing.lookup: the
// longest network that holds the destination, else its default gateway)
// names the way: a connected network delivers, any other route hands the
// packet to its next hop. A router without a route, a next hop that no up
// interface holds, or a loop, drops the packet.
RouteWalk walk_routes(const Topology& topo, const std::string& device, const std::string& dest);

// When the path search stored nothing: the path the routing tables take from
// path_cur_device to path_dest_ip, stored when every list on the way lets it
// pass (a router's own packets leave by the interface the route names, which
// becomes their source). False for a branch search of traceroute, a
// translating start router, or no such path.
bool record_walked_path(Sim& sim, const Topology& topo);

// After the path search found a path: whether the routes carry the packet
// there and the reply back to the source, with the reply passing every
// list it crosses (source and destination swapped).
bool round_trip_ok(Sim& sim, const Topology& topo);

}  // namespace tw::sim
