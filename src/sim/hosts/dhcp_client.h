// The DHCP client of a simulated host. Nothing is exchanged: when the
// learner asks for an automatic address, the host looks for a Server within
// three links, takes the scope of the lab's first configured DHCP server,
// and stores the lowest free address of that scope at once; without a lease
// from a Server, it leases from the pool of the router serving its LAN.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

namespace hosts {

// The server's own address and mask and its scope, as dhcpserver_tbl keeps
// them (dotted texts or "UA").
struct DhcpScope {
    std::string servipadd, servsubnetmask;
    std::string dhcpstartadd, dhcpendadd, dhcpsubnetmask, dhcpdefgateway;
    std::string dhcpdns1add, dhcpdns2add;
};

enum class LeaseOutcome {
    leased,
    no_server,      // no Server within three links, or no server row stored,
                    // and no router pool for the host's LAN
    no_scope,       // an address, mask or scope bound unset or not an address,
                    // or the scope outside the server's subnet
    scope_exhausted // every address of the scope (or the router's pool) taken,
                    // or the start after the end
};

// True when a device of kind "Server" lies one, two or three links away
// from the host (never stepping straight back, skipping unlinked ends).
bool find_dhcp_server(Sim& sim, const std::string& host);

// True when the scope's start under the scope mask and the server's address
// under its own mask give the same network.
bool is_pool_in_server_subnet(const std::string& server, const std::string& server_mask, const std::string& start,
                              const std::string& scope_mask);

// The lowest address of the scope that no other device's interface, no
// other host's stored settings and no run-time assignment holds; only the
// last octet varies, from the start's to the end's. Empty when none is free.
std::string find_free_address(Sim& sim, const std::string& host, const std::string& start, const std::string& end);

// The address step of an automatic choice: a Server's scope, else the pool
// of the router serving the host's LAN.
LeaseOutcome obtain_ip_automatically(Sim& sim, const std::string& host);

// The DNS step of an automatic choice: the scope's two DNS servers, stored
// as they are, or the DNS server of the router pool serving the host's LAN.
// False when neither was found.
bool obtain_dns_automatically(Sim& sim, const std::string& host);

// The address of the DHCP server that leased the host its address: the
// router interface whose pool it came from, or the Server's address; "-"
// for a host whose address was typed or that holds none.
std::string get_dhcp_server_address(Sim& sim, const std::string& host);

// What the learner is told when an automatic address could not be had: for
// want of a free address, or for want of a server that could answer.
inline constexpr const char* kScopeExhaustedMessage =
    "The DHCP server has no free address left in its scope: no IP address was obtained";
inline constexpr const char* kNoServerMessage =
    "No DHCP server answered on this network: no IP address was obtained";

}  // namespace hosts
}  // namespace tw::sim
