// The port roles that the spanning-tree views print, as the last role
// calculation left them in the scratch tables temptbl (the links kept
// between devices) and tempstp (the ports with a role).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::sim {
struct Sim;
}

namespace tw::sim::switching {

struct PortRole {
    bool root_bridge = false;  // the row names the root bridge
    std::string device;
    std::string port;          // empty on the plain view's root row
    bool designated = false;
    bool root_port = false;
};

std::vector<PortRole> read_port_roles(Sim& sim);
// The ports of the device's kept links, in interface-name order.
std::vector<std::string> linked_ports(Sim& sim, std::int64_t devnum);
// Replaces the port roles with one row naming the root bridge (none when
// there is no root).
void write_root_row(Sim& sim, const std::string& root);

}  // namespace tw::sim::switching
