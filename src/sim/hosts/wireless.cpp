/*
 * Decides whether a wireless PC is joined to a network, by comparing name and key with those of
 * the device at the other end, and from that whether an address can be reached. An address leads
 * to the interface holding it, then to its device, then to the access points that device is linked
 * to.
 */
#include <optional>
#include <utility>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/hosts/handlers.h"
#include "sim/hosts/access_point_settings.h"
#include "sim/hosts/host_lookups.h"
#include "sim/hosts/wireless_reach.h"
#include "sim/hosts/wireless_settings.h"

namespace tw::sim {

namespace hosts {

namespace {

using NetworkKey = std::pair<std::string, std::string>;  // network name, key

std::optional<NetworkKey> pc_network(Sim& sim, const std::string& pc) {
    const auto row = load_wireless_settings(sim, pc);
    if (!row) return std::nullopt;
    return NetworkKey{row->netname, row->password};
}

// Devices of any other category have no network to compare and yield nullopt, as does an access
// point without stored settings.
std::optional<NetworkKey> peer_network(Sim& sim, const std::string& peer) {
    const std::string category = core::device_category(sim, peer);
    if (category == "Wireless PC") return pc_network(sim, peer);
    if (category != "AccessPoint") return std::nullopt;
    const auto ap = load_wireless_page(sim, peer);
    if (!ap) return std::nullopt;
    return NetworkKey{ap->wireless_netname, ap->wireless_secpass};
}

}  // namespace

// Name and key must match exactly, case included: "Lab" and "lab" differ. Missing settings or an
// empty name never count as joined.
bool is_wireless_associated(Sim& sim, const std::string& peer, const std::string& wireless_pc) {
    const auto own = pc_network(sim, wireless_pc);
    const auto other = peer_network(sim, peer);
    return own && other && !own->first.empty() && *own == *other;
}

}  // namespace hosts

// One matching access point among the far ends of the PC's interfaces is enough; without
// interfaces the result is false.
bool is_associated_with_access_point(Sim& sim, const std::string& wireless_pc) {
    for (const hosts::InterfaceRow& row : hosts::interfaces_of(sim, wireless_pc))
        if (core::device_category(sim, row.far_device) == "AccessPoint" &&
            hosts::is_wireless_associated(sim, row.far_device, wireless_pc))
            return true;
    return false;
}

// Only an address held by a wireless PC can fail here. One that no interface holds, or that
// another kind of device holds, gives true.
bool is_reachable_if_wireless(Sim& sim, const std::string& address) {
    const auto held = hosts::interface_holding(sim, address);
    return !held || core::device_category(sim, held->device) != "Wireless PC" ||
           is_associated_with_access_point(sim, held->device);
}

}  // namespace tw::sim
