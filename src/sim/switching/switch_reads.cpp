/*
 * Answers questions about the lab's devices through SQL queries and core lookups, and keeps no
 * results between calls. The names of the routing and interface tables come from sim.tables at
 * each call, so they are quoted into the SQL, while the values searched for are bound. Both link
 * lookups share one join and differ only in the column they test.
 */
#include "sim/switching/switch_reads.h"

#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/device_lookup.h"

namespace tw::sim::switching {

namespace {

// The condition goes into the SQL unchanged, so it must be a column of alias d or i written in
// code; only value is bound. Rows whose next_hop_devname is 'UA' or NULL drop out.
std::vector<LinkRow> links_where(Sim& sim, const std::string& condition, const std::string& value) {
    std::vector<LinkRow> rows;
    auto st = sim.db.query("SELECT d.dev_name, d.dev_no, i.int_name, i.ip, i.next_hop_devname, i.next_hop_intname FROM " +
                               db::quote_ident(sim.tables.tbl_rout_dev) + " d JOIN " +
                               db::quote_ident(sim.tables.tbl_route_ip) + " i ON d.dev_no = i.ref WHERE " + condition +
                               " = ? AND i.next_hop_devname <> 'UA' ORDER BY i.rowid",
                           {value});
    while (st.next())
        rows.push_back({st.text(0), st.integer(1), st.text(2), st.text(3), st.text(4), st.text(5)});
    return rows;
}

}  // namespace

std::int64_t vlan_owner_number(Sim& sim, const std::string& device) {
    auto st = sim.db.query("SELECT dev_no FROM " + db::quote_ident(sim.tables.tbl_rout_dev) +
                               " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                           {device});
    // A found row wins even when its dev_no is 0; the device type is read only when no row
    // matches.
    if (st.next()) return st.integer(0);
    return core::device_type_of(sim, device).value_or(0);
}

bool is_switch(Sim& sim, const std::string& device) { return core::device_type_of(sim, device).value_or(0) == 2; }

std::vector<std::string> lab_switches(Sim& sim) {
    // The column name needs its quotes because INDEX is an SQL keyword.
    auto st = sim.db.query("SELECT Device_Name FROM device WHERE \"index\" = 2 ORDER BY rowid");
    std::vector<std::string> switches;
    while (st.next()) switches.push_back(st.text(0));
    return switches;
}

std::string variable_text(Sim& sim, const std::string& device, const std::string& variable) {
    return core::read_variable_of(sim, device, variable).value_or("");
}

std::vector<LinkRow> linked_interfaces(Sim& sim, const std::string& device) {
    return links_where(sim, "d.dev_name", device);
}

std::vector<LinkRow> linked_interfaces_with_ip(Sim& sim, const std::string& ip) { return links_where(sim, "i.ip", ip); }

}  // namespace tw::sim::switching
