// Where the traffic of a host or switch enters the router that serves its LAN.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// The interface of the router through which it serves the current device:
// the first that is up and on the device's LAN and VLAN; "" when none is.
std::string serving_interface(Sim& sim, const std::string& router);

}  // namespace tw::sim
