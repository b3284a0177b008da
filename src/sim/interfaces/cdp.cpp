// The CDP neighbour displays of a router: the far ends recorded on its
// routing interface rows, listed in the layout of the real device. Nothing is
// exchanged between devices.
#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/iface_rows.h"

namespace tw::sim {

namespace {

using db::quote_ident;

struct Neighbour {
    std::string device;
    std::string local_interface;
    std::string port;
    std::string address;
    std::string holdtime;
    std::string platform;
};

// Filled with blanks on the right to the width; a longer value stays whole.
std::string padded(const std::string& value, std::size_t width) {
    return value.size() >= width ? value : value + std::string(width - value.size(), ' ');
}

// The far ends of the current router's up, protocol-free interfaces whose
// own interface is up too, in the order of the router's interface rows.
std::vector<Neighbour> neighbours(Sim& sim) {
    const auto& t = sim.tables;
    std::vector<Neighbour> list;
    auto st = sim.db.query("SELECT i.int_name, i.next_hop_devname, i.next_hop_intname, i.next_hopip FROM " +
                               quote_ident(t.tbl_route_ip) + " i JOIN " + quote_ident(t.tbl_rout_dev) +
                               " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.nw_protocol = 'd' AND " +
                               core::interface_up_sql(t.tbl_route_ip, "i") + " ORDER BY i.rowid",
                           {sim.interp.cur_device_name});
    while (st.next()) {
        Neighbour n{st.text(1), st.text(0), st.text(2), st.text(3), {}, {}};
        if (!iface::names_far_end(n.device)) continue;
        const auto far_no = iface::rout_dev_no(sim, n.device);
        if (!far_no) continue;
        auto far = sim.db.query("SELECT " + core::interface_up_sql(t.tbl_route_ip, "i") + " FROM " +
                                    quote_ident(t.tbl_route_ip) +
                                    " i WHERE i.int_name = ? AND i.ref = ? ORDER BY i.rowid LIMIT 1",
                                {n.port, *far_no});
        if (!far.next() || far.integer(0) == 0) continue;
        n.holdtime = get_cdp_holdtime(sim, n.device);
        n.platform = get_dev_cat(sim, n.device);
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
        out += padded(n.device, 15) + padded(n.local_interface, 22) + padded(n.holdtime, 11) + "R" +
               std::string(13, ' ') + padded(n.platform, 11) + n.port + "\n";
    return out;
}

std::string show_cdp_neighbors_detail(Sim& sim) {
    std::string out;
    for (const auto& n : neighbours(sim))
        out += "Device ID: " + n.device + "\nIP address: " + n.address + "\nPlatform:   " + n.platform +
               "\nInterface:  " + n.local_interface + ",  Port ID: " + n.port + "\nHoldtime:   " + n.holdtime +
               " sec\n";
    return out;
}

}  // namespace tw::sim
