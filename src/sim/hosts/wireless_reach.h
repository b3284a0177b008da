// How far a wireless PC reaches: only through an access point it is linked
// to and associated with (same network name and key), to the devices linked
// to that access point and the devices linked to those.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

namespace hosts {

enum class WirelessOutcome {
    reached,
    not_found,  // associated, but no device within two links holds the address
    refused,    // no access point, not associated, or a target PC not associated
};

struct WirelessReach {
    WirelessOutcome outcome;
    std::string shown;  // the target as the reply shows it (a name resolved once associated)
};

// The wireless PC at the console reaching the target as typed.
WirelessReach wireless_reach(Sim& sim, const std::string& target);

// Whether the wireless PC shares its network with the peer (an access point
// or another wireless PC): both have stored settings, one non-empty network
// name and one key, compared exactly.
bool is_wireless_associated(Sim& sim, const std::string& peer, const std::string& wireless_pc);

}  // namespace hosts
}  // namespace tw::sim
