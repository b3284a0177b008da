/*
 * Reads the body sections of config and export files into the lab's tables and a few fields of
 * sim.lab. Most named readers pick a marker, its end markers and a table for one of four general
 * readers: insert by position, update by device name, replace a whole table, or read the BGP
 * layout. The first two tolerate short, long or unconvertible records, while the replacing and BGP
 * readers throw LabFileError with the line number, leaving it to the caller to undo what was
 * stored. The insert and update readers depend on earlier steps to have emptied or filled their
 * tables.
 */
#include "sim/labfiles/section_readers.h"

#include <charconv>
#include <optional>

#include "sim/labfiles/head_reader.h"
#include "sim/labfiles/lab_sql.h"
#include "sim/labfiles/lab_values.h"

namespace tw::sim::labfiles {

namespace {

// substr stops at the end of a short line, so a line shorter than the prefix does not match. Text
// behind the prefix is ignored.
bool begins_with(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

std::string at_line(std::size_t index) { return "line " + std::to_string(index + 1) + ": "; }

// An empty end marker becomes an empty list, so find_section is not given an empty text to look
// for.
Section section_to(const LabFile& file, std::string_view marker, std::string_view end_marker) {
    if (end_marker.empty()) return find_section(file, marker, {});
    return find_section(file, marker, {end_marker});
}

// A column without a value is left out of the INSERT and so gets the default of the table. values
// may be shorter than columns but not longer, since both are read with the same index.
void insert_values(db::Db& db, const std::string& table, const std::vector<Column>& columns,
                   const std::vector<std::optional<db::Value>>& values) {
    ColumnValues v;
    for (std::size_t c = 0; c < values.size(); ++c)
        if (values[c]) v.emplace_back(columns[c].name, *values[c]);
    insert_row(db, table, v);
}

}  // namespace

// Adds one row per end line and never empties the table; the caller must have done that. In a
// short record the remaining columns take their defaults, and the surplus lines of a long one are
// passed over.
void read_rows_by_position(Sim& sim, const LabFile& file, std::string_view section, std::string_view end_marker,
                           const std::string& table) {
    Section s = section_to(file, section, end_marker);
    if (!s.found) return;
    const auto columns = table_columns(sim.db, table);
    std::vector<std::optional<db::Value>> record(columns.size());
    std::size_t position = 0;
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const std::string& line = file.lines[i];
        if (begins_with(line, kConfigEor)) {
            insert_values(sim.db, table, columns, record);
            record.assign(columns.size(), std::nullopt);
            position = 0;
            continue;
        }
        if (position >= columns.size()) continue;
        // The position moves on even when the line does not convert, so one bad line costs its own
        // column and does not shift the rest: of the lines "a", "x", "c" for text, whole number
        // and text, the first and third are still stored in their places.
        record[position] = convert_line(line, columns[position].kind);
        ++position;
    }
    // A record without its end line is not stored.
}

// Changes rows that already exist, found by dev_name, and inserts none: a device without a row in
// the table is read over without effect.
void read_rows_by_device(Sim& sim, const LabFile& file, std::string_view section, std::string_view end_marker,
                         const std::string& table, std::size_t first_position) {
    Section s = section_to(file, section, end_marker);
    if (!s.found) return;
    const auto columns = table_columns(sim.db, table);
    std::size_t i = s.begin;
    // Two key lines: the first column's value (not used), then the device.
    auto read_key = [&](std::string& key) {
        // Both key lines must lie inside the section. This is also how the loop ends after the
        // last record, when no lines follow its end line.
        if (i + 1 >= s.end) return false;
        key = file.lines[i + 1];
        i += 2;
        return true;
    };
    std::string key;
    if (!read_key(key)) return;
    // With first_position 2 the two key lines stand for columns 0 and 1, and the line after them
    // belongs to column 2.
    std::size_t position = first_position;
    while (i < s.end) {
        const std::string& line = file.lines[i];
        if (begins_with(line, kConfigEor)) {
            ++i;
            position = first_position;
            if (!read_key(key)) return;
            continue;
        }
        ++i;
        if (position >= columns.size()) continue;
        const Column& c = columns[position++];
        // A line that does not convert leaves the value the row already has.
        if (auto v = convert_line(line, c.kind))
            sim.db.exec("UPDATE " + db::quote_ident(table) + " SET " + db::quote_ident(c.name) +
                            " = ? WHERE dev_name = ?",
                        {*v, key});
    }
}

// The strict reader: each record must have exactly as many lines as the table has columns, or the
// load stops. Rows are stored as their end lines are met, so a record left open at the end of the
// section is not stored.
void replace_table_from_section(Sim& sim, const LabFile& file, std::string_view section,
                                std::initializer_list<std::string_view> end_markers, const std::string& table,
                                Dialect dialect, EmptyNumber empty_number) {
    Section s = find_section(file, section, end_markers);
    const auto columns = table_columns(sim.db, table);
    // Emptied before the test for the section, so a file without it leaves an empty table and not
    // the rows of the lab before.
    delete_all(sim.db, table);
    if (!s.found) return;
    const bool exported = dialect == Dialect::Export;
    const std::string_view eor = exported ? kExportEor : kConfigEor;
    ColumnValues record;
    std::size_t position = 0;
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const std::string& line = file.lines[i];
        if (begins_with(line, eor)) {
            // Counts lines, not stored values: with EmptyNumber::Default a skipped empty line
            // leaves record shorter than position although the record is complete.
            if (position != columns.size())
                throw LabFileError(at_line(i) + "a record of the section \"" + std::string(section) + "\" has " +
                                   std::to_string(position) + " values where the table " + table + " has " +
                                   std::to_string(columns.size()) + " columns");
            insert_row(sim.db, table, record);
            record.clear();
            position = 0;
            continue;
        }
        if (position >= columns.size())
            throw LabFileError(at_line(i) + "a record of the section \"" + std::string(section) +
                               "\" has more values than the table " + table + " has columns");
        const Column& c = columns[position++];
        // The column is left out of the INSERT and takes its default. In the other mode the empty
        // line goes on to sql_field_value, which reads it as 0 in a whole-number column.
        if (line.empty() && empty_number == EmptyNumber::Default &&
            (c.kind == ColumnKind::Integer || c.kind == ColumnKind::Number))
            continue;
        auto v = sql_field_value(line, c.kind, exported);
        if (!v)
            throw LabFileError(at_line(i) + "\"" + line + "\" is not a yes/no value for " + table + "." + c.name);
        record.emplace_back(c.name, *v);
    }
}

