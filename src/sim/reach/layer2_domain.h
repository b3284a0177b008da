// The layer-2 domain of an address: the devices a frame from its interface
// gets to without a router, across cables, switches and access points, in
// its VLAN. Whether a wireless PC is associated is the endpoint's question.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;
class Topology;

// Whether a frame from the interface holding one address gets to the
// interface holding the other: both ends on one segment of cables,
// switches and access points, and the VLAN checks of the LAN leg pass.
bool same_layer2_domain(Sim& sim, const Topology& topo, const std::string& a, const std::string& b);

}  // namespace tw::sim
