// The rows of dhcp_info_tbl that the router's DHCP server and client share:
// one per interface of every device. A server keeps its pool on each of its
// linked rows; a client's lease lives on its own interface's row and is
// served by the server row at the far end of that interface's link.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tw::sim {

struct Sim;

// A server's pool: the network it leases from and what it hands out.
struct ServedPool {
    std::string network, mask, dns_server, default_router, domain_name;
};

// True when the address lies in the pool's network.
bool pool_holds(const ServedPool& pool, const std::string& address);

// The pool offered to the device's interface: that of the server row at the
// far end of its link, when the server's interface there is up and its
// address lies in the pool's network (a pool serves its own subnet only).
std::optional<ServedPool> pool_serving(Sim& sim, const std::string& device, const std::string& interface_name);

// The pool of the router, when it serves DHCP and its pool's network holds
// the address of the router's interface (the one a LAN enters it by).
std::optional<ServedPool> pool_of_router_on(Sim& sim, const std::string& router, const std::string& interface_address);

// The address leased to the interface of the device with that number;
// nullopt when the interface has no row.
std::optional<std::string> leased_address(Sim& sim, std::int64_t device, const std::string& interface_name);

}  // namespace tw::sim