// Rows here have no end line. Each starts with two lines such as "<3>" and "<R1>", followed by one
// line per column, and is closed by the next device-number line or by the end marker.
void read_bgp_section(Sim& sim, const LabFile& file, std::string_view end_marker, Dialect dialect) {
    std::size_t at = file.find(marker::bgp);
    if (at == LabFile::npos) return;
    const TableSet& t = sim.tables;
    const auto columns = table_columns(sim.db, t.tbl_bgp_ip);
    const bool exported = dialect == Dialect::Export;
    std::optional<std::int64_t> dev_no;
    bool name_expected = false;
    ColumnValues row;
    // Called wherever a row may end, so an empty row is normal: before the first device nothing
    // has been collected yet. Any other count than one value per column stops the load.
    auto store = [&](std::size_t i) {
        if (row.empty()) return;
        if (row.size() != columns.size())
            throw LabFileError(at_line(i) + "a BGP interface row has " + std::to_string(row.size()) +
                               " values where the table has " + std::to_string(columns.size()) + " columns");
        insert_row(sim.db, t.tbl_bgp_ip, row);
        row.clear();
    };
    for (std::size_t i = at + 1; i < file.lines.size(); ++i) {
        const std::string& line = file.lines[i];
        // Tested before the search for '<', because markers such as "<ospf information>" contain
        // that character and would be taken for a device-number line.
        if (line == end_marker) {
            store(i);
            return;
        }
        if (line.find('<') != std::string::npos) {
            // The line after a device-number line names the device, whatever
            // the name looks like.
            if (name_expected) {
                name_expected = false;
                // The key lines are repeated for each interface, but a device gets one row: device
                // 3 with two interfaces is inserted at the first "<R1>" and found at the second.
                auto known = sim.db.scalar("SELECT count(*) FROM " + db::quote_ident(t.tbl_bgp_dev) +
                                               " WHERE dev_no = ?",
                                           {*dev_no});
                if (!known || !db::truthy(*known))
                    insert_row(sim.db, t.tbl_bgp_dev, {{"dev_no", *dev_no}, {"dev_name", inner_text(line)}});
                continue;
            }
            store(i);
            std::string text = inner_text(line);
            std::int64_t n = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            // The whole text has to be a number. "3a" stops from_chars before the end, and a
            // number too large for 64 bits sets ec; both are refused.
            if (text.empty() || ec != std::errc() || p != text.data() + text.size())
                throw LabFileError(at_line(i) + "\"" + line + "\" is not a device number line");
            dev_no = n;
            name_expected = true;
            continue;
        }
        name_expected = false;
        if (row.size() >= columns.size())
            throw LabFileError(at_line(i) + "a BGP interface row has more values than the table has columns");
        // Every value line adds exactly one entry, so the size of the row is also the index of the
        // next column.
        const Column& c = columns[row.size()];
        auto v = sql_field_value(line, c.kind, exported);
        if (!v) throw LabFileError(at_line(i) + "\"" + line + "\" is not a yes/no value for " + c.name);
        row.emplace_back(c.name, *v);
    }
    // A row still open at the end of the file is not stored.
}

