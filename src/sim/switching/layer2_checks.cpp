// The layer-2 checks of the path search. Frames are not simulated: VLANs,
// trunks and VTP act on reachability through yes/no questions answered from
// the configuration variables and the links of the interface table.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/device_lookup.h"
#include "sim/core/numbers.h"
#include "sim/switching/handlers.h"
#include "sim/switching/switch_reads.h"

namespace tw::sim {

namespace {

using switching::LinkRow;
using switching::is_switch;

std::optional<std::string> variable(Sim& sim, const std::string& device, const std::string& name) {
    return core::read_variable_of(sim, device, name);
}

// Overwrites target with the variable's value when the device has one.
void take(Sim& sim, std::string& target, const std::string& device, const std::string& name) {
    if (auto v = variable(sim, device, name)) target = *v;
}

// Overwrites target with the port's access VLAN when it reads as a number.
void take_vlan(Sim& sim, int& target, const std::string& device, const std::string& port) {
    const auto v = variable(sim, device, port + "_vlan");
    if (v && core::read_number(*v)) target = core::to_int16(*v);
}

// The switch whose management interface holds the address; empty when none.
std::string switch_with_address(Sim& sim, const std::string& address) {
    auto st = sim.db.query("SELECT Device_Name FROM device WHERE \"index\" = 2 ORDER BY rowid");
    std::vector<std::string> switches;
    while (st.next()) switches.push_back(st.text(0));
    for (const std::string& s : switches)
        if (variable(sim, s, "FastEthernet1_ip_address").value_or("") == address) return s;
    return {};
}

// One end of the path: the switch it hangs off and the access VLAN there.
struct End {
    int vlan = 0;
    std::string sw;
    bool shut = false;  // its switch port is shut down
};

// An end device reaches the path through the last switch port it is linked
// to; a switch is its own end, in VLAN 1 where its management interface is.
End end_from_links(Sim& sim, const std::vector<LinkRow>& rows) {
    End end;
    for (const LinkRow& r : rows) {
        if (!is_switch(sim, r.next_dev)) continue;
        take_vlan(sim, end.vlan, r.next_dev, r.next_int);
        end.sw = r.next_dev;
        end.shut = variable(sim, r.next_dev, r.next_int + "_shutdown").value_or("") == "down";
    }
    return end;
}

// The trunk towards an end's switch as its switch neighbour sees it: that
// neighbour's mode on the port facing the switch, its VTP domain and password.
struct Trunk {
    std::string mode;
    std::string password;
    std::string domain;
};

Trunk trunk_towards(Sim& sim, const std::string& sw) {
    Trunk t;
    if (sw.empty()) return t;
    for (const LinkRow& r : switching::linked_interfaces(sim, sw)) {
        if (!is_switch(sim, r.next_dev)) continue;
        take(sim, t.mode, r.next_dev, r.next_int + "_trunk_opmode");
        take(sim, t.password, r.next_dev, "vtp_pass");
        take(sim, t.domain, r.next_dev, "vtp_domain");
    }
    return t;
}

bool vlan_path_check(Sim& sim) {
    const std::string& source = sim.interp.cur_device_name;
    const std::string& target = sim.reach.ping_typed_dest;

    const End from = is_switch(sim, source) ? End{1, source}
                                             : end_from_links(sim, switching::linked_interfaces(sim, source));
    End to = end_from_links(sim, switching::linked_interfaces_with_ip(sim, target));
    // A shut-down switch port carries nothing, whatever its VLAN.
    if (from.shut || to.shut) return false;
    auto empty = sim.db.scalar("SELECT count(*) FROM vlan_info");
    if (!empty || std::get<std::int64_t>(*empty) == 0) return true;
    if (to.sw.empty()) {
        const std::string managed = switch_with_address(sim, target);
        if (!managed.empty()) to = {1, managed};
    }
    const Trunk ts = trunk_towards(sim, from.sw), td = trunk_towards(sim, to.sw);
    const bool trunks_agree = ts.mode.empty() || td.mode.empty() ||
                              (ts.mode == "trunk" && td.mode == "trunk" && ts.password == td.password &&
                               ts.domain == td.domain);
    return from.vlan == to.vlan && trunks_agree;
}

bool has_dot1q_subinterface(Sim& sim) {
    auto found = sim.db.scalar("SELECT count(*) FROM " + db::quote_ident(sim.tables.tbl_frame_map) + " m JOIN " +
                               db::quote_ident(sim.tables.tbl_frame_ip) +
                               " f ON f.\"index\" = m.ref WHERE m.encap_short = 'dot1q'");
    return found && std::get<std::int64_t>(*found) > 0;
}

}  // namespace

// With a router on a stick (any 802.1Q sub-interface in the lab) the only
// question is whether the switch port facing the router is a trunk.
bool vlan_reach_check(Sim& sim) {
    if (!has_dot1q_subinterface(sim)) return vlan_path_check(sim);
    std::string mode;
    for (const LinkRow& r : switching::linked_interfaces_with_ip(sim, sim.interp.path_dest_ip)) {
        if (!is_switch(sim, r.next_dev) || core::device_type_of(sim, r.dev).value_or(0) != 1) continue;
        take(sim, mode, r.next_dev, r.next_int + "_trunk_opmode");
    }
    return mode == "trunk";
}

bool vtp_sync_check(Sim& sim) {
    const std::string& self = sim.interp.cur_device_name;
    const std::string domain = variable(sim, self, "vtp_domain").value_or("");
    const std::string password = variable(sim, self, "vtp_pass").value_or("");
    std::string neighbour, mode, n_domain, n_password, n_trunk, own_trunk;
    for (const LinkRow& r : switching::linked_interfaces(sim, self)) {
        if (!is_switch(sim, r.next_dev)) continue;
        neighbour = r.next_dev;
        take(sim, mode, r.next_dev, "vtp_mode");
        take(sim, n_domain, r.next_dev, "vtp_domain");
        take(sim, n_password, r.next_dev, "vtp_pass");
        take(sim, n_trunk, r.next_dev, r.next_int + "_trunk_opmode");
        take(sim, own_trunk, self, r.int_name + "_trunk_opmode");
    }
    if (mode != "transparent")
        return own_trunk == "trunk" && n_trunk == "trunk" && n_domain == domain && n_password == password;
    // A transparent switch passes VTP on: the switch beyond it must agree.
    std::string far_domain, far_password, far_trunk;
    for (const LinkRow& r : switching::linked_interfaces(sim, neighbour)) {
        if (r.next_dev == self || !is_switch(sim, r.next_dev)) continue;
        take(sim, far_domain, r.next_dev, "vtp_domain");
        take(sim, far_password, r.next_dev, "vtp_pass");
        take(sim, far_trunk, r.next_dev, r.next_int + "_trunk_opmode");
    }
    return far_domain == domain && far_password == password && far_trunk == "trunk" && own_trunk == "trunk" &&
           n_trunk == "trunk";
}

}  // namespace tw::sim
