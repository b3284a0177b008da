// Reads the switching commands and checks share: a switch's device number as
// its VLAN rows carry it, whether a device is a switch, a device's variables,
// and the links of the interface table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::sim {
struct Sim;
}

namespace tw::sim::switching {

// The dev_no of the device in the current routing device table; a device
// without such a row uses its device type instead, and 0 when it has neither.
std::int64_t vlan_owner_number(Sim& sim, const std::string& device);

// Whether the device's row in the device table has type 2.
bool is_switch(Sim& sim, const std::string& device);
// The names of the lab's switches, in table order.
std::vector<std::string> lab_switches(Sim& sim);

// A device's value of a configuration variable, empty when missing.
std::string variable_text(Sim& sim, const std::string& device, const std::string& variable);

// One linked interface row of the current interface table.
struct LinkRow {
    std::string dev;       // the device that owns the interface
    std::int64_t dev_no = 0;
    std::string int_name;
    std::string ip;
    std::string next_dev;  // the device at the far end
    std::string next_int;  // the far device's interface on the link
};

// The linked interfaces of a device, in table order.
std::vector<LinkRow> linked_interfaces(Sim& sim, const std::string& device);
// The linked interfaces (of any device) that hold the address, in table order.
std::vector<LinkRow> linked_interfaces_with_ip(Sim& sim, const std::string& ip);

}  // namespace tw::sim::switching
