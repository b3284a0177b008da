#include "sim/hosts/host_addresses.h"

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/mac_address.h"

namespace tw::sim::hosts {

namespace {

using db::quote_ident;

constexpr std::int64_t kYes = -1;

// Makes the host's rows one row keyed by its interface name: a row stored
// under another name (a lab file or the designer may write one) is taken
// over rather than left beside a second row, and any further rows go.
// True when the host has its row afterwards.
bool adopt_host_row(Sim& sim, const std::string& device, const std::string& interface_name) {
    std::int64_t keep = 0;
    bool exact = false;
    {
        auto st = sim.db.query("SELECT rowid, interfacetype FROM pcipv4prop WHERE hostname = ? ORDER BY rowid",
                               {device});
        while (st.next()) {
            const bool same = st.text(1) == interface_name;
            if (keep == 0 || (same && !exact)) {
                keep = st.integer(0);
                exact = same;
            }
        }
    }
    if (keep == 0) return false;
    sim.db.exec("DELETE FROM pcipv4prop WHERE hostname = ? AND rowid <> ?", {device, keep});
    sim.db.exec("UPDATE pcipv4prop SET interfacetype = ? WHERE rowid = ?", {interface_name, keep});
    return true;
}

}  // namespace

void write_interface_row(Sim& sim, const std::string& device, const std::string& interface_name,
                         const std::string& address, const std::string& mask, const std::string& mac) {
    if (interface_name.empty()) return;
    const std::int64_t dev_no = get_dev_no(sim, device);
    if (dev_no == 0) return;
    const auto& t = sim.tables;
    // The router LAN that serves the host's old address no longer does; the
    // one of the new address does from now on, so that other hosts and the
    // routers reach it without the lab being loaded again.
    auto old = sim.db.query("SELECT ip FROM " + quote_ident(t.tbl_route_ip) + " WHERE ref = ? AND int_name = ?",
                            {dev_no, interface_name});
    while (old.next()) sim.db.exec("DELETE FROM eth_iplist WHERE sub_ip = ?", {old.text(0)});
    // A new address ends the binding a router's pool kept for the old one.
    end_interface_lease(sim, dev_no, interface_name);
    sim.db.exec("UPDATE " + quote_ident(t.tbl_route_ip) + " SET ip = ?, mask = ?, mac_addr = ? WHERE ref = ? AND int_name = ?",
                {address, mask, mac, dev_no, interface_name});
    add_eth_iplist(sim, address, mask);
    for (const auto& table : {t.tbl_ospf_ip, t.tbl_eigrp_ip})
        sim.db.exec("UPDATE " + quote_ident(table) + " SET ip = ?, mask = ? WHERE ref = ? AND int_name = ?",
                    {address, mask, dev_no, interface_name});
}

std::string host_interface_name(Sim& sim, const std::string& device) {
    const std::string kind = core::device_category(sim, device);
    if (kind == "Wireless PC") return "Wireless0";
    if (kind == "PC") return "Ethernet0";
    return {};
}

std::int64_t get_dev_no(Sim& sim, const std::string& device) {
    auto st = sim.db.query("SELECT dev_no FROM " + quote_ident(sim.tables.tbl_rout_dev) +
                               " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                           {device});
    return st.next() ? st.integer(0) : 0;
}

bool is_address_in_use(Sim& sim, const std::string& device, const std::string& address) {
    if (address == "UA") return false;
    auto st = sim.db.query("SELECT ip FROM " + quote_ident(sim.tables.tbl_route_ip) + " WHERE ip = ? AND ref <> ?",
                           {address, get_dev_no(sim, device)});
    // The column compares without regard to case; an address is the same
    // only when it is the same text.
    while (st.next())
        if (st.text(0) == address) return true;
    return false;
}

std::optional<Ipv4Row> load_ipv4_settings(Sim& sim, const std::string& device) {
    auto st = sim.db.query(
        "SELECT ipadd, maskadd, defgateway, pref_dns, alt_dns, ipautomatic, dnsautomatic, macaddr FROM pcipv4prop"
        " WHERE hostname = ? ORDER BY (interfacetype IS ?) DESC, rowid LIMIT 1",
        {device, host_interface_name(sim, device)});
    if (!st.next()) return std::nullopt;
    Ipv4Row row;
    row.ipadd = st.text(0);
    row.maskadd = st.text(1);
    row.defgateway = st.text(2);
    row.pref_dns = st.text(3);
    row.alt_dns = st.text(4);
    row.ipautomatic = db::truthy(st.value(5));
    row.dnsautomatic = db::truthy(st.value(6));
    row.macaddr = st.text(7);
    return row;
}

void save_static_ipv4(Sim& sim, const std::string& device, const std::string& address, const std::string& mask,
                      const std::string& gateway) {
    const std::string mac = new_mac_address();
    const std::string interface_name = host_interface_name(sim, device);
    write_interface_row(sim, device, interface_name, address, mask, mac);
    if (adopt_host_row(sim, device, interface_name))
        sim.db.exec("UPDATE pcipv4prop SET ipadd = ?, maskadd = ?, defgateway = ?, macaddr = ?, ipautomatic = 0"
                    " WHERE hostname = ?",
                    {address, mask, gateway, mac, device});
    else
        sim.db.exec("INSERT INTO pcipv4prop (interfacetype, ipadd, maskadd, defgateway, hostname, macaddr, ipautomatic)"
                    " VALUES (?, ?, ?, ?, ?, ?, 0)",
                    {interface_name, address, mask, gateway, device, mac});
}

void save_static_dns(Sim& sim, const std::string& device, const std::string& preferred, const std::string& alternate) {
    const std::string interface_name = host_interface_name(sim, device);
    if (adopt_host_row(sim, device, interface_name))
        sim.db.exec("UPDATE pcipv4prop SET pref_dns = ?, alt_dns = ?, dnsautomatic = 0 WHERE hostname = ?",
                    {preferred, alternate, device});
    else
        sim.db.exec("INSERT INTO pcipv4prop (interfacetype, pref_dns, alt_dns, hostname, dnsautomatic)"
                    " VALUES (?, ?, ?, ?, 0)",
                    {interface_name, preferred, alternate, device});
}

void save_obtained_dns(Sim& sim, const std::string& device, const std::string& preferred, const std::string& alternate) {
    const std::string interface_name = host_interface_name(sim, device);
    if (adopt_host_row(sim, device, interface_name))
        sim.db.exec("UPDATE pcipv4prop SET pref_dns = ?, alt_dns = ?, dnsautomatic = ? WHERE hostname = ?",
                    {preferred, alternate, kYes, device});
    else
        sim.db.exec("INSERT INTO pcipv4prop (interfacetype, pref_dns, alt_dns, hostname, dnsautomatic)"
                    " VALUES (?, ?, ?, ?, ?)",
                    {interface_name, preferred, alternate, device, kYes});
}

void store_dhcp_lease(Sim& sim, const std::string& device, const std::string& address, const std::string& gateway,
                      const std::string& mask) {
    const std::string mac = new_mac_address();
    const std::string interface_name = host_interface_name(sim, device);
    // The old row goes whole: its DNS columns are written again by the DNS
    // step that follows every address step.
    sim.db.exec("DELETE FROM pcipv4prop WHERE hostname = ?", {device});
    write_interface_row(sim, device, interface_name, address, mask, mac);
    sim.db.exec("INSERT INTO pcipv4prop (interfacetype, ipadd, maskadd, defgateway, hostname, ipautomatic, macaddr)"
                " VALUES (?, ?, ?, ?, ?, ?, ?)",
                {interface_name, address, mask, gateway, device, kYes, mac});
}

void drop_host_address(Sim& sim, const std::string& device) {
    sim.db.exec("DELETE FROM pcipv4prop WHERE hostname = ?", {device});
    write_interface_row(sim, device, host_interface_name(sim, device), "UA", "UA", "UA");
}

}  // namespace tw::sim::hosts
