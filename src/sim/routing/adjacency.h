// Which interfaces of two routers are neighbours under RIP, EIGRP or OSPF:
// the one rule that the routing table learns its routes over and that the
// neighbour shows list, so a neighbour is shown exactly where routes flow.
//
// Both ends run the protocol on an up interface that holds its address with
// a mask, the two addresses lie in one subnet, and the two routers agree on
// the EIGRP autonomous system or the OSPF area of the link. The two ends are
// joined by a cable straight between them, or both are cabled into one
// switched LAN on which a frame gets from one to the other (the same VLAN):
// every router of a subnet on such a LAN is a neighbour of every other.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/routing/interface_view.h"

namespace tw::sim {

// Whether an up interface of the routing view holds the address, with a
// mask that gives it a network.
bool usable_address(const View& route, const std::string& ip);

// Whether the row runs the protocol (its letter: r, e or o) on an up
// interface that holds the row's address for the row's own router.
bool runs_protocol(char letter, const IfRow& row, const View& route);

// What the rule reads beside the protocol's own view.
struct AdjacencyFacts {
    const View& route;                                               // holds every address
    std::function<std::int64_t(const std::string&)> eigrp_as;       // a router's AS; 0 for none
    // The other rows of the view on the row's switched LAN: in the row's
    // subnet, and a frame gets between the two interfaces without a router;
    // none unless the row's cable leads to a switch or an access point.
    std::function<std::vector<const IfRow*>(const View& view, const IfRow& row)> lan_rows;
};

// The rows of the protocol's view that the row is a neighbour of, in the
// view's order; none when the row itself does not run the protocol.
std::vector<const IfRow*> adjacent_rows(char letter, const View& view, const IfRow& row, const AdjacencyFacts& facts);

}  // namespace tw::sim
