// Where a PC, work station or wireless PC keeps its IPv4 settings: its row of
// pcipv4prop, which the IPv4 dialog and ipconfig/all read, and its interface
// row in the routing views, which the reachability engine reads as the
// host's address. Every address save writes both with one new MAC address,
// so the two always agree.
//
// Every routine takes the device it works for: a dialog stores for the
// device it was opened for, whatever device the console has moved to since.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tw::sim {

struct Sim;

namespace hosts {

// The host's address interface by its kind: "Ethernet0" for a PC,
// "Wireless0" for a wireless PC, empty for any other kind (a work station).
std::string host_interface_name(Sim& sim, const std::string& device);

// dev_no of the device in the current routing device table; 0 when none.
std::int64_t get_dev_no(Sim& sim, const std::string& device);

// True when an interface row of another device than `device` holds the
// address (the device's own rows never count, "UA" never counts).
bool is_address_in_use(Sim& sim, const std::string& device, const std::string& address);

// Writes address, mask and MAC address to the device's interface row of that
// name in the routing views (the MAC address to the interface table alone);
// a device without the row, or an empty name, has nothing written.
void write_interface_row(Sim& sim, const std::string& device, const std::string& interface_name,
                         const std::string& address, const std::string& mask, const std::string& mac);

// The stored settings of a host, as pcipv4prop keeps them.
struct Ipv4Row {
    std::string ipadd = "UA";
    std::string maskadd = "UA";
    std::string defgateway = "UA";
    std::string pref_dns = "UA";
    std::string alt_dns = "UA";
    bool ipautomatic = false;
    bool dnsautomatic = false;
    std::string macaddr = "UA";
};

// The host's row: the one under its interface name, else the one it has
// under any other name; nullopt when it has none.
std::optional<Ipv4Row> load_ipv4_settings(Sim& sim, const std::string& device);

// A typed address: the address, its mask and gateway (each dotted or "UA").
// A new MAC address goes to the row and to the interface row.
void save_static_ipv4(Sim& sim, const std::string& device, const std::string& address, const std::string& mask,
                      const std::string& gateway);

// Typed DNS servers (dotted or "UA"); the address columns are left alone.
void save_static_dns(Sim& sim, const std::string& device, const std::string& preferred, const std::string& alternate);

// DNS servers handed out by a DHCP server, stored as they come ("UA" too).
void save_obtained_dns(Sim& sim, const std::string& device, const std::string& preferred, const std::string& alternate);

// An address a DHCP server leased: the host's row is written anew with the
// lease (its DNS columns follow in the DNS step) and the interface row gets
// the address, the mask and a new MAC address.
void store_dhcp_lease(Sim& sim, const std::string& device, const std::string& address, const std::string& gateway,
                      const std::string& mask);

// A host that asked for a lease and got none has no address: its settings
// row and its interface's address go, as on a real host whose old lease is
// not renewed.
void drop_host_address(Sim& sim, const std::string& device);

}  // namespace hosts
}  // namespace tw::sim
