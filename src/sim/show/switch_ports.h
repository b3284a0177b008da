// The twelve ports of a simulated switch as its configuration variables
// describe them ("FastEthernet0/<n>_vlan", "_trunk_opmode", "_line", "_prot").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sim/show/show_run.h"

namespace tw::sim::show {

inline constexpr int kSwitchPorts = 12;

struct SwitchPort {
    int number = 0;
    std::optional<long> vlan;  // access VLAN; nullopt when unset or not a whole number
    bool trunk = false;
    std::string line;
    std::string prot;
};

std::vector<SwitchPort> switch_ports(Sim& sim);

// "ge0/<n>" on the gigabit model, "fa0/<n>" otherwise.
std::string port_label(const ShowRun& run, int port);
// "GigabitEthernet0/<n>" on the gigabit model, "FastEthernet0/<n>" otherwise.
std::string port_name(const ShowRun& run, int port);

}  // namespace tw::sim::show
