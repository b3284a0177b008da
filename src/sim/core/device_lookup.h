// Lookups of a device's row in the table device.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

namespace core {

// The device's type (the index column): 1 router, 2 switch, 3 host, 0 access
// point; nullopt when the device has no row.
std::optional<int> device_type_of(Sim& sim, const std::string& device_name);

// The device's category (Dev_cat); empty when it has no row.
std::string device_category(Sim& sim, const std::string& device_name);

// The ports of a switch, those of its model (switch_models.h); none for a
// device that is no switch.
std::vector<std::string> switch_ports_of(Sim& sim, const std::string& device_name);

// The name the shows give an interface of the device. A sub-interface made at
// the console is stored as the type word was typed ("ethernet0.10"); it is
// shown under its port's name as the lab holds it ("Ethernet0.10"), as the
// port itself is. Any other name is shown as stored.
std::string shown_interface_name(Sim& sim, const std::string& device_name, const std::string& int_name);

}  // namespace core
}  // namespace tw::sim
