// Wireless association: a wireless PC takes part in the LAN of an access
// point it is linked to only while both have one network name and key.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

namespace hosts {

// Whether the wireless PC shares its network with the peer (an access point
// or another wireless PC): both have stored settings, one non-empty network
// name and one key, compared exactly.
bool is_wireless_associated(Sim& sim, const std::string& peer, const std::string& wireless_pc);

}  // namespace hosts
}  // namespace tw::sim
