/*
 * Gives a connection temporary tables that stand in front of the shared ones. SQLite looks for an
 * unqualified name in temp before main, so statements that name no schema reach the copies once
 * open_workspace has run. Only the structure is copied: a new copy has no rows.
 */
#include "workspace.h"

namespace tw::designer {

namespace {

// The schema's statement for a table, made temporary: same columns, types,
// defaults and collations as the shared table.
std::string temp_table_sql(db::Db& db, const std::string& table) {
    auto sql = db.scalar("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?", {table});
    if (!sql) throw db::Error("the lab database has no table " + table);
    std::string text = db::to_text(*sql);
    const std::string head = "CREATE TABLE ";
    // Only the start of the statement changes: "CREATE TABLE ip (...)" becomes "CREATE TEMP TABLE
    // ip (...)".
    if (text.compare(0, head.size(), head) != 0) throw db::Error("unexpected schema of table " + table);
    return "CREATE TEMP TABLE " + text.substr(head.size());
}

bool temp_table_exists(db::Db& db, const std::string& table) {
    return db.scalar("SELECT 1 FROM temp.sqlite_master WHERE type = 'table' AND name = ?", {table}).has_value();
}

}  // namespace

// A table written by the designer but left out here would be changed in the shared database, as
// its name then falls through to main.
const std::vector<std::string>& workspace_tables() {
    static const std::vector<std::string> tables{
        "devicenames", "ip", "sub_int_det", "pcipv4prop", "pcwirelessconf", "accpoint_setup_autoconfdhcp",
        "accpoint_setup_staticip", "accpoint_wireless", "dhcpserver_tbl", "switch_macaddr", "rout_dev",
        "route_ip", "ARP", "ospf_dev", "ospf_ip", "eigrp_dev", "eigrp_ip", "bgp_dev", "bgp_ip", "configdata"};
    return tables;
}

void open_workspace(db::Db& db) {
    for (const std::string& table : workspace_tables())
        if (!temp_table_exists(db, table)) db.exec(temp_table_sql(db, table));
}

void recreate_configdata(db::Db& db) {
    db.clear_cache();
    // The temp prefix matters: without a private copy, a bare name would drop the shared table,
    // whose schema the next step reads.
    db.exec("DROP TABLE IF EXISTS temp.configdata");
    db.exec(temp_table_sql(db, "configdata"));
}

}  // namespace tw::designer
