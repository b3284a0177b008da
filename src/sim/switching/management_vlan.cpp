// A switch has one management interface, which holds its address: the
// interface of one VLAN, VLAN 1 until "interface vlan" names another. Its
// variables are those of the interface FastEthernet1, its VLAN the variable
// FastEthernet1_vlan (unset: VLAN 1), so that labs saved before keep their
// switches managed in VLAN 1.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/network_address.h"
#include "sim/core/numbers.h"
#include "sim/switching/handlers.h"

namespace tw::sim {

namespace {

constexpr const char* kVlanVariable = "FastEthernet1_vlan";

}  // namespace

int management_vlan(Sim& sim, const std::string& sw) {
    const auto v = core::read_whole(core::read_variable_of(sim, sw, kVlanVariable).value_or(""), 1, 1005);
    return v ? static_cast<int>(*v) : 1;
}

bool management_shut(Sim& sim, const std::string& sw) {
    const std::string state = core::read_variable_of(sim, sw, "FastEthernet1_shutdown").value_or("");
    return core::same_ignoring_case(state, "down") || core::same_ignoring_case(state, "shutdown");
}

void interface_vlan_cmd(Sim& sim) {
    auto& in = sim.interp;
    const auto typed = core::split(in.cmd_line, ' ');
    const int wanted = typed.size() > 2 ? core::to_int16(typed[2]) : 1;
    const int current = management_vlan(sim, in.cur_device_name);
    if (wanted != current) {
        // The address stays with the VLAN it was given in: another VLAN's
        // interface would be a second one, which this switch cannot hold.
        if (parse_dotted(core::read_device_variable(sim, "FastEthernet1_ip_address").value_or(""))) {
            in.cmd_output = "% Vlan" + std::to_string(current) +
                            " holds this switch's one management address; remove it there with \"no ip address\"" +
                            " to manage the switch in another VLAN";
            in.cur_prompt = "(config)#";
            in.cur_config_if = "nill";
            in.cur_interface.clear();
            in.cur_switch_port.clear();
            return;
        }
        core::write_device_variable(sim, kVlanVariable, std::to_string(wanted));
    }
    in.cur_config_if = "vlan" + std::to_string(wanted);
}

}  // namespace tw::sim
