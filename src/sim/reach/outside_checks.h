// What the path search asks of VLANs. That subsystem is not built yet: the
// check is one call here that admits everything, so that its owner replaces
// the body when it lands.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// Layer-2 reachability of the ping target through the switches.
bool vlan_reach_check(Sim& sim);

}  // namespace tw::sim