// Rebuilds the text with CR LF between the lines and none at the end: "a" and "b" give "a", CR LF,
// "b". An empty section has no first line to start from, hence the second test.
void net_des_fromfile(Sim& sim, const LabFile& file) {
    Section s = find_section(file, marker::description, {marker::vlan});
    if (!s.found || s.begin >= s.end) return;
    std::string text = description_line_read(file.lines[s.begin]);
    for (std::size_t i = s.begin + 1; i < s.end; ++i) text += "\r\n" + description_line_read(file.lines[i]);
    sim.lab.lab_description = text;
}

void export_desc_fromfile(Sim& sim, const LabFile& file) {
    // Cleared first, so a file without a description leaves none from the lab before.
    sim.lab.lab_description.clear();
    std::size_t at = file.find(marker::description);
    if (at == LabFile::npos || at + 1 >= file.lines.size()) return;
    // The designer writes a description line that reads as a marker with a
    // blank behind it.
    std::string text = text_line_read(file.lines[at + 1]);
    for (std::size_t i = at + 2; i < file.lines.size(); ++i) {
        const std::string& line = file.lines[i];
        // Whichever of the three markers comes first ends the text, so it does not matter which of
        // these sections the file has. Without any of them the text runs to the end of the file.
        if (line == marker::exp_switchmac || line == marker::exp_subint || line == marker::bgp) break;
        text += "\r\n" + text_line_read(line);
    }
    sim.lab.lab_description = text;
}

void exppathfromfile(Sim& sim, const LabFile& file) {
    sim.lab.lab_file_path.clear();
    Section s = find_section(file, marker::image_coordinates,
                             {marker::static_routes, marker::route_maps, marker::pcipv4prop});
    if (!s.found) return;
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const std::string& line = file.lines[i];
        // Cuts off whatever stands before the folder and puts one backslash in front:
        // "C:\labs\a.exp" gives "\labs\a.exp". A path saved in that form reads back unchanged.
        // When both tests match a line, the second one wins, and a later matching line replaces an
        // earlier one.
        if (auto p = line.find("labs"); p != std::string::npos) sim.lab.lab_file_path = "\\" + line.substr(p);
        if (auto p = line.find("vantorel"); p != std::string::npos) sim.lab.lab_file_path = "\\" + line.substr(p);
    }
}

