// Access lists, NAT and the router's DHCP commands: the entry points that the command dispatch and the variable
// writer call. Each reads the line and its context from sim.interp and
// answers through sim.interp (cmd_output, flags) or sim.console.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// access-list 1-99 ...
void access_list_cmd(Sim& sim, const std::string& canonical_line);
// access-list 100-199 ...
void ext_access_list_cmd(Sim& sim);
// ip access-group <n> in|out.
void ip_access_group_cmd(Sim& sim, const std::string& canonical_line);
// no ip access-group ...
void no_ip_access_group_cmd(Sim& sim, const std::string& canonical_line);
// ip access-list extended <name>, ip access-group <name> in|out.
void named_acl_cmd(Sim& sim);
// permit|deny ... in a named list.
void named_acl_entry_cmd(Sim& sim);
// no access-list <n>.
void no_access_list_cmd(Sim& sim);
// ip nat inside|outside ...
void ip_nat_cmd(Sim& sim);
// ip nat pool ... and ip nat inside source list <n> pool <name>.
void ip_nat_pool_cmd(Sim& sim);
// no ip nat inside|outside source static ...
void no_ip_nat_static_cmd(Sim& sim);
// no ip nat pool ...
void no_ip_nat_pool_cmd(Sim& sim);
// service dhcp, ip dhcp pool and the DHCP pool mode commands.
void ip_dhcp_pool_cmd(Sim& sim);
// ip address dhcp.
void ip_address_dhcp_cmd(Sim& sim);
// no ip address dhcp.
void no_ip_address_dhcp_cmd(Sim& sim);
// clear ip dhcp binding <address>|*.
void clear_ip_dhcp_binding_cmd(Sim& sim);

// show ip dhcp binding: writes its lines into sim.show_scratch.
void show_ip_dhcp_binding(Sim& sim);
// The address the router's DHCP client took on the interface, "UA" when none.
std::string dhcp_int_ip(Sim& sim, const std::string& interface_name, const std::string& device);
// The mask of that lease, "UA" when the interface has none.
std::string dhcp_int_mask(Sim& sim, const std::string& interface_name, const std::string& device);

}  // namespace tw::sim
