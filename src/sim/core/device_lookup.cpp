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

}  // namespace tw::sim::core
