/*
 * Reads and writes one server's row of dhcpserver_tbl, found by host name. The SELECT list, the
 * fields of ServerRow and the values bound on saving run in the same order, so a new column has to
 * be added at the same place in each.
 */
#include "sim/hosts/server_settings.h"

#include "sim/app/sim.h"
#include "sim/hosts/host_addresses.h"
#include "sim/interfaces/mac_address.h"

namespace tw::sim::hosts {

std::optional<ServerRow> load_server_settings(Sim& sim, const std::string& server) {
    // Should a name have several rows, the one with the lowest rowid is read each time.
    auto st = sim.db.query(
        "SELECT servipadd, servsubnetmask, serverdefgateway, dhcpstartadd, dhcpendadd, dhcpsubnetmask, dhcpdefgateway,"
        " dhcpdns1add, dhcpdns2add, macaddr, servuname, servpass FROM dhcpserver_tbl WHERE hostname = ?"
        " ORDER BY rowid LIMIT 1",
        {server});
    if (!st.next()) return std::nullopt;
    // Filled by position: text(9) becomes macaddr. All fields are strings, so a swapped pair would
    // still compile.
    return ServerRow{st.text(0), st.text(1), st.text(2), st.text(3),  st.text(4),  st.text(5),
                     st.text(6), st.text(7), st.text(8), st.text(9), st.text(10), st.text(11)};
}

void save_server_settings(Sim& sim, const std::string& server, ServerRow row) {
    // The caller's macaddr is ignored; row is a copy, so the caller does not see the new one.
    row.macaddr = new_mac_address();
    // The host name comes last because it is both the UPDATE's WHERE value and the INSERT's last
    // column; one list serves both.
    const std::vector<db::Value> values{row.servipadd,    row.servsubnetmask, row.serverdefgateway, row.dhcpstartadd,
                                        row.dhcpendadd,   row.dhcpsubnetmask, row.dhcpdefgateway,   row.dhcpdns1add,
                                        row.dhcpdns2add,  row.macaddr,        row.servuname,        row.servpass,
                                        server};
    const bool stored = sim.db.scalar("SELECT 1 FROM dhcpserver_tbl WHERE hostname = ?", {server}).has_value();
    if (stored)
        sim.db.exec("UPDATE dhcpserver_tbl SET servipadd = ?, servsubnetmask = ?, serverdefgateway = ?, dhcpstartadd = ?,"
                    " dhcpendadd = ?, dhcpsubnetmask = ?, dhcpdefgateway = ?, dhcpdns1add = ?, dhcpdns2add = ?,"
                    " macaddr = ?, servuname = ?, servpass = ? WHERE hostname = ?",
                    values);
    else
        sim.db.exec("INSERT INTO dhcpserver_tbl (servipadd, servsubnetmask, serverdefgateway, dhcpstartadd, dhcpendadd,"
                    " dhcpsubnetmask, dhcpdefgateway, dhcpdns1add, dhcpdns2add, macaddr, servuname, servpass, hostname)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    values);
    write_interface_row(sim, server, "Ethernet0", row.servipadd, row.servsubnetmask, row.macaddr);
}

}  // namespace tw::sim::hosts
