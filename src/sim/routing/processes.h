// Routing processes: which interfaces run RIP, EIGRP, OSPF or BGP, marked by
// the protocol letter in each protocol's interface table.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// The OSPF part of a network statement for one matching interface address.
void ospf_network_area(Sim& sim, const std::string& address, long long area);

// Flags every row of the lab in the area, and every row whose far end is in
// it, as reaching the backbone.
void join_area_to_backbone(Sim& sim, long long area);

// The device's EIGRP AS number (its first router eigrp line); 0 when none.
long long get_eigrp_asnum(Sim& sim, const std::string& device);

}  // namespace tw::sim
