/*
 * Loads and saves the two settings pages of an access point and answers lookups over the stored
 * addresses. The Setup page lives in one of two tables picked by connection type, and the static
 * one has three more columns at the front; loading and saving both handle that difference so that
 * callers see a single SetupRow. Saving updates the row when the device name is already present
 * and inserts it otherwise. Unset text is stored as "UA", which the MAC address and DHCP client
 * logic test for.
 */
#include "sim/hosts/access_point_settings.h"

#include "sim/app/sim.h"
#include "sim/interfaces/mac_address.h"

namespace tw::sim::hosts {

namespace {

const char* setup_table(ConnectionType type) {
    return type == ConnectionType::static_ip ? "accpoint_setup_staticip" : "accpoint_setup_autoconfdhcp";
}

// A stored count that is not a whole number reads as 0, as a missing one does.
long long whole_number(const db::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    return 0;
}

// Nothing is compared with the stored row, so a set value asks for a new MAC address on every
// save, even when the address itself has not changed.
std::string mac_while_set(const std::string& value) { return value == "UA" ? "UA" : new_mac_address(); }

}  // namespace

std::optional<WirelessPageRow> load_wireless_page(Sim& sim, const std::string& access_point) {
    auto st = sim.db.query(
        "SELECT wireless_conf, wireless_netmode, wireless_netname, wireless_channel, wireless_broadcast,"
        " wireless_secmode, wireless_macfilter, wireless_secpass FROM accpoint_wireless WHERE hostname = ?"
        " ORDER BY rowid LIMIT 1",
        {access_point});
    if (!st.next()) return std::nullopt;
    // The fields are filled by position, so the SELECT list must keep the member order of
    // WirelessPageRow.
    return WirelessPageRow{st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), st.text(6), st.text(7)};
}

