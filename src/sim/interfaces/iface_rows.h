// Row lookups that the interface commands share: a device's number in the
// tables that key its interface rows, a physical interface's frame index, a
// device's configuration variable, and the few name and value tests the
// commands make on interface rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

namespace iface {

// dev_no of the device's row in the current routing device table.
std::optional<std::int64_t> rout_dev_no(Sim& sim, const std::string& device);

// The address in the interface's row of the routing view (the device's
// dev_no as ref); empty when there is no row.
std::string interface_address(Sim& sim, const std::string& int_name, std::int64_t dev_no);

// index of the device's row in int_device (the ref of its int_det rows).
std::optional<std::int64_t> int_device_index(Sim& sim, const std::string& device);

// index of the frame-relay interface row of a physical interface: the ref of
// its sub-interface and map rows in the frame map table.
std::optional<std::int64_t> frame_index(Sim& sim, const std::string& device, const std::string& int_name);

// The device's value of one configuration variable; nullopt when the
// variable row or the device's column is missing or the value is null.
std::optional<std::string> device_variable(Sim& sim, const std::string& variable, const std::string& device);

// A value counts as set when present and not "Not Set" in any letter case.
bool is_set(const std::optional<std::string>& value);

// A far end recorded on an interface row names a device or an interface.
bool names_far_end(const std::string& value);

// The three routing views that carry every interface and sub-interface row,
// and the same with the BGP view, which has no sub-interface rows.
std::vector<std::string> routing_views(Sim& sim);
std::vector<std::string> all_views(Sim& sim);

// A sub-interface's own row name: the physical interface, ".", the number.
std::string subinterface_name(const Sim& sim);

bool equals_ignoring_case(const std::string& a, const std::string& b);

}  // namespace iface
}  // namespace tw::sim
