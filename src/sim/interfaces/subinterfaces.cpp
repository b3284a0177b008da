// Sub-interfaces of a router's physical interface (serial0/0.1,
// ethernet0.10): one frame map row and one row in each of the routing, OSPF
// and EIGRP interface views, created by the "interface" command that names
// them and removed by "no ip address" in their mode. A sub-interface of a LAN
// port serves the devices behind that port from the moment it exists, so
// its LAN rows come and go with it.
#include "sim/app/sim.h"
#include "sim/interfaces/handlers.h"
#include "sim/core/numbers.h"
#include "sim/interfaces/iface_rows.h"
#include "sim/interfaces/lan_tables.h"
#include "sim/interfaces/taken_addresses.h"

namespace tw::sim {

namespace {

using db::quote_ident;

struct Link {
    std::string device;
    std::string int_name;
};

std::optional<Link> link_of(Sim& sim, const std::string& int_name, std::int64_t dev_no) {
    auto st = sim.db.query("SELECT next_hop_devname, next_hop_intname FROM " + quote_ident(sim.tables.tbl_route_ip) +
                               " WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                           {int_name, dev_no});
    if (!st.next()) return std::nullopt;
    return Link{st.text(0), st.text(1)};
}

bool same_link(const std::optional<Link>& a, const std::optional<Link>& b) {
    return a && b && iface::equals_ignoring_case(a->device, b->device) &&
           iface::equals_ignoring_case(a->int_name, b->int_name);
}

// The frame map row of the current sub-interface exists.
bool subinterface_row_exists(Sim& sim, std::int64_t frame_ref) {
    return sim.db
        .scalar("SELECT 1 FROM " + quote_ident(sim.tables.tbl_frame_map) + " WHERE ref = ? AND subint_num = ? LIMIT 1",
                {frame_ref, sim.interp.cur_subif_num})
        .has_value();
}

}  // namespace

bool int_has_address(Sim& sim) {
    const auto& in = sim.interp;
    const auto& t = sim.tables;
    {
        auto st = sim.db.query("SELECT i.ip FROM " + quote_ident(t.tbl_route_ip) + " i JOIN " +
                                   quote_ident(t.tbl_rout_dev) +
                                   " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_name = ? ORDER BY i.rowid LIMIT 1",
                               {in.cur_device_name, in.cur_interface});
        if (st.next() && st.text(0) != "UA") return true;
    }
    const auto frame_ref = iface::frame_index(sim, in.cur_device_name, in.cur_interface);
    if (!frame_ref) return false;
    return sim.db
        .scalar("SELECT 1 FROM " + quote_ident(t.tbl_frame_map) + " WHERE ref = ? AND subint_num = 'NA' LIMIT 1",
                {*frame_ref})
        .has_value();
}

void create_subinterface(Sim& sim) {
    const auto& in = sim.interp;
    const auto& t = sim.tables;
    const auto dev_no = iface::rout_dev_no(sim, in.cur_device_name);
    const auto frame_ref = iface::frame_index(sim, in.cur_device_name, in.cur_interface);
    if (!dev_no || !frame_ref) return;
    if (subinterface_row_exists(sim, *frame_ref)) return;
    sim.db.exec("INSERT INTO " + quote_ident(t.tbl_frame_map) + " (subint_num, ref) VALUES (?, ?)",
                {in.cur_subif_num, *frame_ref});
    const std::string name = iface::subinterface_name(sim);
    // A sub-interface of an Ethernet port shares its link to the LAN (one
    // port carries several VLANs); any other starts unlinked. Every one starts
    // up of its own, so that it is up or down with its port until it is shut
    // itself.
    const bool ethernet = core::lower_ascii(in.cur_interface).find("ethernet") != std::string::npos;
    const auto parent = ethernet ? link_of(sim, in.cur_interface, *dev_no) : std::nullopt;
    if (parent)
        sim.db.exec("INSERT INTO " + quote_ident(t.tbl_route_ip) +
                        " (nwnum, int_name, next_hop_devname, next_hop_intname, int_status, ref) VALUES ('UA', ?, ?, ?, 1, ?)",
                    {name, parent->device, parent->int_name, *dev_no});
    else
        sim.db.exec("INSERT INTO " + quote_ident(t.tbl_route_ip) +
                        " (nwnum, int_name, next_hop_devname, next_hop_intname, int_status, ref)"
                        " VALUES ('UA', ?, 'UA', 'UA', 1, ?)",
                    {name, *dev_no});
    for (const auto& table : {t.tbl_ospf_ip, t.tbl_eigrp_ip})
        sim.db.exec("INSERT INTO " + quote_ident(table) +
                        " (nwnum, int_name, next_hop_devname, next_hop_intname, int_status, ref)"
                        " VALUES ('UA', ?, 'UA', 'UA', 1, ?)",
                    {name, *dev_no});
    if (parent) add_serving_rows(sim, in.cur_device_name, name);
}

void set_subint_address(Sim& sim, const std::string& address, const std::string& mask) {
    auto& in = sim.interp;
    const auto frame_ref = iface::frame_index(sim, in.cur_device_name, in.cur_interface);
    // A sub-interface removed by "no ip address" has no row left: storing the
    // address would only take it from the pool with nothing to show for it.
    if (in.cur_subif_num.empty() || !frame_ref || !subinterface_row_exists(sim, *frame_ref)) {
        in.cmd_output = "Please create the suninterface fiirst";
        return;
    }
    sim.db.exec("UPDATE " + quote_ident(sim.tables.tbl_frame_map) +
                    " SET subint_ip = ?, subint_mask = ? WHERE ref = ? AND subint_num = ?",
                {address, mask, *frame_ref, in.cur_subif_num});
    const std::string name = iface::subinterface_name(sim);
    const auto dev_no = iface::rout_dev_no(sim, in.cur_device_name);
    // A replaced address no longer serves the LAN behind the sub-interface.
    const std::string previous = dev_no ? iface::interface_address(sim, name, *dev_no) : std::string();
    if (!previous.empty() && previous != "UA" && previous != address)
        sim.db.exec("DELETE FROM eth_iplist WHERE master_ip = ?", {previous});
    set_int_address(sim, address, mask, in.cur_device_name, name);
    serve_address(sim, in.cur_device_name, name);
}

void clear_subint_address(Sim& sim) {
    auto& in = sim.interp;
    const auto& t = sim.tables;
    const auto dev_no = iface::rout_dev_no(sim, in.cur_device_name);
    const auto frame_ref = iface::frame_index(sim, in.cur_device_name, in.cur_interface);
    if (!dev_no) return;
    const std::string name = iface::subinterface_name(sim);
    if (frame_ref)
        sim.db.exec("DELETE FROM " + quote_ident(t.tbl_frame_map) + " WHERE subint_num = ? AND ref = ?",
                    {in.cur_subif_num, *frame_ref});
    in.cur_subif_num = "-1";

    const std::string address = iface::interface_address(sim, name, *dev_no);
    const auto link = link_of(sim, name, *dev_no);
    drop_lan_rows(sim, in.cur_device_name, name, address);
    for (const auto& table : iface::routing_views(sim))
        sim.db.exec("DELETE FROM " + quote_ident(table) + " WHERE int_name = ? AND ref = ?", {name, *dev_no});
    // The address goes back to the pool, as any removed interface address does.
    if (address != "UA") give_back_address(sim, address);

    // The far end loses its link to the sub-interface, unless that link is the
    // parent's own (an Ethernet sub-interface shares it): the physical link
    // stays.
    if (!link || !iface::names_far_end(link->device) || same_link(link, link_of(sim, in.cur_interface, *dev_no)))
        return;
    const auto far_no = iface::rout_dev_no(sim, link->device);
    if (!far_no || !iface::names_far_end(link->int_name)) return;
    for (const auto& table : iface::routing_views(sim))
        sim.db.exec("UPDATE " + quote_ident(table) +
                        " SET next_hop_devname = 'UA', next_hop_intname = 'UA', next_hopip = 'UA', next_hopmask = 'UA'"
                        " WHERE int_name = ? AND ref = ?",
                    {link->int_name, *far_no});
}

}  // namespace tw::sim
