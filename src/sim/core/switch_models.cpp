/*
 * Holds the switch catalogue as one table and derives port names from it, so a new row is enough
 * to make a model known to both lookups.
 */
#include "sim/core/switch_models.h"

namespace tw::sim::core {

const std::vector<SwitchModel>& switch_models() {
    // Built on the first call and never changed, so the row pointers handed out by
    // find_switch_model stay valid.
    static const std::vector<SwitchModel> models{
        {"2950", "FastEthernet0/", 12, {}, "FastEthernet1", "Ethernet"},
        {"2970G-24T", "GigabitEthernet0/", 12, {}, "GigabitEthernet1", "Ethernet"},
        {"2960-24TT-L", "FastEthernet0/", 24, {"GigabitEthernet0/1", "GigabitEthernet0/2"}, "FastEthernet1",
         "FastEthernet"},
        {"2960-8TC-L", "FastEthernet0/", 8, {"GigabitEthernet0/1"}, "FastEthernet1", "FastEthernet"},
        {"1912", "Ethernet0/", 12, {"FastEthernet0/26", "FastEthernet0/27"}, "Ethernet0", "Ethernet"},
    };
    return models;
}

const SwitchModel* find_switch_model(std::string_view model) {
    for (const auto& m : switch_models())
        if (m.model == model) return &m;
    return nullptr;
}

std::vector<std::string> switch_port_names(std::string_view model) {
    static const SwitchModel kEarlier{"", "FastEthernet0/", 12, {}, "FastEthernet1", "Ethernet"};
    const SwitchModel* m = find_switch_model(model);
    if (!m) m = &kEarlier;
    std::vector<std::string> names;
    // Ports count from 1: "2960-8TC-L" gives FastEthernet0/1 to FastEthernet0/8, then
    // GigabitEthernet0/1, nine names in all.
    for (int n = 1; n <= m->ports; ++n) names.push_back(std::string(m->port_prefix) + std::to_string(n));
    for (auto uplink : m->uplinks) names.emplace_back(uplink);
    return names;
}

}  // namespace tw::sim::core
