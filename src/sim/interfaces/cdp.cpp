// The CDP neighbour displays of a router or a switch: the routers and
// switches cabled to its ports, listed in the layout of the real device.
// Nothing is exchanged between devices: a neighbour is heard across a port
// whose line protocol is up, as the link state keeps it, while neither end
// of the cable has CDP turned off. Which routing protocol runs on the port
// plays no part; hosts and access points send no CDP.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/device_lookup.h"
#include "sim/core/lan_lookups.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/iface_rows.h"
#include "sim/interfaces/link_state.h"

namespace tw::sim {

namespace {

using db::quote_ident;

constexpr int kRouter = 1;
constexpr int kSwitch = 2;

struct Neighbour {
    std::string device;
    std::string local_interface;
    std::string port;
    std::string address;  // empty when the neighbour has none
    std::string holdtime;
    std::string platform;
    const char* capability = "R";
};

// Filled with blanks on the right to the width; a longer value stays whole.
std::string padded(const std::string& value, std::size_t width) {
    return value.size() >= width ? value : value + std::string(width - value.size(), ' ');
}

bool is_address(const std::string& value) {
    return !value.empty() && value != "UA" && value != "NA" && !iface::equals_ignoring_case(value, "unassigned");
}

// "no cdp enable" on a router's interface keeps CDP off that cable.
bool cdp_turned_off(Sim& sim, const std::string& device, const std::string& int_name) {
    const auto v = sim.db.scalar("SELECT d.cdp_enable FROM int_device i JOIN int_det d ON i.\"index\" = d.ref"
                                 " WHERE i.dev_name = ? AND d.int_name = ? ORDER BY d.rowid LIMIT 1",
                                 {device, int_name});
    return v && iface::equals_ignoring_case(db::to_text(*v), "disabled");
}

// A router's port carries frames as the link state judged it; a switch
// keeps its port's line protocol in a variable.
bool line_protocol_up(Sim& sim, const LinkCarriers& carriers, int type, const std::string& device,
                      const std::string& int_name, bool l2_frame) {
    if (type == kSwitch)
        return iface::equals_ignoring_case(core::read_variable_of(sim, device, int_name + "_prot").value_or(""), "up");
    return carriers.carries(device, int_name, l2_frame);
}

// The address the neighbour gives: that of its interface on the cable, or a
// switch's management address.
std::string neighbour_address(Sim& sim, int type, const std::string& device, const std::string& int_name) {
    if (type == kSwitch) return switch_address(sim, device);
    const auto st = sim.db.scalar("SELECT i.ip FROM " + quote_ident(sim.tables.tbl_route_ip) + " i JOIN " +
                                      quote_ident(sim.tables.tbl_rout_dev) +
                                      " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_name = ?"
                                      " ORDER BY i.rowid LIMIT 1",
                                  {device, int_name});
    return st ? db::to_text(*st) : std::string();
}

// The neighbours of the current device, in the order of its interface rows.
// Sub-interfaces share their port's cable and are not listed again.
std::vector<Neighbour> neighbours(Sim& sim) {
    const auto& t = sim.tables;
    const std::string& self = sim.interp.cur_device_name;
    const int own_type = core::device_type_of(sim, self).value_or(0);
    const LinkCarriers carriers(sim);
    std::vector<Neighbour> list;
    auto st = sim.db.query("SELECT i.int_name, i.next_hop_devname, i.next_hop_intname, coalesce(i.l2_frame, 0) FROM " +
                               quote_ident(t.tbl_route_ip) + " i JOIN " + quote_ident(t.tbl_rout_dev) +
                               " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND instr(i.int_name, '.') = 0"
                               " ORDER BY i.rowid",
                           {self});
    while (st.next()) {
        Neighbour n{st.text(1), st.text(0), st.text(2), {}, {}, {}};
        if (!iface::names_far_end(n.device)) continue;
        const int far_type = core::device_type_of(sim, n.device).value_or(0);
        if (far_type != kRouter && far_type != kSwitch) continue;
        if (!line_protocol_up(sim, carriers, own_type, self, n.local_interface, st.integer(3) != 0)) continue;
        if (cdp_turned_off(sim, self, n.local_interface) || cdp_turned_off(sim, n.device, n.port)) continue;
        const std::string address = neighbour_address(sim, far_type, n.device, n.port);
        if (is_address(address)) n.address = address;
        n.holdtime = get_cdp_holdtime(sim, n.device);
        n.platform = get_dev_cat(sim, n.device);
        if (far_type == kSwitch) n.capability = "S";
        list.push_back(std::move(n));
    }
    return list;
}

}  // namespace

std::string show_cdp_neighbors(Sim& sim) {
    std::string out = "Capability Codes: R - Router, T - Trans Bridge, B - Source Route Bridge \n"
                      "S -Switch, H - Host, i - IGMP, r - Repeater \n";
    out += "Device ID      Local Intrfce         HoldTime   Capability   Platform    Port ID\n";
    for (const auto& n : neighbours(sim))
        out += padded(n.device, 15) + padded(n.local_interface, 22) + padded(n.holdtime, 11) +
               padded(n.capability, 14) + padded(n.platform, 11) + n.port + "\n";
    return out;
}

std::string show_cdp_neighbors_detail(Sim& sim) {
    std::string out;
    for (const auto& n : neighbours(sim)) {
        out += "Device ID: " + n.device + "\n";
        // A neighbour without an address gives none.
        if (!n.address.empty()) out += "IP address: " + n.address + "\n";
        out += "Platform:   " + n.platform + "\nInterface:  " + n.local_interface + ",  Port ID: " + n.port +
               "\nHoldtime:   " + n.holdtime + " sec\n";
    }
    return out;
}

}  // namespace tw::sim
