// Access lists, NAT and the router's DHCP server and client: the commands the
// dispatch calls, the show builder and lease getters the show commands call,
// and the checks the path search asks at every hop. Commands read their line
// from sim.interp and answer through sim.interp.cmd_output.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

// access-list 1-99 permit|deny ...
void access_list_cmd(Sim& sim);
// access-list 100-199 permit|deny <protocol> <source> <destination> ...
void ext_access_list_cmd(Sim& sim);
// no access-list <n>.
void no_access_list_cmd(Sim& sim);
// ip access-group <n> in|out on an interface.
void ip_access_group_cmd(Sim& sim);
// no ip access-group <n> in|out on an interface.
void no_ip_access_group_cmd(Sim& sim);
// ip access-list extended <name>, and ip access-group <name> in|out.
void named_acl_cmd(Sim& sim);
// no ip access-group <name> in|out on an interface.
void no_named_access_group_cmd(Sim& sim);
// permit|deny ... in the named-list mode.
void named_acl_entry_cmd(Sim& sim);

// ip nat inside|outside on an interface, and the static and interface
// overload forms in global configuration.
void ip_nat_cmd(Sim& sim);
// ip nat pool ... and ip nat inside source list <n> pool <name>.
void ip_nat_pool_cmd(Sim& sim);
// no ip nat inside|outside source static|list ... in global configuration,
// and no ip nat inside|outside on an interface.
void no_ip_nat_static_cmd(Sim& sim);
// no ip nat pool ... and no ip nat inside source list <n> pool <name> ...
void no_ip_nat_pool_cmd(Sim& sim);

// service dhcp, ip dhcp pool and the DHCP pool mode commands.
void ip_dhcp_pool_cmd(Sim& sim);
// ip address dhcp on the current interface.
void ip_address_dhcp_cmd(Sim& sim);
// no ip address dhcp on the current interface.
void no_ip_address_dhcp_cmd(Sim& sim);
// Every interface that asked for its address by DHCP and waits for it
// takes its lease once it is up and a pool on its link can give one.
void lease_awaiting_interfaces(Sim& sim);
// What a router's pool offers a host on the LAN that enters the router by
// the interface holding server_ip: nothing when the router has no pool for
// that LAN, an empty address when every address of the pool is taken.
struct PoolOffer {
    std::string address, mask, gateway, dns;
};
std::optional<PoolOffer> offer_from_router_pool(Sim& sim, const std::string& router, const std::string& server_ip,
                                                const std::string& client);
// True when the address lies in the pool that the router offers on the LAN
// entering it by the interface holding server_ip: that interface leased it.
bool leased_from_router_pool(Sim& sim, const std::string& router, const std::string& server_ip,
                             const std::string& address);
// Lists the address and MAC address that the host's interface now holds,
// leased from a router's pool, among that router's bindings.
void bind_host_lease(Sim& sim, const std::string& host, const std::string& interface_name);
// clear ip dhcp binding <address>|*.
void clear_ip_dhcp_binding_cmd(Sim& sim);

// show ip dhcp binding: writes its lines into sim.show_scratch.
void show_ip_dhcp_binding(Sim& sim);
// The address the router's DHCP client took on the interface, "UA" when none.
std::string dhcp_int_ip(Sim& sim, const std::string& interface_name, const std::string& device);
// The mask of that lease: "UA" without a lease, empty when no server serves
// the interface any more.
std::string dhcp_int_mask(Sim& sim, const std::string& interface_name, const std::string& device);
// True when the interface took its address by DHCP (ip address dhcp): it
// holds a lease or awaits one.
bool is_dhcp_client(Sim& sim, const std::string& interface_name, const std::string& device);

// What the path search asks at each interface and hop.
enum class AclDirection { inbound, outbound };

// The standard, extended and named lists applied to the interface with that
// address, in that direction, together: true when they let a packet from
// path_src_ip to the target pass.
bool acl_permits(Sim& sim, const std::string& interface_ip, const std::string& target, AclDirection direction);

// NAT at the start of a search: whether the device translates the console
// device's addresses, and the outside interfaces the translated addresses
// leave by (empty when none qualifies).
bool is_nat_enabled(Sim& sim, const std::string& device);
std::vector<std::string> nat_translate_sources(Sim& sim, const std::string& nat_device);
// Whether the ping target is an inside global address of the start device.
bool is_inside_global_target(Sim& sim);

// How a translating router translates the packets of a host behind its
// inside interfaces: the inside global address they leave with (its static
// mapping, else its list's interface or pool) and whether the host shares it
// with the other hosts of its list (overload); a pool without overload gives
// each host an address of its own, in the order the hosts' traffic began.
// nullopt when the router does not translate the host's packets.
struct NatHostTranslation {
    std::string inside_global;
    bool overload = false;
};
std::optional<NatHostTranslation> nat_host_translation(Sim& sim, const std::string& nat_device,
                                                      const std::string& host);

// A conversation through a translating router: the inside host whose
// packets it translated and the outside address they went to, or for a
// published host came from. The command being run names its protocol.
void record_nat_traffic(Sim& sim, const std::string& nat_device, const std::string& inside_local,
                        const std::string& outside, bool from_outside);

// What the router's translation table holds: each static mapping, and each
// inside host whose traffic it translated; under each, one entry per
// conversation with its protocol and ports ("address:port"). A host that
// shares its address by overload has its conversations alone, told apart by
// their inside global ports.
struct NatConversation {
    std::string protocol, inside_global, inside_local, outside_local, outside_global;
};
struct NatTranslation {
    std::string inside_global, inside_local, outside_local = "UA", outside_global = "UA";
    bool overload = false;
    std::vector<NatConversation> conversations;
};
std::vector<NatTranslation> nat_translations(Sim& sim, const std::string& nat_device);

// A static mapping publishes an inside host to the outside: a packet for
// its inside global address enters the translating router by the outside
// interface on that address's network (`entry`) and goes on to the inside
// local host. nullopt when no translating router publishes the address.
struct NatPublished {
    std::string entry, inside_local;
};
std::optional<NatPublished> nat_published(Sim& sim, const std::string& inside_global);

}  // namespace tw::sim
