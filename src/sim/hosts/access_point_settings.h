// The access point's wireless settings (table accpoint_wireless): one row per
// access point, keyed by its device name. The access point dialog reads and
// stores them; a wireless PC's association compares its own network name and
// key with them. The two setup tables of an access point only travel in lab
// files.
#pragma once

#include <optional>
#include <string>

namespace tw::sim {

struct Sim;

namespace hosts {

struct AccessPointWireless {
    std::string conf;        // "Manual"
    std::string netmode;     // "G-only"
    std::string netname;     // the network name (SSID)
    std::string channel;     // "6- 2.437GHz"
    std::string broadcast;   // SSID broadcast: "Enable" or "Disable"
    std::string secmode;     // "Disable" or "WEP"
    std::string macfilter;   // "Enable" or "Disable"
    std::string secpass;     // the WEP key; "UA" when security is disabled
};

// The stored settings of the access point; nullopt when it has none.
std::optional<AccessPointWireless> load_access_point_wireless(Sim& sim, const std::string& device);

// Inserts the access point's row, or updates every row it has: the table
// keeps one row per access point.
void store_access_point_wireless(Sim& sim, const std::string& device, const AccessPointWireless& settings);

}  // namespace hosts
}  // namespace tw::sim
