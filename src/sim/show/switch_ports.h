// The ports of a simulated switch, those of its model, as its configuration
// variables describe them ("FastEthernet0/<n>_vlan", "_trunk_opmode",
// "_line", "_prot").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/show/show_run.h"

namespace tw::sim::show {

struct SwitchPort {
    std::string name;  // FastEthernet0/3
    long number = 0;   // 3
    std::optional<long> vlan;  // access VLAN; nullopt when unset or not a whole number
    bool trunk = false;
    bool shut = false;  // shutdown typed at the port
    std::string line;
    std::string prot;
};

std::vector<SwitchPort> switch_ports(Sim& sim);

// The port's short name in the VLAN and trunk tables: "fa0/<n>", "ge0/<n>"
// or "e0/<n>".
std::string port_label(const SwitchPort& port);

// The VLANs the switch knows, in ascending order: VLAN 1 and those that
// show vlan lists.
std::vector<long> active_vlans(Sim& sim);

}  // namespace tw::sim::show
