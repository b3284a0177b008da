// Until the VLAN checks exist, every check admits.
#include "sim/reach/outside_checks.h"

#include "sim/app/sim.h"

namespace tw::sim {

bool vlan_reach_check(Sim&) { return true; }

}  // namespace tw::sim
