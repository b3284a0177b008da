// What the Device Properties views show of a placed device: a router's
// interfaces with their addresses and links, a switch's management address
// and ports. Nothing here writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/db/db.h"

namespace tw::designer {

enum class DeviceKind { Router, Switch, AccessPoint, Server, PC };

// Every model that is no switch, access point, server or PC is a router.
DeviceKind device_kind(std::string_view model);

struct RouterInterfaceRow {
    std::string interface;
    std::string address;     // "unassigned" when empty or "UA"
    std::string mask;
    std::string connection;  // "not connected", "R2,Serial0", or the sub-interface hint
};
std::vector<RouterInterfaceRow> router_properties(db::Db& db, const std::string& hostname);

struct SwitchPortRow {
    std::string port;
    std::string status;  // "Connected" or "Not Connected"
    std::string host;    // "SW2,FastEthernet0/3", or empty
};
struct SwitchProperties {
    std::string address;  // of the management interface; "unassigned" when empty
    std::string mask;
    std::vector<SwitchPortRow> ports;
};
SwitchProperties switch_properties(db::Db& db, const std::string& hostname);

// "R1(2501) Interface Configuration Details " and "SW1(2950) Properties ".
std::string router_view_title(const std::string& hostname, const std::string& model);
std::string switch_view_title(const std::string& hostname, const std::string& model);

}  // namespace tw::designer
