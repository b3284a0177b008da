/*
 * Do-nothing bodies for switching entry points: they ignore their arguments, write no output and
 * change no state.
 */
#include "sim/switching/handlers.h"

#include "sim/app/sim.h"

namespace tw::sim {

std::string get_vtp_mode(Sim&) {
    return {};
}

// False matches the empty mode returned above: an unset VTP mode allows no VLANs.
bool vtp_allows_vlans(Sim&) {
    return false;
}

void spanning_tree_cmd(Sim&) {
}

void interface_range_cmd(Sim&) {
}

void vlan_cmd(Sim&) {
}

void vtp_mode_cmd(Sim&, const std::string&) {
}

void mac_address_table_cmd(Sim&) {
}

void add_sticky_mac(Sim&) {
}

void add_stp_port(Sim&) {
}

void clear_port_security(Sim&, const std::vector<std::string>&, const std::string&) {
}

void show_spanning_tree(Sim&) {
}

void calc_stp_port_roles(Sim&) {
}

void show_spanning_tree_vlan(Sim&) {
}

void show_spanning_tree_summary(Sim&) {
}

void show_switch_interfaces(Sim&) {
}

void show_switch_running_config(Sim&) {
}

// Reports disagreement whatever domain, password or trunk mode is stored.
bool vtp_sync_check(Sim&) {
    return false;
}

}  // namespace tw::sim