// Each sub-interface starts with a line "<host>" and a line with its parent interface, followed by
// values from column 1 on. There is no end line: the next '<' line or the end of the section
// stores the row. Column 0 is not in the file and takes its default.
void subint_fromfile(Sim& sim, const LabFile& file) {
    Section s = find_section(file, marker::exp_subint, {});
    if (!s.found) return;
    const TableSet& t = sim.tables;
    const auto columns = table_columns(sim.db, t.tbl_frame_map);
    // One past the last column means that the table has no ref column; the test further down then
    // leaves ref alone.
    std::size_t ref_pos = columns.size();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (lower_ascii(columns[c].name) == "ref") ref_pos = c;
    std::optional<std::vector<std::optional<db::Value>>> row;
    std::optional<db::Value> parent;
    std::size_t position = 1;
    auto store = [&]() {
        if (row) insert_values(sim.db, t.tbl_frame_map, columns, *row);
        row.reset();
    };
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const std::string& line = file.lines[i];
        if (!line.empty() && line.front() == '<') {
            store();
            position = 1;
            // A host line at the very end has no interface line behind it. The row before it is
            // already stored, so nothing is lost by stopping.
            if (i + 1 >= s.end) break;
            std::string host = inner_text(line);
            const std::string& interface = file.lines[++i];
            parent.reset();
            // The parent is looked up in the frame-relay tables of this lab by host and interface
            // name, so they must be filled before this reader runs and still hold the rows of that
            // host.
            auto found = sim.db.scalar("SELECT i.\"index\" FROM " + db::quote_ident(t.tbl_frame_ip) + " i JOIN " +
                                           db::quote_ident(t.tbl_frame_device) +
                                           " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_name = ?"
                                           " ORDER BY i.rowid LIMIT 1",
                                       {host, interface});
            if (found) parent = *found;
            row.emplace(columns.size());
            continue;
        }
        // Values before the first host line belong to no row and are skipped, as are those beyond
        // the last column.
        if (!row || position >= columns.size()) continue;
        (*row)[position] = convert_line(line, columns[position].kind);
        ++position;
        // Repeated after each value so that the number in the file's own ref line is overwritten
        // as soon as it is read. Without a parent the number from the file stays.
        if (parent && ref_pos < columns.size()) (*row)[ref_pos] = parent;
    }
    store();
}

void vlanadd_fromfile(Sim& sim, const LabFile& f) { read_rows_by_position(sim, f, marker::vlan, marker::mac, "vlan_info"); }
void macadd_fromfile(Sim& sim, const LabFile& f) {
    read_rows_by_position(sim, f, marker::mac, marker::port_security, "mac_addr");
}
void port_security_fromfile(Sim& sim, const LabFile& f) {
    read_rows_by_position(sim, f, marker::port_security, marker::framemap, "port_security");
}
void framemap_fromfile(Sim& sim, const LabFile& f) {
    read_rows_by_position(sim, f, marker::framemap, marker::intdevice, sim.tables.tbl_frame_map);
}
void intdev_fromfile(Sim& sim, const LabFile& f) {
    read_rows_by_device(sim, f, marker::intdevice, marker::intdet, "int_device", 0);
}
// Emptied here as well, because rows put into int_det by earlier steps of the load would otherwise
// stand beside those of the file.
void intdet_fromfile(Sim& sim, const LabFile& f) {
    delete_all(sim.db, "int_det");
    read_rows_by_position(sim, f, marker::intdet, marker::virtual_link, "int_det");
}
// Fills the further columns of OSPF device rows that must already be there; the section's first
// two lines are the device number and name.
void vlink_fromfile(Sim& sim, const LabFile& f) {
    read_rows_by_device(sim, f, marker::virtual_link, marker::nat_device, sim.tables.tbl_ospf_dev, 2);
}
void nat_device_fromfile(Sim& sim, const LabFile& f) {
    read_rows_by_device(sim, f, marker::nat_device, marker::nat_mapping, sim.tables.tbl_nat_dev, 2);
}
void natmap_fromfile(Sim& sim, const LabFile& f) {
    read_rows_by_position(sim, f, marker::nat_mapping, marker::access_list, sim.tables.tbl_nat_inout);
}
void acclist_fromfile(Sim& sim, const LabFile& f) {
    read_rows_by_position(sim, f, marker::access_list, marker::ext_access_list, "access_list");
}
void ExtAclistfromfile(Sim& sim, const LabFile& f) {
    read_rows_by_position(sim, f, marker::ext_access_list, marker::mac_address, "Ext_Aclist");
}
void mac_add_from_fileforrouter(Sim& sim, const LabFile& f) {
    read_rows_by_position(sim, f, marker::mac_address, marker::ipv6, "ARP");
}
void natpool_fromfile(Sim& sim, const LabFile& f) {
    read_rows_by_position(sim, f, marker::nat_pool, marker::named_acls, "nat_pool");
}
// The last of the three has no end marker and runs to the end of the file, as write_config_file
// puts it last.
void named_acls_fromfile(Sim& sim, const LabFile& f) {
    using namespace marker;
    replace_table_from_section(sim, f, named_acls, {named_acl_entries}, "Namd_Aclist", Dialect::Config);
    replace_table_from_section(sim, f, named_acl_entries, {named_acl_groups}, "Namd_Aclist_Det", Dialect::Config);
    replace_table_from_section(sim, f, named_acl_groups, {}, "Namd_Aclist_Group", Dialect::Config);
}

