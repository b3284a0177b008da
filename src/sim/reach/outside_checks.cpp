// Until access lists, NAT and VLAN checks exist, every check admits.
#include "sim/reach/outside_checks.h"

#include "sim/app/sim.h"

namespace tw::sim {

bool acl_permits(Sim&, const std::string&, const std::string&, AclDirection) { return true; }

bool is_nat_enabled(Sim&, const std::string&) { return false; }

bool is_nat_hop(Sim& sim, const std::string&) {
    sim.reach.nat_check_status1 = false;
    sim.reach.nat_check_status2 = false;
    return false;
}

bool nat_outside_reach(Sim&, const std::string&, const std::string&, const std::string&, const std::string&) {
    return true;
}

bool is_inside_global_target(Sim&) { return false; }

bool vlan_reach_check(Sim&) { return true; }

}  // namespace tw::sim
