// The layer-2 checks of the path search. Frames are not simulated: VLANs,
// trunks and VTP act on reachability through yes/no questions answered from
// the configuration variables and the links of the interface table, asked
// of each LAN leg of a path (a host and its gateway, a gateway and the host
// it delivers to), never of the two ends of the whole path.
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
    for (const std::string& s : switching::lab_switches(sim))
        if (variable(sim, s, "FastEthernet1_ip_address").value_or("") == address) return s;
    return {};
}

// One end of a LAN leg: the switch it hangs off and the access VLAN there.
struct End {
    int vlan = 0;
    std::string sw;
    bool shut = false;     // its switch port is shut down
    bool carried = true;   // a tagged end reaches a trunk port
};

bool has_vlan_row(Sim& sim, const std::string& sw, int vlan) {
    return sim.db.scalar("SELECT 1 FROM vlan_info WHERE vlan_num = ? AND ref_dev = ? LIMIT 1",
                         {std::int64_t{vlan}, switching::vlan_owner_number(sim, sw)})
        .has_value();
}

// Whether the switch knows the VLAN: VLAN 1 always, its own, and as a VTP
// server or client one of a switch of its domain that shares its VLANs.
bool vlan_exists_on(Sim& sim, const std::string& sw, int vlan) {
    if (vlan == 1 || has_vlan_row(sim, sw, vlan)) return true;
    const std::string mode = variable(sim, sw, "vtp_mode").value_or("");
    if (mode != "server" && mode != "client") return false;
    const std::string domain = variable(sim, sw, "vtp_domain").value_or("");
    for (const std::string& other : switching::lab_switches(sim)) {
        if (other == sw || variable(sim, other, "vtp_domain").value_or("") != domain) continue;
        if (variable(sim, other, "vtp_mode").value_or("") == "transparent") continue;
        if (has_vlan_row(sim, other, vlan)) return true;
    }
    return false;
}

// An end device reaches the LAN through the last switch port it is linked
// to; a port without a VLAN of its own is in VLAN 1, and a port in a VLAN
// its switch does not know carries nothing.
End end_from_links(Sim& sim, const std::vector<LinkRow>& rows) {
    End end;
    for (const LinkRow& r : rows) {
        if (!is_switch(sim, r.next_dev)) continue;
        end.vlan = 1;
        take_vlan(sim, end.vlan, r.next_dev, r.next_int);
        end.sw = r.next_dev;
        end.shut = variable(sim, r.next_dev, r.next_int + "_shutdown").value_or("") == "down";
    }
    if (!end.sw.empty() && !vlan_exists_on(sim, end.sw, end.vlan)) end.carried = false;
    return end;
}

// The 802.1Q VLAN of a router's sub-interface ("Ethernet0.10"); none for
// any other interface or one without the encapsulation.
std::optional<int> dot1q_vlan(Sim& sim, const LinkRow& r) {
    const std::size_t dot = r.int_name.find('.');
    if (dot == std::string::npos) return std::nullopt;
    auto st = sim.db.query("SELECT m.frame_type FROM " + db::quote_ident(sim.tables.tbl_frame_map) + " m JOIN " +
                               db::quote_ident(sim.tables.tbl_frame_ip) +
                               " f ON f.\"index\" = m.ref WHERE f.ref = ? AND f.int_name = ? AND m.subint_num = ?"
                               " AND m.encap_short = 'dot1q' ORDER BY m.rowid LIMIT 1",
                           {r.dev_no, r.int_name.substr(0, dot), r.int_name.substr(dot + 1)});
    if (!st.next()) return std::nullopt;
    const auto v = core::read_number(st.text(0));
    if (!v) return std::nullopt;
    return core::to_int16(st.text(0));
}

// A switch's own end: its management interface, in its VLAN; shut, it
// takes and sends nothing, and in a VLAN the switch does not know it
// carries nothing.
End management_end(Sim& sim, const std::string& sw) {
    End end{management_vlan(sim, sw), sw};
    end.shut = management_shut(sim, sw);
    end.carried = vlan_exists_on(sim, sw, end.vlan);
    return end;
}

// The end holding the address: a host's or router's linked interface, a
// router's 802.1Q sub-interface (in its VLAN, through a trunk port; without
// its tag it carries nothing), or a switch's management address.
End end_of_address(Sim& sim, const std::string& address) {
    const auto rows = switching::linked_interfaces_with_ip(sim, address);
    End end = end_from_links(sim, rows);
    if (end.sw.empty()) {
        const std::string managed = switch_with_address(sim, address);
        if (!managed.empty()) return management_end(sim, managed);
    }
    for (const LinkRow& r : rows) {
        if (!is_switch(sim, r.next_dev)) continue;
        if (const auto tag = dot1q_vlan(sim, r)) {
            end.vlan = *tag;
            end.carried = variable(sim, r.next_dev, r.next_int + "_trunk_opmode").value_or("") == "trunk";
        } else if (r.int_name.find('.') != std::string::npos) {
            end.carried = false;
        }
    }
    return end;
}

