// Small run-time values of the protocol subsystems that live as long as the
// simulator window, not in the database.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw::sim {

struct ProtocolState {
    // Counted by a VTP server on every entry into its VLAN database; it stops
    // at its maximum rather than wrapping to a negative revision.
    std::int64_t vtp_config_revision = 0;
    int rip_version = 0;
    // Addresses already taken on this run: filled by interface addresses and
    // DHCP assignments, rebuilt from the lab at every load and reset.
    std::vector<std::string> taken_addresses;
    // Sources noted by a bare redistribute line ("static", "rip", "eigrp",
    // "ospf"), one entry per line, for default-metric to record; one list
    // for the whole run, whatever the router or process.
    std::vector<std::string> redistributed;
    // Virtual links typed on one end only: the router's name followed by
    // the name of the router it named.
    std::vector<std::string> pending_virtual_links;
};

}  // namespace tw::sim
