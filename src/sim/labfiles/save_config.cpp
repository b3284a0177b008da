/*
 * Turns the current lab into the lines of a config file and stores them. write_config_file
 * collects everything in a LabFileWriter: the device blocks, the picture path, the routing
 * sections, the description, then one section per table. save_config checks the target, asks
 * before replacing a file and only then builds and saves the text. The order of the sections and
 * of the columns inside them is a contract with the readers, which find the end of a section by
 * the marker of a later one and fill columns by position.
 */
#include "sim/labfiles/save_config.h"

#include <system_error>
#include <vector>

#include "sim/core/program_files.h"
#include "sim/labfiles/lab_format.h"
#include "sim/labfiles/lab_operation.h"
#include "sim/labfiles/lab_values.h"

namespace tw::sim::labfiles {

namespace {

// The device section: one block per device column; in the default set only
// the working column of each pristine/working pair.
void write_lab_head(Sim& sim, LabFileWriter& out) {
    const std::string& table = sim.tables.tbl_routervariables;
    auto columns = sim.db.table_columns(table);
    std::vector<std::string> devices;
    // Column 0 holds the variable names. In the working set the devices are columns 1, 2, 3; in
    // the default set the pairs start at 1 with the pristine column, so the working ones are 2, 4,
    // 6.
    const std::size_t first = sim.tables.tbl_routervariables == "routervariables" ? 1 : 2;
    const std::size_t stride = first == 1 ? 1 : 2;
    for (std::size_t c = first; c < columns.size(); c += stride) devices.push_back(columns[c].name);

    std::string model;
    for (const auto& device : devices) {
        auto cat = sim.db.scalar("SELECT Dev_cat FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {device});
        if (cat) model = db::to_text(*cat);
        out.line("<" + model + ">");
        out.line("[" + device + "]");
        auto s = sim.db.query("SELECT Config_Variable, " + db::quote_ident(device) + " FROM " + db::quote_ident(table) +
                              " ORDER BY rowid");
        while (s.next()) out.line(s.text(0) + ":" + s.text(1));
    }
}

// first is the place in the query result where the values start. The columns must be in the order
// in which the query selected them, or a value would be written in the form of another kind.
void write_row_values(const db::Stmt& s, int first, const std::vector<Column>& columns, LabFileWriter& out) {
    for (std::size_t c = 0; c < columns.size(); ++c)
        out.line(value_line(s.value(first + static_cast<int>(c)), columns[c].kind));
}

// Section rows: two key lines (device number, device name), then one value
// line per interface column. No line ends a row.
void write_routing_section(Sim& sim, LabFileWriter& out, std::string_view marker, const std::string& dev_table,
                           const std::string& int_table, const char* sort_column,
                           std::vector<Column> columns = {}) {
    out.line(marker);
    // Without a list the table's own columns are used in stored order, which is what
    // read_bgp_section counts on when it assigns lines by position.
    if (columns.empty()) columns = table_columns(sim.db, int_table);
    std::string fields;
    for (const auto& c : columns) fields += ", i." + db::quote_ident(c.name);
    // An inner join: a device without interface rows does not appear in the section. The key lines
    // are repeated for each interface, so a device with two interfaces is named twice.
    auto s = sim.db.query("SELECT d.dev_no, d.dev_name" + fields + " FROM " + db::quote_ident(dev_table) + " d JOIN " +
                          db::quote_ident(int_table) + " i ON d.dev_no = i.ref ORDER BY i." +
                          db::quote_ident(sort_column) + ", d.rowid, i.rowid");
    while (s.next()) {
        // joined_text keeps the key free of blanks: device 3 is written "<3>", where value_line
        // would give "< 3 >".
        out.line("<" + joined_text(s.value(0)) + ">");
        out.line("<" + joined_text(s.value(1)) + ">");
        write_row_values(s, 2, columns, out);
    }
}

// "<ospf information>" carries the 25 interface columns by name; the OSPF
// device table's further columns travel in "virtual link".
void write_ospf_section(Sim& sim, LabFileWriter& out) {
    static const char* const names[] = {
        "nw_protocol", "nwnum", "int_name", "ip", "mask", "next_hop_devname", "next_hop_intname", "next_hopip",
        "next_hopmask", "metric", "int_status", "ref", "l2_isdn", "l2_frame", "index", "int_area_num",
        "int_area_type", "con_to_backbone", "nxt_int_area_num", "nxt_int_area_type", "nxt_con_to_backbone",
        "nat_outside_int", "in_acl_num", "out_acl_num", "nat_inside_int"};
    auto all = table_columns(sim.db, sim.tables.tbl_ospf_ip);
    std::vector<Column> columns;
    for (const char* n : names) {
        // The order comes from the list above, the kind from the table, because the kind decides
        // the form of the line: a whole number 3 becomes " 3 " and a yes/no value "True" or
        // "False". A name that the table does not have stays text.
        Column c{n, ColumnKind::Text};
        for (const auto& a : all)
            if (a.name == n) c.kind = a.kind;
        columns.push_back(c);
    }
    write_routing_section(sim, out, marker::ospf, sim.tables.tbl_ospf_dev, sim.tables.tbl_ospf_ip, "index", columns);
}

// The marker is written even without records, because the reader of the section before uses it as
// its end: the redistribution section, for one, ends at the device coordinates marker.
void write_table_section(Sim& sim, LabFileWriter& out, std::string_view marker, const std::string& table,
                         bool with_records = true) {
    out.line(marker);
    if (!with_records) return;
    // These columns and SELECT * both follow the stored order, so index c means the same column in
    // both.
    auto columns = table_columns(sim.db, table);
    auto s = sim.db.query("SELECT * FROM " + db::quote_ident(table) + " ORDER BY rowid");
    while (s.next()) {
        // A typed name such as a route map called "EOR" would end its record
        // early and leave a file that no longer loads: refuse the save instead.
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const std::string line = value_line(s.value(static_cast<int>(c)), columns[c].kind);
            if (reads_as_structure(line))
                throw LabFileError("the value \"" + line + "\" of " + table + "." + columns[c].name +
                                   " cannot be saved: a lab file would read it back as the end of a record or"
                                   " a section. Rename it and save again.");
            out.line(line);
        }
        // Closes the last record too; the readers drop a record that has no end line.
        out.line(kConfigEor);
    }
}

// The description line by line, at every line end the readers know (CR LF,
// a lone CR or LF).
void write_description(Sim& sim, LabFileWriter& out) {
    // "a", CR LF, "b", LF, LF, "c" is written as the four lines "a", "b", "" and "c".
    // net_des_fromfile joins lines with CR LF, so a lone CR or LF comes back as CR LF. An empty
    // description still writes one empty line.
    const std::string& text = sim.lab.lab_description;
    std::size_t from = 0;
    for (std::size_t cut; (cut = text.find_first_of("\r\n", from)) != std::string::npos;) {
        out.line(description_line_written(std::string_view(text).substr(from, cut - from)));
        from = cut + (text.compare(cut, 2, "\r\n") == 0 ? 2 : 1);
    }
    out.line(description_line_written(std::string_view(text).substr(from)));
}

}  // namespace

LabFileWriter write_config_file(Sim& sim) {
    const TableSet& t = sim.tables;
    LabFileWriter out;
    write_lab_head(sim, out);
    out.line("netpath:" + sim.lab.diagram_image_path);
    write_routing_section(sim, out, marker::routing, t.tbl_rout_dev, t.tbl_route_ip, "index");
    write_ospf_section(sim, out);
    write_routing_section(sim, out, marker::eigrp, t.tbl_eigrp_dev, t.tbl_eigrp_ip, "index");
    out.line(marker::description);
    write_description(sim, out);
    using namespace marker;
    // Keep this order in step with section_readers.cpp: vlanadd_fromfile reads up to the mac
    // marker, macadd_fromfile up to port_security, and so on. A section put between two others
    // needs the end marker of its predecessor's reader changed as well.
    const std::pair<std::string_view, std::string> first_sections[] = {
        {vlan, "vlan_info"},       {mac, "mac_addr"},       {port_security, "port_security"},
        {framemap, t.tbl_frame_map}, {intdevice, "int_device"}, {intdet, "int_det"},
        {virtual_link, t.tbl_ospf_dev}, {nat_device, t.tbl_nat_dev}, {nat_mapping, t.tbl_nat_inout},
        {access_list, "access_list"}, {ext_access_list, "Ext_Aclist"}, {mac_address, "ARP"},
        {ipv6, "IPV_Info"},        {ipv6_rip, "IPV6_rip_info"}, {ipv6_riprouter, "IPV6_riprouter_info"},
        {ipv6_ospf, "IPV6_OSPF_Info"}, {ipv6_eigrp, "IPV6_eigrp_info"}, {dhcp, "dhcp_info_tbl"}};
    for (const auto& [m, table] : first_sections) write_table_section(sim, out, m, table);
    // Sorted by ref, the device number, so that the rows of one device stand together.
    write_routing_section(sim, out, bgp, t.tbl_bgp_dev, t.tbl_bgp_ip, "ref");
    write_table_section(sim, out, bgpneg, "bgp_negtbl");
    write_table_section(sim, out, redist, "redist_tbl");
    // Device positions are saved only while the diagram takes them from
    // devicenames.
    write_table_section(sim, out, device_coordinates, "devicenames", sim.lab.diagram_from_coords);
    write_table_section(sim, out, eigrp_asnum, "eigrp_asnum");
    write_table_section(sim, out, dev_conntype, "dev_conntype");
    out.line(image_coordinates);
    out.line(sim.lab.lab_file_path);
    write_table_section(sim, out, static_routes, "staticroutedet");
    write_table_section(sim, out, route_maps, "rout_map_tbl");
    // named_acl_groups must stay last, because its reader has no end marker and reads to the end
    // of the file.
    const std::pair<std::string_view, const char*> host_sections[] = {
        {pcipv4prop, "pcipv4prop"},
        {pcipv4wirelessprop, "pcwirelessconf"},
        {accpointautoconfdhcp, "accpoint_setup_autoconfdhcp"},
        {accpointstaticip, "accpoint_setup_staticip"},
        {accpointwireless, "accpoint_wireless"},
        {dhcpserverparameters, "dhcpserver_tbl"},
        {nat_pool, "nat_pool"},
        {named_acls, "Namd_Aclist"},
        {named_acl_entries, "Namd_Aclist_Det"},
        {named_acl_groups, "Namd_Aclist_Group"}};
    for (const auto& [m, table] : host_sections) write_table_section(sim, out, m, table);
    return out;
}

bool save_config(Sim& sim, const std::filesystem::path& path) {
    const std::string title = "Save Config";
    const std::string failure = "The configuration could not be saved to " + path.string() + ".";
    // A program file is refused before the replace question, so the learner
    // is never offered to write over it.
    if (std::string why = core::save_target_refusal(sim.program_folder, path); !why.empty()) {
        sim.ui.message(failure + "\n\n" + why, title);
        return false;
    }
    std::error_code ec;
    // symlink_status looks at the link itself, so a link with a missing target also brings up the
    // question. An error goes into ec instead of being thrown and counts as no file; the write
    // then meets the problem. Any answer but Yes ends the save without a further message.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)) &&
        sim.ui.ask_default_no(core::replace_question(path), title) != Answer::Yes)
        return false;
    // The whole text is built before save is called, so a value refused by write_table_section
    // stops the operation before the target is opened.
    return run_lab_operation(sim, title, failure, [&] { write_config_file(sim).save(path); });
}

}  // namespace tw::sim::labfiles
