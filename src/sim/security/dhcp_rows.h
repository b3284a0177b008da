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

// The pool of the server row that serves the device's interface.
struct ServedPool {
    std::string network, mask, dns_server, default_router, domain_name;
};
std::optional<ServedPool> pool_serving(Sim& sim, const std::string& device, const std::string& interface_name);

// The address leased to the interface of the device with that number;
// nullopt when the interface has no row.
std::optional<std::string> leased_address(Sim& sim, std::int64_t device, const std::string& interface_name);

}  // namespace tw::sim
