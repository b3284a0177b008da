/*
 * Turns a design held in the database into a lab file in two stages. build_working_tables first
 * derives the configuration table and the routing, OSPF, EIGRP, BGP and ARP tables from the placed
 * devices, their interfaces and sub-interfaces; write_export_file then prints those tables, and
 * several design tables directly, as marked sections. The stages share nothing but the database,
 * so the build has to run before the write, as export_lab does. Within the build, the device rows
 * come first because the later steps look up device numbers and host columns made there.
 */
#include "export.h"

#include <map>

#include "designer/core/workspace.h"
#include "sim/interfaces/mac_address.h"
#include "sim/labfiles/lab_values.h"
#include "sim/labfiles/load_pipelines.h"

namespace tw::designer {

namespace lf = sim::labfiles;

namespace {

// Each routing section joins its own device table to its own interface table by device number, so
// all four must hold the same numbers for the same hostnames.
const char* const kDeviceTables[] = {"rout_dev", "ospf_dev", "eigrp_dev", "bgp_dev"};

std::vector<std::string> design_hostnames(db::Db& db) {
    std::vector<std::string> out;
    // This order fixes both the device numbers and the order of the host columns, and so the order
    // of the device blocks in the file.
    auto s = db.query("SELECT hostname FROM devicenames ORDER BY dev_index");
    while (s.next()) out.push_back(s.text(0));
    return out;
}

// A fresh configdata with the template's variables and defaults, and empty
// working topology tables.
void delcol(db::Db& db) {
    // Host columns are added after this, and write_device_blocks takes every column from the third
    // on as a host, so the table has to start with its two fixed columns alone.
    recreate_configdata(db);
    db.exec("INSERT INTO configdata (Config_Variable, \"default\") "
            "SELECT Config_Variable, \"default\" FROM main.config_template ORDER BY rowid");
    // Every interface address is written by variable name.
    db.exec("CREATE INDEX temp.configdata_by_variable ON configdata (Config_Variable)");
    // Device numbers start again at 1 on each export, so rows left from an earlier one would join
    // to the wrong devices.
    for (const char* table :
         {"rout_dev", "route_ip", "ARP", "ospf_dev", "ospf_ip", "eigrp_dev", "eigrp_ip", "bgp_dev", "bgp_ip"})
        db.exec(std::string("DELETE FROM ") + table);
}

void build_device_rows(db::Db& db) {
    const auto hostnames = design_hostnames(db);
    delcol(db);
    for (const auto& h : hostnames) db.add_column("configdata", h, "TEXT");
    // Numbers start at 1: hostnames R1 and R2 become devices 1 and 2 in all four tables.
    for (std::size_t k = 0; k < hostnames.size(); ++k)
        for (const char* table : kDeviceTables)
            db.exec(std::string("INSERT INTO ") + table + " (dev_no, dev_name) VALUES (?, ?)",
                    {static_cast<std::int64_t>(k + 1), hostnames[k]});
    // Without hosts the SET list below would be empty, which is not valid SQL; an empty design
    // ends here with the template rows only.
    if (hostnames.empty()) return;
    // Every device starts from the template's defaults (one statement: the
    // table has thousands of rows) and carries its own hostname, whatever
    // interfaces it has.
    std::string set;
    // For R1 and R2 this gives "R1" = "default", "R2" = "default", where the quoted right side
    // names the column of defaults.
    for (const auto& h : hostnames) set += (set.empty() ? "" : ", ") + db::quote_ident(h) + " = \"default\"";
    db.exec("UPDATE configdata SET " + set);
    // Has to follow the update above, which would otherwise put the template's default back over
    // the hostname.
    for (const auto& h : hostnames)
        db.exec("UPDATE configdata SET " + db::quote_ident(h) + " = ? WHERE Config_Variable = 'hostname'", {h});
}

void set_interface_variables(db::Db& db) {
    // A NULL or 'NA' address leaves the template's default in place, while an empty one passes and
    // is written as "Unassigned". Hosts absent from devicenames are left out because they have no
    // column to update.
    auto s = db.query(
        "SELECT i.hostname, i.interfacetype, i.ipadd, i.maskadd FROM ip i "
        "WHERE i.ipadd IS NOT NULL AND i.ipadd <> 'NA' AND i.hostname IN (SELECT hostname FROM devicenames) "
        "ORDER BY i.rowid");
    while (s.next()) {
        const std::string column = db::quote_ident(s.text(0));
        const std::string name = s.text(1);
        // The address alone decides: when it is empty the mask becomes "Unassigned" too, whatever
        // the row holds.
        const bool unset = s.text(2).empty();
        const std::string address = unset ? "Unassigned" : s.text(2);
        const std::string mask = unset ? "Unassigned" : s.text(3);
        // Interface Serial0/0 sets the variable Serial0/0_ip_address. The name is used as
        // designed, without lab_interface_name, and if the template has no such variable the
        // update simply changes no row.
        db.exec("UPDATE configdata SET " + column + " = ? WHERE Config_Variable = ?", {address, name + "_ip_address"});
        db.exec("UPDATE configdata SET " + column + " = ? WHERE Config_Variable = ?", {mask, name + "_dec_mask"});
    }
}

std::map<std::string, std::int64_t> device_numbers(db::Db& db) {
    std::map<std::string, std::int64_t> out;
    auto s = db.query("SELECT dev_name, dev_no FROM rout_dev ORDER BY rowid");
    while (s.next()) out.emplace(s.text(0), s.integer(1));
    return out;
}

// An unknown hostname gives NULL, which equals no dev_no; such a row stays in the working tables
// but the join in write_routing_records drops it.
db::Value number_of(const std::map<std::string, std::int64_t>& numbers, const std::string& hostname) {
    auto it = numbers.find(hostname);
    return it == numbers.end() ? db::Value{} : db::Value{it->second};
}

// The interfaces that can carry a link, in stored order; a console port is
// no interface of the lab's routing tables.
void build_interface_rows(db::Db& db) {
    const auto numbers = device_numbers(db);
    // The comparison with 'NA' also drops rows whose todevice is NULL, whereas coalesce keeps rows
    // that have no category.
    auto s = db.query(
        "SELECT interfacetype, ipadd, maskadd, hostname, connected, todevice, tointerface FROM ip "
        "WHERE todevice <> 'NA' AND coalesce(int_category, '') <> 'Console' ORDER BY rowid");
    // Counts the rows exported, not those of ip, so the index runs 1, 2, 3 without gaps where rows
    // were filtered out.
    std::int64_t n = 0;
    while (s.next()) {
        ++n;
        const std::string name = lab_interface_name(s.text(0));
        const db::Value ref = number_of(numbers, s.text(3));
        // Both the connected flag and a far device are needed; otherwise both far-end fields say
        // "UA", so a half-filled link is never exported.
        const bool linked = db::truthy(s.value(4)) && !s.text(5).empty();
        const std::string far_device = linked ? s.text(5) : "UA";
        const std::string far_interface = linked ? lab_interface_name(s.text(6)) : "UA";
        const std::string address = s.text(1).empty() ? "UA" : s.text(1);
        const std::string mask = s.text(2).empty() ? "UA" : s.text(2);
        const std::string mac = sim::new_mac_address();
        const std::vector<db::Value> row{name, address, mask, far_device, far_interface, ref, n};
        db.exec("INSERT INTO route_ip (int_name, ip, mask, next_hop_devname, next_hop_intname, ref, \"index\") "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                row);
        // Interfaces without an address get no ARP entry and no MAC address in route_ip. The
        // update finds its row by address, so it has to come after the insert above.
        if (address != "UA" && address != "NA") {
            db.exec("UPDATE route_ip SET mac_addr = ? WHERE ip = ?", {mac, address});
            db.exec("INSERT INTO ARP (int_name, ip_addr, mac_addr, ref) VALUES (?, ?, ?, ?)", {name, address, mac, ref});
        }
        for (const char* table : {"ospf_ip", "eigrp_ip"})
            db.exec(std::string("INSERT INTO ") + table +
                        " (int_name, ip, mask, next_hop_devname, next_hop_intname, ref, \"index\") "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    row);
        // bgp_ip names its address columns differently and is given no index, so it cannot share
        // the statement above.
        db.exec("INSERT INTO bgp_ip (int_name, ip_add, mask_add, next_hop_devname, next_hop_intname, ref) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {name, address, mask, far_device, far_interface, ref});
    }
}

void build_subinterface_rows(db::Db& db) {
    const auto numbers = device_numbers(db);
    // One row per sub-interface, joined to its parent interface: Serial0/0 with number 1 becomes
    // Serial0/0.1, and the far end is put together in the same way.
    auto s = db.query(
        "SELECT i.hostname, i.interfacetype, s.sun_int_num, s.todevice, s.tointerface, s.to_sub_int_num "
        "FROM ip i JOIN sub_int_det s ON i.\"index\" = s.ref ORDER BY i.rowid, s.rowid");
    while (s.next()) {
        const std::string name = s.text(1) + "." + s.text(2);
        const std::string far_interface = s.text(4) + "." + s.text(5);
        const std::vector<db::Value> row{name, s.text(3), far_interface, number_of(numbers, s.text(0))};
        // Address, mask and index are not set for these rows. As they are inserted after the
        // physical interfaces, they also follow them in the sections ordered by rowid.
        for (const char* table : {"route_ip", "ospf_ip", "eigrp_ip", "bgp_ip"})
            db.exec(std::string("INSERT INTO ") + table +
                        " (int_name, next_hop_devname, next_hop_intname, ref) VALUES (?, ?, ?, ?)",
                    row);
    }
}

// ---- the file

void write_device_blocks(db::Db& db, lf::LabFileWriter& out) {
    const auto columns = db.table_columns("configdata");
    // Columns 0 and 1 are the variable name and its default; hosts start at 2.
    for (std::size_t c = 2; c < columns.size(); ++c) {
        const std::string& host = columns[c].name;
        // The model is found through the template row the device refers to; if there is none, the
        // block opens with "<>".
        auto model = db.scalar(
            "SELECT t.device FROM devicenames d JOIN main.devicetemplate t ON t.\"index\" = d.ref "
            "WHERE d.hostname = ? ORDER BY d.dev_index LIMIT 1",
            {host});
        out.line("<" + (model ? db::to_text(*model) : std::string()) + ">");
        out.line("[" + host + "]");
        auto s = db.query("SELECT Config_Variable, " + db::quote_ident(host) + " FROM configdata ORDER BY rowid");
        while (s.next()) out.line(s.text(0) + ":" + s.text(1));
    }
}

void write_routing_records(db::Db& db, lf::LabFileWriter& out, const char* marker, const char* device_table,
                           const char* interface_table, const char* order) {
    out.line(marker);
    const auto columns = lf::table_columns(db, interface_table);
    // dev_no and dev_name take the first two result columns, so the interface table's own column c
    // is read at c + 2 below. The order text is spliced into the SQL and must be a trusted
    // literal, as it is in write_export_file.
    auto s = db.query(std::string("SELECT d.dev_no, d.dev_name, i.* FROM ") + device_table + " d JOIN " +
                      interface_table + " i ON d.dev_no = i.ref ORDER BY " + order);
    while (s.next()) {
        out.line("<" + s.text(0) + ">");
        out.line("<" + s.text(1) + ">");
        for (std::size_t c = 0; c < columns.size(); ++c)
            out.line(lf::value_line(s.value(static_cast<int>(c) + 2), columns[c].kind));
    }
}

// Values are matched to columns by position, so the select must return them in the same number and
// order as the list.
void write_table_section(db::Db& db, lf::LabFileWriter& out, const char* marker, const std::string& select,
                         const std::vector<lf::Column>& columns) {
    out.line(marker);
    write_records(db, out, select, columns, "[EOR]");
}

void write_whole_table(db::Db& db, lf::LabFileWriter& out, const char* marker, const char* table) {
    write_table_section(db, out, marker, std::string("SELECT * FROM ") + table + " ORDER BY rowid",
                        lf::table_columns(db, table));
}

void write_subint_section(db::Db& db, lf::LabFileWriter& out) {
    out.line("<subint information>");
    auto s = db.query(
        "SELECT i.hostname, i.interfacetype, s.sun_int_num FROM ip i JOIN sub_int_det s ON i.\"index\" = s.ref "
        "ORDER BY i.rowid, s.rowid");
    // Each record is exactly three lines, host, interface and number, with no "[EOR]" after it,
    // unlike the sections written by write_records.
    while (s.next()) {
        out.line("<" + s.text(0) + ">");
        out.line(lf::value_line(s.value(1), lf::ColumnKind::Text));
        out.line(lf::value_line(s.value(2), lf::ColumnKind::Integer));
    }
}

}  // namespace

// BRI0/0 becomes IsdnBri0/0; any other name, including one shorter than the prefix, comes back
// unchanged. The match is case-sensitive.
std::string lab_interface_name(const std::string& designed) {
    constexpr std::string_view kDesigned = "BRI";
    if (designed.compare(0, kDesigned.size(), kDesigned) != 0) return designed;
    return "IsdnBri" + designed.substr(kDesigned.size());
}

// NULL is caught before value_line sees it and is written as the word "Null"; only text columns
// get the further pass through text_line_written.
std::string record_value_line(const db::Value& v, lf::ColumnKind kind) {
    if (std::holds_alternative<std::monostate>(v)) return "Null";
    return kind == lf::ColumnKind::Text ? lf::text_line_written(lf::value_line(v, kind)) : lf::value_line(v, kind);
}

// The end line closes every record rather than the whole list, so a select without rows writes
// nothing at all.
void write_records(db::Db& db, lf::LabFileWriter& out, const std::string& select, const std::vector<lf::Column>& columns,
                   const char* end_line) {
    auto s = db.query(select);
    while (s.next()) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            out.line(record_value_line(s.value(static_cast<int>(c)), columns[c].kind));
        out.line(end_line);
    }
}

// The part after the last break is always written: "a\nb" gives two lines, "a\n" gives a and an
// empty line, and an empty text still gives one line.
void write_text_lines(lf::LabFileWriter& out, const std::string& text) {
    std::size_t from = 0;
    for (std::size_t cut; (cut = text.find('\n', from)) != std::string::npos; from = cut + 1)
        out.line(lf::text_line_written(text.substr(from, cut - from)));
    out.line(lf::text_line_written(text.substr(from)));
}

bool title_given(const std::string& title) { return !title.empty() && title != kTitlePlaceholder; }

bool description_given(const std::string& description) {
    return !description.empty() && description != kDescriptionPlaceholder;
}

// Description "Ping" with title "Lab 1" gives "Ping#Lab 1". A title alone gets a blank before the
// "#", and with neither the result is a single blank, so it is never empty.
std::string export_lab_text(const std::string& title, const std::string& description) {
    const bool t = title_given(title);
    const bool d = description_given(description);
    if (t && d) return description + "#" + title;
    if (d) return description;
    if (t) return " #" + title;
    return " ";
}

// All four steps share one transaction, committed only after the last has succeeded.
void build_working_tables(db::Db& db) {
    db::Transaction tx(db);
    build_device_rows(db);
    set_interface_variables(db);
    build_interface_rows(db);
    build_subinterface_rows(db);
    tx.commit();
}

lf::LabFileWriter write_export_file(db::Db& db, const std::string& lab_text) {
    lf::LabFileWriter out;
    write_device_blocks(db, out);
    write_routing_records(db, out, "<routing information>", "rout_dev", "route_ip", "i.rowid");
    write_routing_records(db, out, "<ospf information>", "ospf_dev", "ospf_ip", "i.rowid");
    write_routing_records(db, out, "<eigrp information>", "eigrp_dev", "eigrp_ip", "i.rowid");
    out.line("<description>");
    write_text_lines(out, lab_text);
    // Sorting by ref first groups the rows by device, so a device's sub-interfaces follow its own
    // interfaces; the other three sections keep plain insertion order.
    write_routing_records(db, out, "<bgp information>", "bgp_dev", "bgp_ip", "i.ref, i.rowid");
    write_whole_table(db, out, "<switchmacaddress>", "switch_macaddr");
    write_whole_table(db, out, "<dev_coordinates>", "devicenames");
    // Only interfaces with a connection type are listed: the comparison drops NULL as well as
    // 'UA'.
    write_table_section(db, out, "<dev_conntype>",
                        "SELECT hostname, interfacetype, conn_type FROM ip WHERE conn_type <> 'UA' ORDER BY rowid",
                        {{"hostname", lf::ColumnKind::Text},
                         {"interfacetype", lf::ColumnKind::Text},
                         {"conn_type", lf::ColumnKind::Text}});
    write_whole_table(db, out, "<pcipv4prop>", "pcipv4prop");
    write_whole_table(db, out, "<pcipv4wirelessprop>", "pcwirelessconf");
    write_whole_table(db, out, "<accpointautoconfdhcp>", "accpoint_setup_autoconfdhcp");
    write_whole_table(db, out, "<accpointstaticip>", "accpoint_setup_staticip");
    write_whole_table(db, out, "<accpointwireless>", "accpoint_wireless");
    write_whole_table(db, out, "<Dhcpserverparameter>", "dhcpserver_tbl");
    write_subint_section(db, out);
    return out;
}

void export_lab(db::Db& db, const std::string& lab_text, const std::filesystem::path& path) {
    build_working_tables(db);
    // The content is complete in memory before the path is used, so an error while building or
    // querying leaves a file already there untouched.
    write_export_file(db, lab_text).save(path);
}

std::filesystem::path export_picture_path(const std::filesystem::path& export_path) {
    return lf::picture_path_from_file(export_path.string());
}

}  // namespace tw::designer