void IPv6info_fromfile(Sim& sim, const LabFile& f) {
    using namespace marker;
    // Listing all the later markers lets a section end correctly when the one right after it is
    // absent from the file.
    replace_table_from_section(sim, f, ipv6, {ipv6_rip, ipv6_riprouter, ipv6_ospf, ipv6_eigrp, dhcp}, "IPV_Info",
                               Dialect::Config);
    replace_table_from_section(sim, f, ipv6_rip, {ipv6_riprouter, ipv6_ospf, ipv6_eigrp, dhcp}, "IPV6_rip_info",
                               Dialect::Config);
    replace_table_from_section(sim, f, ipv6_riprouter, {ipv6_ospf, ipv6_eigrp, dhcp}, "IPV6_riprouter_info",
                               Dialect::Config);
    replace_table_from_section(sim, f, ipv6_ospf, {ipv6_eigrp, dhcp}, "IPV6_OSPF_Info", Dialect::Config);
    replace_table_from_section(sim, f, ipv6_eigrp, {dhcp}, "IPV6_eigrp_info", Dialect::Config);
    // Without its row an interface would silently ignore every IPv6 command.
    add_missing_ipv6_rows(sim.db, sim.tables);
}
void DHCPinfo_fromfile(Sim& sim, const LabFile& f) {
    replace_table_from_section(sim, f, marker::dhcp, {marker::bgp}, "dhcp_info_tbl", Dialect::Config);
}
// Ends at the marker of the next section, and the load stops if a value or a count is wrong.
void bgpinfo_fromfile(Sim& sim, const LabFile& f) { read_bgp_section(sim, f, marker::bgpneg, Dialect::Config); }
void bgpneginfo_fromfile(Sim& sim, const LabFile& f) {
    replace_table_from_section(sim, f, marker::bgpneg, {marker::redist}, "bgp_negtbl", Dialect::Config);
}
void routeredistinfo_fromfile(Sim& sim, const LabFile& f) {
    replace_table_from_section(sim, f, marker::redist, {marker::device_coordinates}, "redist_tbl", Dialect::Config);
}
void devcoordinates_fromconfigfile(Sim& sim, const LabFile& f) {
    replace_table_from_section(sim, f, marker::device_coordinates, {marker::eigrp_asnum}, "devicenames",
                               Dialect::Config);
    // The file carries positions only if the diagram used them when the lab was saved, so any
    // stored row switches that drawing mode on.
    auto rows = sim.db.scalar("SELECT count(*) FROM devicenames");
    sim.lab.diagram_from_coords = rows && db::truthy(*rows);
}
void eigrpasnum_fromfile(Sim& sim, const LabFile& f) {
    replace_table_from_section(sim, f, marker::eigrp_asnum, {marker::dev_conntype}, "eigrp_asnum", Dialect::Config);
}
void deviceconntype_fromfile(Sim& sim, const LabFile& f) {
    replace_table_from_section(sim, f, marker::dev_conntype, {marker::image_coordinates}, "dev_conntype",
                               Dialect::Config);
}
// The chain follows the order in write_config_file, each section ending where the next begins. The
// last one ends at nat_pool, which natpool_fromfile reads.
void host_sections_fromconfigfile(Sim& sim, const LabFile& f) {
    using namespace marker;
    replace_table_from_section(sim, f, pcipv4prop, {pcipv4wirelessprop}, "pcipv4prop", Dialect::Config);
    replace_table_from_section(sim, f, pcipv4wirelessprop, {accpointautoconfdhcp}, "pcwirelessconf",
                               Dialect::Config);
    replace_table_from_section(sim, f, accpointautoconfdhcp, {accpointstaticip}, "accpoint_setup_autoconfdhcp",
                               Dialect::Config);
    replace_table_from_section(sim, f, accpointstaticip, {accpointwireless}, "accpoint_setup_staticip",
                               Dialect::Config);
    replace_table_from_section(sim, f, accpointwireless, {dhcpserverparameters}, "accpoint_wireless",
                               Dialect::Config);
    replace_table_from_section(sim, f, dhcpserverparameters, {nat_pool}, "dhcpserver_tbl", Dialect::Config);
}