void save_wireless_page(Sim& sim, const std::string& access_point, const WirelessPageRow& row) {
    // The device name stands last because it is the final parameter of both statements below, the
    // WHERE value of the UPDATE and the last column of the INSERT. One list of nine values
    // therefore serves either statement.
    const std::vector<db::Value> values{row.wireless_conf,      row.wireless_netmode, row.wireless_netname,
                                        row.wireless_channel,   row.wireless_broadcast, row.wireless_secmode,
                                        row.wireless_macfilter, row.wireless_secpass, access_point};
    if (sim.db.scalar("SELECT 1 FROM accpoint_wireless WHERE hostname = ?", {access_point}))
        sim.db.exec("UPDATE accpoint_wireless SET wireless_conf = ?, wireless_netmode = ?, wireless_netname = ?,"
                    " wireless_channel = ?, wireless_broadcast = ?, wireless_secmode = ?, wireless_macfilter = ?,"
                    " wireless_secpass = ? WHERE hostname = ?",
                    values);
    else
        sim.db.exec("INSERT INTO accpoint_wireless (wireless_conf, wireless_netmode, wireless_netname, wireless_channel,"
                    " wireless_broadcast, wireless_secmode, wireless_macfilter, wireless_secpass, hostname)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    values);
}

std::optional<SetupRow> load_setup_page(Sim& sim, const std::string& access_point, ConnectionType type) {
    const bool static_ip = type == ConnectionType::static_ip;
    // The DHCP table is not asked for the three Internet columns; literal 'UA' values take their
    // places. The column positions are then the same for both types, and localip_add is column 3
    // either way.
    auto st = sim.db.query(std::string("SELECT ") +
                               (static_ip ? "internet_ipadd, subnetmask, def_gateway" : "'UA', 'UA', 'UA'") +
                               ", localip_add, local_subnetmask, dhcp_startadd, max_dhcpusers, client_leasetime,"
                               " staticdns1, staticdns2, router_name, host_name, domain_name FROM " +
                               setup_table(type) + " WHERE hostname = ? ORDER BY rowid LIMIT 1",
                           {access_point});
    if (!st.next()) return std::nullopt;
    SetupRow row;
    row.internet_ipadd = st.text(0);
    row.subnetmask = st.text(1);
    row.def_gateway = st.text(2);
    row.localip_add = st.text(3);
    row.local_subnetmask = st.text(4);
    row.dhcp_startadd = st.text(5);
    row.max_dhcpusers = whole_number(st.value(6));
    row.client_leasetime = whole_number(st.value(7));
    row.staticdns1 = st.text(8);
    row.staticdns2 = st.text(9);
    row.router_name = st.text(10);
    row.host_name = st.text(11);
    row.domain_name = st.text(12);
    return row;
}

void save_setup_page(Sim& sim, const std::string& access_point, ConnectionType type, const SetupRow& row) {
    const std::string table = setup_table(type);
    // Columns and values are parallel lists: entry i of one belongs to entry i of the other, so a
    // column added here needs its value at the same position below.
    std::vector<std::string> columns{"localip_add",   "local_subnetmask", "dhcp_startadd", "max_dhcpusers",
                                     "client_leasetime", "staticdns1",     "staticdns2",    "dhcpmacadd",
                                     "router_macadd", "router_name",      "host_name",     "domain_name"};
    std::vector<db::Value> values{row.localip_add,
                                  row.local_subnetmask,
                                  row.dhcp_startadd,
                                  std::int64_t(row.max_dhcpusers),
                                  std::int64_t(row.client_leasetime),
                                  row.staticdns1,
                                  row.staticdns2,
                                  mac_while_set(row.dhcp_startadd),
                                  mac_while_set(row.localip_add),
                                  row.router_name,
                                  row.host_name,
                                  row.domain_name};
    // The Internet columns go to the front of both lists, which keeps the pairs aligned. A static
    // save then has 15 columns, a DHCP save 12.
    if (type == ConnectionType::static_ip) {
        columns.insert(columns.begin(), {"internet_ipadd", "subnetmask", "def_gateway"});
        values.insert(values.begin(), {row.internet_ipadd, row.subnetmask, row.def_gateway});
    }
    const bool stored = sim.db.scalar("SELECT 1 FROM " + table + " WHERE hostname = ?", {access_point}).has_value();
    std::string sql;
    if (stored) {
        sql = "UPDATE " + table + " SET ";
        // The separator is written before each column except the first, giving "localip_add = ?,
        // local_subnetmask = ?" and so on.
        for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + columns[i] + " = ?";
        sql += " WHERE hostname = ?";
    } else {
        sql = "INSERT INTO " + table + " (";
        for (const auto& c : columns) sql += c + ", ";
        sql += "hostname, interfacetype) VALUES (";
        for (std::size_t i = 0; i < columns.size(); ++i) sql += "?, ";
        // The interface type is a literal set on insertion; an update leaves the stored one alone.
        // The extra placeholder is for the device name, so a DHCP insert binds 13 values and a
        // static one 16.
        sql += "?, 'FastEthernet0')";
    }
    // Appended after the column values because the device name is the last parameter in both forms
    // of the statement.
    values.emplace_back(access_point);
    sim.db.exec(sql, values);
}

std::optional<std::string> access_point_local_address(Sim& sim, const std::string& access_point) {
    // Only the DHCP table is read; an address saved for the static type alone is not found here.
    auto st = sim.db.query("SELECT localip_add FROM accpoint_setup_autoconfdhcp WHERE hostname = ? ORDER BY rowid LIMIT 1",
                           {access_point});
    if (!st.next()) return std::nullopt;
    return st.text(0);
}

std::optional<AccessPointAddress> access_point_with_local_address(Sim& sim, const std::string& address) {
    // The DHCP table is searched first, so its row wins when both tables hold the address. Within
    // a table the oldest rowid wins.
    for (const auto type : {ConnectionType::autoconf_dhcp, ConnectionType::static_ip}) {
        auto st = sim.db.query(std::string("SELECT hostname, local_subnetmask FROM ") + setup_table(type) +
                                   " WHERE localip_add = ? ORDER BY rowid LIMIT 1",
                               {address});
        if (st.next()) return AccessPointAddress{st.text(0), st.text(1)};
    }
    return std::nullopt;
}

std::vector<DhcpClient> dhcp_clients(Sim& sim) {
    std::vector<DhcpClient> clients;
    // A host is listed when its address is set and marked automatic. Rows with NULL in either
    // column drop out too, since an SQL comparison with NULL is not true.
    auto st = sim.db.query(
        "SELECT hostname, ipadd, macaddr FROM pcipv4prop WHERE ipadd <> 'UA' AND ipautomatic <> 0 ORDER BY rowid");
    while (st.next()) clients.push_back({st.text(0), st.text(1), st.text(2)});
    return clients;
}

}  // namespace tw::sim::hosts
