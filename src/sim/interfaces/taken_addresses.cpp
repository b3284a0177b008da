/*
 * Keeps taken addresses in one list in the simulator's state, searched from the front; slots
 * blanked mid-list are not refilled.
 */
#include "sim/interfaces/taken_addresses.h"

#include <algorithm>

#include "sim/app/sim.h"

namespace tw::sim {

void record_taken_address(Sim& sim, const std::string& address) {
    auto& list = sim.protocols.taken_addresses;
    // Guards the overwrite below: an empty list or an occupied last slot gets a fresh slot first.
    if (list.empty() || !list.back().empty()) list.emplace_back();
    list.back() = address;
    list.emplace_back();
}

void give_back_address(Sim& sim, const std::string& address) {
    auto& list = sim.protocols.taken_addresses;
    const auto it = std::find(list.begin(), list.end(), address);
    if (it != list.end()) it->clear();
}

bool is_dhcp_assigned(Sim& sim, const std::string& address) {
    // Blank slots would otherwise match an empty address.
    if (address.empty()) return false;
    const auto& list = sim.protocols.taken_addresses;
    return std::find(list.begin(), list.end(), address) != list.end();
}

}  // namespace tw::sim