// Both keep a value that was absent when saved absent: a route map's match
// values stay empty until a clause sets them, and read as 0 they would show
// as clauses the learner never typed.
void static_routes_fromfile(Sim& sim, const LabFile& f) {
    // Two end markers, so that a file without route maps still ends the static routes at the host
    // sections.
    replace_table_from_section(sim, f, marker::static_routes, {marker::route_maps, marker::pcipv4prop},
                               "staticroutedet", Dialect::Config, EmptyNumber::Default);
}
void route_maps_fromfile(Sim& sim, const LabFile& f) {
    replace_table_from_section(sim, f, marker::route_maps, {marker::pcipv4prop}, "rout_map_tbl", Dialect::Config,
                               EmptyNumber::Default);
}

// Here and in the two readers below, the sub-interface marker is the second end marker, for files
// that lack the section in between.
void spanningtreeswmacaddr_fromfile(Sim& sim, const LabFile& f) {
    replace_table_from_section(sim, f, marker::exp_switchmac, {marker::exp_dev_coordinates, marker::exp_subint},
                               "switch_macaddr", Dialect::Export);
}
void devcoordinates_fromfile(Sim& sim, const LabFile& f) {
    replace_table_from_section(sim, f, marker::exp_dev_coordinates, {marker::exp_dev_conntype, marker::exp_subint},
                               "devicenames", Dialect::Export);
}
void devconntype_fromfile(Sim& sim, const LabFile& f) {
    replace_table_from_section(sim, f, marker::exp_dev_conntype, {marker::exp_pcipv4prop, marker::exp_subint},
                               "dev_conntype", Dialect::Export);
}
// The export counterpart of host_sections_fromconfigfile, with its own markers, end line and
// reading of "Null". The sub-interface section follows the last of these and is read by
// subint_fromfile.
void host_sections_fromexportfile(Sim& sim, const LabFile& f) {
    using namespace marker;
    replace_table_from_section(sim, f, exp_pcipv4prop, {exp_pcipv4wirelessprop}, "pcipv4prop", Dialect::Export);
    replace_table_from_section(sim, f, exp_pcipv4wirelessprop, {exp_accpointautoconfdhcp}, "pcwirelessconf",
                               Dialect::Export);
    replace_table_from_section(sim, f, exp_accpointautoconfdhcp, {exp_accpointstaticip},
                               "accpoint_setup_autoconfdhcp", Dialect::Export);
    replace_table_from_section(sim, f, exp_accpointstaticip, {exp_accpointwireless}, "accpoint_setup_staticip",
                               Dialect::Export);
    replace_table_from_section(sim, f, exp_accpointwireless, {exp_dhcpserver}, "accpoint_wireless",
                               Dialect::Export);
    replace_table_from_section(sim, f, exp_dhcpserver, {exp_subint}, "dhcpserver_tbl", Dialect::Export);
}

void expbgpinfo_fromfile(Sim& sim, const LabFile& f) {
    read_bgp_section(sim, f, marker::exp_switchmac, Dialect::Export);
    // Works on the two BGP tables just filled, so it has to follow the reading of the section.
    next_hop_fill(sim.db, sim.tables.tbl_bgp_dev, sim.tables.tbl_bgp_ip, "ip_add", "mask_add");
}

}  // namespace tw::sim::labfiles
