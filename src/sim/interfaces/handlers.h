// Interface, sub-interface and addressing commands: the entry points that the command dispatch and the variable
// writer call. Each reads the line and its context from sim.interp and
// answers through sim.interp (cmd_output, flags) or sim.console.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

// Writes the variables of a matched command in a router's interface modes (twin of set_config_vars).
void set_int_config_vars(Sim& sim, const std::vector<std::string>& names, const std::string& command_text);
// True when the physical interface in cur_interface still has an address or frame-relay maps.
bool int_has_address(Sim& sim);
// Creates the sub-interface cur_subif_num of the physical interface cur_interface.
void create_subinterface(Sim& sim);
// frame-relay map ... on a serial interface.
void frame_relay_map_cmd(Sim& sim);
// no frame-relay map ... on a serial interface.
void no_frame_relay_map_cmd(Sim& sim);
// no ip address in a sub-interface.
void clear_subint_address(Sim& sim);
// True when a sub-interface address is already held elsewhere.
bool subint_ip_in_use(Sim& sim, const std::string& address);
// ip address in a sub-interface.
void set_subint_address(Sim& sim, const std::string& address, const std::string& mask);
// frame-relay interface-dlci in a sub-interface.
void set_subint_dlci(Sim& sim, int dlci);
// no ip address on an interface.
void clear_int_address(Sim& sim, const std::string& device, const std::string& interface_name);
// The interface of the device with that number no longer holds a lease: the
// binding a pool kept for it is forgotten.
void end_interface_lease(Sim& sim, std::int64_t dev_no, const std::string& interface_name);
// Gives back the lease of the device's interface, and with it the
// interface's address; nothing when it holds none.
void release_lease(Sim& sim, const std::string& device, const std::string& interface_name);
// The mac_addr of a client's dhcp_info_tbl row while it holds no lease yet
// still asks for one (ip address dhcp given while it was down): the row
// says so in the lab file as it is, and no MAC address is shown for it.
inline constexpr const char* kLeaseAwaited = "NA";
// A client interface that is administratively down holds no lease: it gives
// back the one it had and awaits a new one for when it comes up.
void release_leases_of_shut_interfaces(Sim& sim);
// The reply refusing an interface address that is its subnet's network or
// broadcast address; empty when the address may be given.
std::string subnet_end_refusal(const std::string& address, const std::string& mask);
// True when the address is held by another interface.
bool int_ip_in_use(Sim& sim, const std::string& address, const std::string& device, const std::string& interface_name);
// Stores an interface address in the topology tables.
void set_int_address(Sim& sim, const std::string& address, const std::string& mask, const std::string& device, const std::string& interface_name);
// Encapsulation and LMI type of the interface that owns path_dest_ip; empty when none does.
std::string frame_encap_type(Sim& sim);
std::string frame_lmi_type(Sim& sim);
// show cdp neighbors and show cdp neighbors detail on a router or a switch: the display's
// text, each line ending with a line break, for the show output.
std::string show_cdp_neighbors(Sim& sim);
std::string show_cdp_neighbors_detail(Sim& sim);
// A device's category (Dev_cat): the model of a router or switch, "PC" ...; empty for an unknown name.
std::string get_dev_cat(Sim& sim, const std::string& device);
// The current device's line passwords; empty when unset in the table.
std::string get_lineconsole_pass(Sim& sim);
std::string get_lineaux_pass(Sim& sim);
std::string get_linevty_pass(Sim& sim);
// A device's CDP hold time variable; empty when it has none.
std::string get_cdp_holdtime(Sim& sim, const std::string& device);
// Pairs an address with the router Ethernet addresses of its subnet.
void add_eth_iplist(Sim& sim, const std::string& address, const std::string& mask);

}  // namespace tw::sim
