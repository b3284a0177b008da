/*
 * Answers questions about a device from the lab database, with a fresh query on each call and
 * nothing cached. Where several rows match, the one with the lowest rowid counts.
 */
#include "sim/core/device_lookup.h"

#include "sim/app/sim.h"
#include "sim/core/switch_models.h"

namespace tw::sim::core {

std::optional<int> device_type_of(Sim& sim, const std::string& device_name) {
    auto st = sim.db.query("SELECT \"index\" FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {device_name});
    if (!st.next()) return std::nullopt;
    return static_cast<int>(st.integer(0));
}

std::string device_category(Sim& sim, const std::string& device_name) {
    auto st = sim.db.query("SELECT Dev_cat FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {device_name});
    return st.next() ? st.text(0) : std::string();
}

std::vector<std::string> switch_ports_of(Sim& sim, const std::string& device_name) {
    auto st = sim.db.query("SELECT \"index\", Dev_cat FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1",
                           {device_name});
    if (!st.next() || st.integer(0) != 2) return {};
    return switch_port_names(st.text(1));
}

// "ethernet0.10" is cut at its last dot, "ethernet0" is matched without regard to case, and the
// stored "Ethernet0" is put before ".10". When no port of the device matches, the name comes back
// unchanged.
std::string shown_interface_name(Sim& sim, const std::string& device_name, const std::string& int_name) {
    const auto dot = int_name.rfind('.');
    if (dot == std::string::npos) return int_name;
    auto st = sim.db.query("SELECT d.int_name FROM int_det d JOIN int_device i ON i.\"index\" = d.ref"
                           " WHERE i.dev_name = ? AND d.int_name = ? COLLATE NOCASE ORDER BY d.rowid LIMIT 1",
                           {device_name, int_name.substr(0, dot)});
    return st.next() ? st.text(0) + int_name.substr(dot) : int_name;
}

}  // namespace tw::sim::core
