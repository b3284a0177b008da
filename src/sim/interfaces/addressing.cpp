// Giving an interface an address and taking it away again: the interface's
// rows in the four routing views, its MAC address and ARP row, the OSPF
// router id, the next hop recorded at the far end of its link, and the list
// of taken addresses.
#include <algorithm>
#include <tuple>

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/core/numbers.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/iface_rows.h"
#include "sim/interfaces/lan_tables.h"
#include "sim/interfaces/mac_address.h"
#include "sim/interfaces/taken_addresses.h"

namespace tw::sim {

namespace {

using db::quote_ident;

struct FarEnd {
    std::string device;
    std::string int_name;
};

FarEnd far_end_of(Sim& sim, const std::string& int_name, std::int64_t dev_no) {
    auto st = sim.db.query("SELECT next_hop_devname, next_hop_intname FROM " + quote_ident(sim.tables.tbl_route_ip) +
                               " WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                           {int_name, dev_no});
    if (!st.next()) return {};
    return {st.text(0), st.text(1)};
}

// Writes the next hop seen from the far end of the link: the address (or
// "UA") in the far interface's rows of the given views.
void set_far_next_hop(Sim& sim, const FarEnd& far, const std::vector<std::string>& views, const std::string& ip,
                      const std::string& mask) {
    if (!iface::names_far_end(far.device)) return;
    const auto far_no = iface::rout_dev_no(sim, far.device);
    if (!far_no || !iface::names_far_end(far.int_name)) return;
    for (const auto& table : views)
        sim.db.exec("UPDATE " + quote_ident(table) + " SET next_hopip = ?, next_hopmask = ? WHERE int_name = ? AND ref = ?",
                    {ip, mask, far.int_name, *far_no});
}

// The router id only ever rises: the new address replaces the stored id
// unless both are dotted and the address ranks below it.
void raise_router_id(Sim& sim, const std::string& address, const std::string& device, std::int64_t dev_no) {
    const std::string& table = sim.tables.tbl_ospf_dev;
    std::string id = address;
    auto st = sim.db.query("SELECT device_id FROM " + quote_ident(table) + " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                           {device});
    if (st.next()) {
        const std::string stored = st.text(0);
        const std::string a = core::address_rank_text(address), s = core::address_rank_text(stored);
        if (!a.empty() && !s.empty() && a < s) id = stored;
    }
    sim.db.exec("UPDATE " + quote_ident(table) + " SET device_id = ? WHERE dev_no = ?", {id, dev_no});
}

void forget_arp_entry(Sim& sim, const std::string& interface_name, std::int64_t dev_no) {
    sim.db.exec("DELETE FROM ARP WHERE int_name = ? AND ref = ?", {interface_name, dev_no});
}

}  // namespace

void set_int_address(Sim& sim, const std::string& address, const std::string& mask, const std::string& device,
                     const std::string& interface_name) {
    const auto& t = sim.tables;
    const auto dev_no = iface::rout_dev_no(sim, device);
    if (!dev_no) return;
    // The address the interface had goes back to the list of taken
    // addresses: replaced, it is free for another interface; given again,
    // the list keeps one entry for it.
    const std::string previous = iface::interface_address(sim, interface_name, *dev_no);
    if (!previous.empty() && previous != "UA") give_back_address(sim, previous);
    const std::string mac = new_mac_address();
    sim.db.exec("UPDATE " + quote_ident(t.tbl_route_ip) + " SET ip = ?, mask = ?, mac_addr = ? WHERE int_name = ? AND ref = ?",
                {address, mask, mac, interface_name, *dev_no});
    // The interface's entry in the ARP table is its new address alone.
    forget_arp_entry(sim, interface_name, *dev_no);
    sim.db.exec("INSERT INTO ARP (int_name, ip_addr, mac_addr, ref) VALUES (?, ?, ?, ?)",
                {interface_name, address, mac, *dev_no});
    for (const auto& table : {t.tbl_ospf_ip, t.tbl_eigrp_ip})
        sim.db.exec("UPDATE " + quote_ident(table) + " SET ip = ?, mask = ? WHERE int_name = ? AND ref = ?",
                    {address, mask, interface_name, *dev_no});
    sim.db.exec("UPDATE " + quote_ident(t.tbl_bgp_ip) + " SET ip_add = ?, mask_add = ? WHERE int_name = ? AND ref = ?",
                {address, mask, interface_name, *dev_no});
    raise_router_id(sim, address, device, *dev_no);
    set_far_next_hop(sim, far_end_of(sim, interface_name, *dev_no), iface::all_views(sim), address, mask);
    record_taken_address(sim, address);
}

void clear_int_address(Sim& sim, const std::string& device, const std::string& interface_name) {
    const auto& t = sim.tables;
    const auto dev_no = iface::rout_dev_no(sim, device);
    if (!dev_no) return;
    const std::string address = iface::interface_address(sim, interface_name, *dev_no);
    give_back_address(sim, address);
    for (const auto& table : iface::routing_views(sim))
        sim.db.exec("UPDATE " + quote_ident(table) + " SET ip = 'UA', mask = 'UA' WHERE int_name = ? AND ref = ?",
                    {interface_name, *dev_no});
    // The BGP view shows the interface's address too; left behind, BGP would
    // go on announcing an address the interface no longer has.
    sim.db.exec("UPDATE " + quote_ident(t.tbl_bgp_ip) + " SET ip_add = 'UA', mask_add = 'UA' WHERE int_name = ? AND ref = ?",
                {interface_name, *dev_no});
    if (const auto detail_ref = iface::int_device_index(sim, device))
        sim.db.exec("UPDATE int_det SET ip_address = 'UA', mask_address = 'UA' WHERE int_name = ? AND ref = ?",
                    {interface_name, *detail_ref});
    set_far_next_hop(sim, far_end_of(sim, interface_name, *dev_no), iface::all_views(sim), "UA", "UA");
    forget_arp_entry(sim, interface_name, *dev_no);
    const char* column = sim.interp.cur_device_type == 1 ? "master_ip" : "sub_ip";
    sim.db.exec(std::string("DELETE FROM eth_iplist WHERE ") + column + " = ?", {address});
    // A leased address goes with its lease: the server no longer lists it.
    end_interface_lease(sim, *dev_no, interface_name);
}

void end_interface_lease(Sim& sim, std::int64_t dev_no, const std::string& interface_name) {
    sim.db.exec("UPDATE dhcp_info_tbl SET ip_add = 'UA', mac_addr = 'UA' WHERE ref = ? AND int_name = ?",
                {dev_no, interface_name});
}

void release_lease(Sim& sim, const std::string& device, const std::string& interface_name) {
    const auto number = iface::rout_dev_no(sim, device);
    if (!number) return;
    const auto lease = sim.db.scalar("SELECT ip_add FROM dhcp_info_tbl WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                                     {*number, interface_name});
    if (!lease || db::to_text(*lease) == "UA") return;
    clear_int_address(sim, device, interface_name);
    follow_lan_address(sim, device, interface_name, "UA");
}

void release_leases_of_shut_interfaces(Sim& sim) {
    const std::string& routes = sim.tables.tbl_route_ip;
    // Only the leased rows are read (an index keeps them apart), then taken
    // in table order.
    std::vector<std::tuple<std::int64_t, std::string, std::string>> shut;
    auto st = sim.db.query("SELECT d.rowid, r.dev_name, d.int_name FROM dhcp_info_tbl d JOIN " +
                               quote_ident(sim.tables.tbl_rout_dev) + " r ON r.dev_no = d.ref JOIN " + quote_ident(routes) +
                               " i ON i.ref = d.ref AND i.int_name = d.int_name WHERE d.ip_add <> 'UA' AND NOT " +
                               core::interface_up_sql(routes, "i"));
    while (st.next()) shut.emplace_back(st.integer(0), st.text(1), st.text(2));
    std::sort(shut.begin(), shut.end());
    for (const auto& [row, device, interface_name] : shut) {
        release_lease(sim, device, interface_name);
        sim.db.exec("UPDATE dhcp_info_tbl SET mac_addr = ? WHERE ref = ? AND int_name = ?",
                    {std::string(kLeaseAwaited), *iface::rout_dev_no(sim, device), interface_name});
    }
}

}  // namespace tw::sim
