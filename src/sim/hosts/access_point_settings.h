// An access point's settings: its Wireless page (accpoint_wireless, which
// the wireless association test reads) and its Setup page in either
// connection type (accpoint_setup_autoconfdhcp for "Automatic
// Configuration-DHCP", accpoint_setup_staticip for "Static IP"), one row per
// access point in each table, keyed by its device name. Also what the DHCP
// client table lists.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

namespace hosts {

struct WirelessPageRow {
    std::string wireless_conf = "Manual";
    std::string wireless_netmode;
    std::string wireless_netname;
    std::string wireless_channel;
    std::string wireless_broadcast;
    std::string wireless_secmode;
    std::string wireless_macfilter;
    std::string wireless_secpass = "UA";
};

std::optional<WirelessPageRow> load_wireless_page(Sim& sim, const std::string& access_point);
void save_wireless_page(Sim& sim, const std::string& access_point, const WirelessPageRow& row);

enum class ConnectionType { autoconf_dhcp, static_ip };

// The Setup page's values; the three Internet columns belong to the Static
// IP type alone. Addresses are dotted or "UA", names text or "UA".
struct SetupRow {
    std::string internet_ipadd = "UA";
    std::string subnetmask = "UA";
    std::string def_gateway = "UA";
    std::string localip_add = "UA";
    std::string local_subnetmask = "UA";
    std::string dhcp_startadd = "UA";
    long long max_dhcpusers = 0;
    long long client_leasetime = 0;
    std::string staticdns1 = "UA";
    std::string staticdns2 = "UA";
    std::string router_name = "UA";
    std::string host_name = "UA";
    std::string domain_name = "UA";
};

std::optional<SetupRow> load_setup_page(Sim& sim, const std::string& access_point, ConnectionType type);

// Inserts or updates the row of that connection type. The DHCP server gets a
// new MAC address while it has a starting address, the local interface while
// it has an address; "UA" otherwise.
void save_setup_page(Sim& sim, const std::string& access_point, ConnectionType type, const SetupRow& row);

// The access point's local address as its DHCP setup stores it; nullopt
// when it has no row.
std::optional<std::string> access_point_local_address(Sim& sim, const std::string& access_point);

// The access point whose Setup page gives it the local address, and the
// page's mask; nullopt when none does.
struct AccessPointAddress {
    std::string access_point, mask;
};
std::optional<AccessPointAddress> access_point_with_local_address(Sim& sim, const std::string& address);

// A host of the lab that holds an automatically obtained address.
struct DhcpClient {
    std::string hostname;
    std::string ipadd;
    std::string macaddr;
};
std::vector<DhcpClient> dhcp_clients(Sim& sim);

}  // namespace hosts
}  // namespace tw::sim
