// Switching: VLANs and VTP, port security and static MAC entries, interface
// ranges, the spanning tree and the layer-2 checks of the path search. The
// command dispatch, the variable writer, the show dispatcher and the
// reachability engine call these entry points; each reads the line and its
// context from sim.interp and answers through sim.interp.cmd_output or the
// show scratch buffer.
#pragma once

#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

// VLAN database and VTP.
// The current device's vtp_mode variable, empty when it has none.
std::string get_vtp_mode(Sim& sim);
// True when the VTP mode is set and is not client (in any letter case).
bool vtp_allows_vlans(Sim& sim);
// vlan database: a VTP server counts one more configuration revision.
void enter_vlan_database(Sim& sim);
// vlan <n> [name <name>] and no vlan <n>.
void vlan_cmd(Sim& sim);
// vtp client|server|transparent.
void vtp_mode_cmd(Sim& sim, const std::string& mode);
// switchport access vlan <n> on a port or range: any VLAN the switch knows;
// no switchport access vlan puts the ports back in VLAN 1.
void switchport_access_vlan_cmd(Sim& sim);

// Port security, static MAC entries and interface ranges.
// mac-address-table static <mac> vlan <n> interface <type> <port>.
void mac_address_table_cmd(Sim& sim);
// switchport port-security mac-address sticky <mac>.
void add_sticky_mac(Sim& sim);
// no switchport port-security: the port's variables (names prefixed with the
// interface) back to their defaults, its sticky addresses forgotten.
void clear_port_security(Sim& sim, const std::vector<std::string>& names, const std::string& device_column);
// interface range <type> 0/a - b on a switch: lists the ports of the range.
void interface_range_cmd(Sim& sim);

// Spanning tree.
// spanning-tree ... and no spanning-tree vlan ...
void spanning_tree_cmd(Sim& sim);
// Records cur_interface as a spanning-tree port of the current switch.
void add_stp_port(Sim& sim);
// The root bridge: its name, "#" and its MAC address ("#" alone when none).
std::string elect_root_bridge(Sim& sim);
// Rebuilds the switch-to-switch links and port roles; writes no output.
void calc_stp_port_roles(Sim& sim);

// Show builders: each writes its lines into sim.show_scratch.
// show spanning-tree: elects the root bridge and shows VLAN 1.
void show_spanning_tree(Sim& sim);
// show spanning-tree vlan <n> (the VLAN 1 view whatever the number).
void show_spanning_tree_vlan(Sim& sim);
// show spanning-tree summary.
void show_spanning_tree_summary(Sim& sim);
// show interfaces of a 2970G-24T switch.
void show_switch_interfaces(Sim& sim);
// The current switch's configuration, from its hostname line to "end", as
// show running-config prints it after its heading and a saved startup
// configuration holds it; show running-config itself.
std::string switch_configuration(Sim& sim);
void show_switch_running_config(Sim& sim);

// The management interface.
// The VLAN whose interface holds the switch's address (1 unless moved).
int management_vlan(Sim& sim, const std::string& sw);
// Whether "shutdown" was given on it. A lab that never says keeps the
// switch answering at its address, as labs made before always did.
bool management_shut(Sim& sim, const std::string& sw);
// interface vlan <n> on a switch: selects the management interface, moving
// it to VLAN n while it holds no address; refused while it holds one in
// another VLAN.
void interface_vlan_cmd(Sim& sim);

// Layer-2 checks.
// Does one LAN carry frames between the device and the address (its switch
// ports up, the same access VLAN or 802.1Q VLAN, agreeing trunks between)?
bool lan_leg_ok(Sim& sim, const std::string& device, const std::string& address);
// The same between the interfaces holding two addresses.
bool lan_leg_between(Sim& sim, const std::string& address, const std::string& other);
// The interface of the router through which it serves the current device:
// the first that is up and on the device's LAN and VLAN; "" when none is.
std::string serving_interface(Sim& sim, const std::string& router);
// True when the trunk link to the neighbouring switch agrees in VTP domain
// and password (a transparent neighbour is looked past).
bool vtp_sync_check(Sim& sim);

}  // namespace tw::sim
