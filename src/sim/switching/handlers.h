// Switching commands: the entry points that the command dispatch and the variable
// writer call. Each reads the line and its context from sim.interp and
// answers through sim.interp (cmd_output, flags) or sim.console.
#pragma once

#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

// The current device's vtp_mode variable.
std::string get_vtp_mode(Sim& sim);
// True when the VTP mode is set and not client.
bool vtp_allows_vlans(Sim& sim);
// spanning-tree ... and no spanning-tree vlan ...
void spanning_tree_cmd(Sim& sim);
// interface range <type> 0/a - b on a switch.
void interface_range_cmd(Sim& sim);
// vlan <n> [name <name>] and no vlan <n>.
void vlan_cmd(Sim& sim);
// vtp client|server|transparent.
void vtp_mode_cmd(Sim& sim, const std::string& mode);
// mac-address-table ...
void mac_address_table_cmd(Sim& sim);
// switchport port-security mac-address sticky <mac>.
void add_sticky_mac(Sim& sim);
// Records cur_interface as a spanning-tree port of the current device.
void add_stp_port(Sim& sim);
// no switchport port-security.
void clear_port_security(Sim& sim, const std::vector<std::string>& names, const std::string& device_column);

// Show builders: each writes its lines into sim.show_scratch.
// show spanning-tree: elects the root bridge and shows VLAN 1.
void show_spanning_tree(Sim& sim);
// Rebuilds the switch-to-switch links and port roles; writes nothing.
void calc_stp_port_roles(Sim& sim);
// show spanning-tree vlan <n> (the VLAN 1 view whatever the number).
void show_spanning_tree_vlan(Sim& sim);
// show spanning-tree summary.
void show_spanning_tree_summary(Sim& sim);
// show interfaces and show running-config of a 2970G-24T switch.
void show_switch_interfaces(Sim& sim);
void show_switch_running_config(Sim& sim);
// True when the trunk link to the neighbouring switch agrees in VTP domain
// and password (a transparent neighbour is looked past).
bool vtp_sync_check(Sim& sim);

}  // namespace tw::sim
