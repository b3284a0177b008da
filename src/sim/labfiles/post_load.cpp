/*
 * Reshapes the rows of a lab just read and rebuilds the list of taken addresses from them. The
 * functions work on the tables of sim.db and can be called separately, but each needs its rows in
 * place first. Switches and hosts are told apart by the number in the device table, so that table
 * must be filled before the first two run.
 */
#include "sim/labfiles/post_load.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/labfiles/lab_sql.h"

namespace tw::sim::labfiles {

namespace {

// A device without a row, or with a null number, gives nullopt, which compares unequal to each
// type number in the callers.
std::optional<int> device_type(Sim& sim, const std::string& name) {
    auto v = sim.db.scalar("SELECT \"index\" FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {name});
    if (!v || std::holds_alternative<std::monostate>(*v)) return std::nullopt;
    return static_cast<int>(std::get<std::int64_t>(*v));
}

// Collects the whole result first, so the callers can delete and update without a query still open
// on the same table.
std::vector<std::pair<std::int64_t, std::string>> devices_of(Sim& sim, const std::string& sql) {
    std::vector<std::pair<std::int64_t, std::string>> out;
    auto s = sim.db.query(sql);
    while (s.next()) out.emplace_back(s.integer(0), s.text(1));
    return out;
}

}  // namespace

void remove_switch_host_rows(Sim& sim) {
    const TableSet& t = sim.tables;
    for (const auto& [n, name] : devices_of(sim, "SELECT \"index\", dev_name FROM int_device ORDER BY rowid")) {
        auto type = device_type(sim, name);
        // 2 is a switch and 3 a host. A device of unknown type is kept.
        if (type != 2 && type != 3) continue;
        sim.db.exec("DELETE FROM int_device WHERE \"index\" = ?", {n});
        // ref in the detail tables holds the device's number, not the row's own index.
        sim.db.exec("DELETE FROM int_det WHERE ref = ?", {n});
        sim.db.exec("DELETE FROM " + db::quote_ident(t.tbl_frame_device) + " WHERE dev_no = ?", {n});
        sim.db.exec("DELETE FROM " + db::quote_ident(t.tbl_frame_ip) + " WHERE ref = ?", {n});
    }
}

void set_host_ints_up(Sim& sim) {
    const TableSet& t = sim.tables;
    for (const auto& [n, name] :
         devices_of(sim, "SELECT dev_no, dev_name FROM " + db::quote_ident(t.tbl_rout_dev) + " ORDER BY rowid")) {
        if (device_type(sim, name) != 3) continue;
        for (const auto* table : {&t.tbl_route_ip, &t.tbl_ospf_ip, &t.tbl_eigrp_ip})
            sim.db.exec("UPDATE " + db::quote_ident(*table) + " SET int_status = 1 WHERE ref = ?", {n});
        sim.db.exec("UPDATE int_det SET shutdown = 'up' WHERE ref = ?", {n});
    }
}

void read_other_frame_relay_types_as_native(Sim& sim) {
    // Letters only: a dot1q sub-interface keeps its VLAN number in frame_type,
    // and "Not Set" holds a blank. The columns compare without regard to case.
    auto update = [&](const std::string& table, const std::string& c) {
        // A null value fails the first test and stays null. For example "frame" becomes "native",
        // while "100", "Not Set" and the empty text stay.
        sim.db.exec("UPDATE " + db::quote_ident(table) + " SET " + c + " = 'native' WHERE " + c + " <> '' AND " + c +
                    " NOT GLOB '*[^A-Za-z]*' AND " + c + " NOT IN ('native', 'ietf', 'ansi', 'NA', 'UA')");
    };
    update("int_det", "lmi_type");
    update("int_det", "frame_type");
    update(sim.tables.tbl_frame_map, "frame_type");
}

void rebuild_taken_addresses(Sim& sim) {
    const TableSet& t = sim.tables;
    std::vector<std::string> list;
    std::set<std::string> seen;
    auto collect = [&](const std::string& sql) {
        auto s = sim.db.query(sql);
        while (s.next()) {
            std::string a = s.text(0);
            if (a.empty() || a == "UA" || a == "NA" || lower_ascii(a) == "unassigned") continue;
            if (seen.insert(a).second) list.push_back(a);
        }
    };
    collect("SELECT ip FROM " + db::quote_ident(t.tbl_route_ip) + " ORDER BY rowid");
    collect("SELECT subint_ip FROM " + db::quote_ident(t.tbl_frame_map) + " ORDER BY rowid");
    collect("SELECT ip_add FROM dhcp_info_tbl ORDER BY rowid");
    collect("SELECT dns_serv_addr FROM dhcp_info_tbl ORDER BY rowid");
    collect("SELECT default_gate_addr FROM dhcp_info_tbl ORDER BY rowid");
    list.emplace_back();
    sim.protocols.taken_addresses = std::move(list);
}

}  // namespace tw::sim::labfiles
