#include <optional>
#include <utility>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/hosts/access_point_settings.h"
#include "sim/hosts/handlers.h"
#include "sim/hosts/host_lookups.h"
#include "sim/hosts/wireless_reach.h"
#include "sim/hosts/wireless_settings.h"
#include "sim/core/lan_lookups.h"
#include "sim/core/reply_texts.h"

namespace tw::sim {

namespace hosts {

namespace {

using NetworkKey = std::pair<std::string, std::string>;  // network name, key

std::optional<NetworkKey> pc_network(Sim& sim, const std::string& pc) {
    const auto row = load_wireless_settings(sim, pc);
    if (!row) return std::nullopt;
    return NetworkKey{row->netname, row->password};
}

std::optional<NetworkKey> peer_network(Sim& sim, const std::string& peer) {
    const std::string category = core::device_category(sim, peer);
    if (category == "Wireless PC") return pc_network(sim, peer);
    if (category != "AccessPoint") return std::nullopt;
    const auto ap = load_wireless_page(sim, peer);
    if (!ap) return std::nullopt;
    return NetworkKey{ap->wireless_netname, ap->wireless_secpass};
}

// Whether the first interface of the device holds the address: only that
// row counts, whatever its state.
bool first_address_is(Sim& sim, const std::string& device, const std::string& address) {
    const auto rows = interfaces_of(sim, device);
    return !rows.empty() && rows.front().ip == address && address != "UA";
}

bool is_linked(const std::string& far_device) { return !far_device.empty() && far_device != "UA"; }

// The device within two links of the access point whose first address is the
// target; empty when there is none.
std::string find_on_access_point_lan(Sim& sim, const std::string& ap, const std::string& target) {
    for (const InterfaceRow& to_x : interfaces_of(sim, ap)) {
        if (!is_linked(to_x.far_device)) continue;
        const std::string& x = to_x.far_device;
        if (first_address_is(sim, x, target)) return x;
        for (const InterfaceRow& to_y : interfaces_of(sim, x)) {
            if (!is_linked(to_y.far_device) || to_y.far_device == ap) continue;
            if (first_address_is(sim, to_y.far_device, target)) return to_y.far_device;
        }
    }
    return {};
}

WirelessReach reach_via_access_point(Sim& sim, const std::string& ap, std::string target) {
    const std::string& pc = sim.interp.cur_device_name;
    if (!is_wireless_associated(sim, ap, pc)) return {WirelessOutcome::refused, target};
    if (target.find('.') == std::string::npos) {
        if (const auto row = first_addressed_interface(sim, device_of_hostname(sim, target))) target = row->ip;
    }
    const std::string found = find_on_access_point_lan(sim, ap, target);
    if (found.empty()) return {WirelessOutcome::not_found, target};
    if (core::device_category(sim, found) == "Wireless PC" && !is_wireless_associated(sim, found, pc))
        return {WirelessOutcome::refused, target};
    // Associated, the PC is one more host of the access point's LAN: it
    // needs an address of its own in the target's subnet, and the target's
    // interface must be up.
    const auto own = first_addressed_interface(sim, pc);
    // A wireless PC's interface is up while it is associated, as it is here.
    const auto held = interface_holding(sim, target, core::device_category(sim, found) != "Wireless PC");
    if (!own || !held || !is_same_subnet(sim, target, held->mask, own->ip)) return {WirelessOutcome::not_found, target};
    return {WirelessOutcome::reached, target};
}

}  // namespace

bool is_wireless_associated(Sim& sim, const std::string& peer, const std::string& wireless_pc) {
    const auto own = pc_network(sim, wireless_pc);
    const auto other = peer_network(sim, peer);
    return own && other && !own->first.empty() && *own == *other;
}

WirelessReach wireless_reach(Sim& sim, const std::string& target) {
    // No access point in reach refuses like an access point that does not
    // associate; with several, the first that reaches the target decides.
    WirelessReach result{WirelessOutcome::refused, target};
    for (const InterfaceRow& row : interfaces_of(sim, sim.interp.cur_device_name)) {
        if (core::device_category(sim, row.far_device) != "AccessPoint") continue;
        result = reach_via_access_point(sim, row.far_device, target);
        if (result.outcome == WirelessOutcome::reached) break;
    }
    return result;
}

}  // namespace hosts

bool is_associated_with_access_point(Sim& sim, const std::string& wireless_pc) {
    for (const hosts::InterfaceRow& row : hosts::interfaces_of(sim, wireless_pc))
        if (core::device_category(sim, row.far_device) == "AccessPoint" &&
            hosts::is_wireless_associated(sim, row.far_device, wireless_pc))
            return true;
    return false;
}

bool is_reachable_if_wireless(Sim& sim, const std::string& address) {
    const auto held = hosts::interface_holding(sim, address, false);
    return !held || core::device_category(sim, held->device) != "Wireless PC" ||
           is_associated_with_access_point(sim, held->device);
}

void wireless_ping(Sim& sim, const std::string& target) {
    const auto r = hosts::wireless_reach(sim, target);
    sim.interp.cmd_output = r.outcome == hosts::WirelessOutcome::reached
                                ? ping_success_text(r.shown)
                                : unreachable_text(r.shown, r.outcome == hosts::WirelessOutcome::refused);
}

}  // namespace tw::sim