// The end of a device: a switch's is its management interface.
End end_of_device(Sim& sim, const std::string& device) {
    if (is_switch(sim, device)) return management_end(sim, device);
    return end_from_links(sim, switching::linked_interfaces(sim, device));
}

// The trunk towards an end's switch as its switch neighbour sees it: that
// neighbour's mode and access VLAN on the port facing the switch, its VTP
// domain and password.
struct Trunk {
    std::string mode;
    std::string password;
    std::string domain;
    int vlan = 1;
};

Trunk trunk_towards(Sim& sim, const std::string& sw) {
    Trunk t;
    if (sw.empty()) return t;
    for (const LinkRow& r : switching::linked_interfaces(sim, sw)) {
        if (!is_switch(sim, r.next_dev)) continue;
        take(sim, t.mode, r.next_dev, r.next_int + "_trunk_opmode");
        take_vlan(sim, t.vlan, r.next_dev, r.next_int);
        take(sim, t.password, r.next_dev, "vtp_pass");
        take(sim, t.domain, r.next_dev, "vtp_domain");
    }
    return t;
}

bool any_vlans(Sim& sim) {
    auto vlans = sim.db.scalar("SELECT count(*) FROM vlan_info");
    if (vlans && std::get<std::int64_t>(*vlans) > 0) return true;
    auto tagged = sim.db.scalar("SELECT count(*) FROM " + db::quote_ident(sim.tables.tbl_frame_map) +
                                " WHERE encap_short = 'dot1q'");
    return tagged && std::get<std::int64_t>(*tagged) > 0;
}

// The VLAN that a frame of the given VLAN lands in on the far switch of the
// link between two switches, none when it does not cross. A trunk port tags
// every VLAN but the native VLAN 1; any other port is an access port and
// passes its own VLAN only, untagged. Untagged frames land in the far
// trunk's native VLAN or the far access port's VLAN; an access port drops
// tagged ones.
std::optional<int> vlan_across(int vlan, const Trunk& near, const Trunk& far) {
    const bool near_trunk = near.mode == "trunk";
    if (!near_trunk && vlan != near.vlan) return std::nullopt;
    const bool tagged = near_trunk && vlan != 1;
    if (far.mode == "trunk") return tagged ? vlan : 1;
    if (tagged) return std::nullopt;
    return far.vlan;
}

// A port left in its default, dynamic mode turns trunk when the port it
// faces is a trunk or dynamic too, as the two negotiate; facing an access
// port it stays access.
std::string working_mode(const Trunk& port, const Trunk& facing) {
    if (port.mode == "trunk" || port.mode == "access") return port.mode;
    return facing.mode == "access" ? "access" : "trunk";
}

// Both ends of one LAN leg: up ports, the same VLAN on one switch, and
// between two switches the VLAN that crosses their link; trunks at both
// ends carry every VLAN when their VTP domains and passwords agree.
bool leg_ok(Sim& sim, const End& a, const End& b) {
    if (a.shut || b.shut || !a.carried || !b.carried) return false;
    if (!any_vlans(sim)) return true;
    if (a.sw == b.sw) return a.vlan == b.vlan;
    Trunk a_port = trunk_towards(sim, b.sw), b_port = trunk_towards(sim, a.sw);
    if (a_port.mode == "trunk" && b_port.mode == "trunk")
        return a.vlan == b.vlan && a_port.password == b_port.password && a_port.domain == b_port.domain;
    const std::string a_mode = working_mode(a_port, b_port), b_mode = working_mode(b_port, a_port);
    if (a_mode == "trunk" && b_mode == "trunk") return a.vlan == b.vlan;
    a_port.mode = a_mode;
    b_port.mode = b_mode;
    return vlan_across(a.vlan, a_port, b_port) == b.vlan;
}

}  // namespace

bool lan_leg_ok(Sim& sim, const std::string& device, const std::string& address) {
    return leg_ok(sim, end_of_device(sim, device), end_of_address(sim, address));
}

bool lan_leg_between(Sim& sim, const std::string& address, const std::string& other) {
    return leg_ok(sim, end_of_address(sim, address), end_of_address(sim, other));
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
