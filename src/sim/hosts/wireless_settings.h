// How a wireless PC joins a wireless network: network name, network type,
// encryption and WEP password, one row of pcwirelessconf per wireless PC.
// The association test of a wireless ping compares them with the access
// point's own settings.
#pragma once

#include <optional>
#include <string>

namespace tw::sim {

struct Sim;

namespace hosts {

struct WirelessRow {
    std::string netname = "UA";
    std::string nettype;
    std::string password = "UA";
    std::string encrtype;
};

std::optional<WirelessRow> load_wireless_settings(Sim& sim, const std::string& device);

// Inserts or updates the device's row, always under the interface "Wireless0".
void save_wireless_settings(Sim& sim, const std::string& device, const WirelessRow& row);

}  // namespace hosts
}  // namespace tw::sim
