// A Server's settings: its own address, its DHCP scope and its administrator
// login, one row of dhcpserver_tbl per server (the telnet login and the DHCP
// client read it), and the server's address on its Ethernet0 interface row.
#pragma once

#include <optional>
#include <string>

namespace tw::sim {

struct Sim;

namespace hosts {

// The row's columns in table order but the key; "UA" marks an unset value.
struct ServerRow {
    std::string servipadd = "UA";
    std::string servsubnetmask = "UA";
    std::string serverdefgateway = "UA";
    std::string dhcpstartadd = "UA";
    std::string dhcpendadd = "UA";
    std::string dhcpsubnetmask = "UA";
    std::string dhcpdefgateway = "UA";
    std::string dhcpdns1add = "UA";
    std::string dhcpdns2add = "UA";
    std::string macaddr = "UA";
    std::string servuname = "UA";
    std::string servpass = "UA";
};

std::optional<ServerRow> load_server_settings(Sim& sim, const std::string& server);

// Inserts or updates the server's row with a new MAC address, and writes
// address, mask and MAC address to the server's Ethernet0 interface row.
void save_server_settings(Sim& sim, const std::string& server, ServerRow row);

}  // namespace hosts
}  // namespace tw::sim
