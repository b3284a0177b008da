/*
 * Turns the first part of a lab file into table rows in a single forward pass: readers take a line
 * index and hand back the index where the next one starts, so they must run in file order. Device
 * blocks fill the configuration variables, then each routing view fills a device table and an
 * interface table. SQL steps then derive further tables from those rows, so each has to follow the
 * section it reads from. A malformed device block or number line throws LabFileError, and undoing
 * the rows already written is left to the caller.
 */
#include "sim/labfiles/head_reader.h"

#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "shared/db/device_names.h"
#include "sim/core/caseless.h"
#include "sim/core/numbers.h"
#include "sim/labfiles/lab_format.h"
#include "sim/labfiles/lab_sql.h"
#include "sim/labfiles/lab_values.h"

namespace tw::sim::labfiles {

namespace {

// The type goes into the device row's "index" column and the category text into Dev_cat. The text
// is borrowed, not owned.
struct Model {
    int type;
    const char* cat;
};

// Model texts are compared exactly, letter case included.
std::optional<Model> find_model(const std::string& text) {
    // Static because find_model hands out pointers to the key texts; a map local to one call would
    // leave Model::cat dangling.
    static const std::map<std::string, int> models = {
        {"2501", 1}, {"2503", 1}, {"2610", 1}, {"2620", 1}, {"2621", 1}, {"805", 1},
        {"806", 1}, {"1710", 1}, {"1720", 1}, {"3620", 1}, {"3640", 1}, {"2950", 2},
        {"1912", 2}, {"2960-8TC-L", 2}, {"2960-24TT-L", 2}, {"2970G-24T", 2}, {"PC", 3},
        {"Work Station", 3}, {"Wireless PC", 3}, {"Server", 3}, {"AccessPoint", 0}};
    auto it = models.find(text);
    if (it == models.end()) return std::nullopt;
    return Model{it->second, it->first.c_str()};
}

std::string at_line(std::size_t index) { return "line " + std::to_string(index + 1) + ": "; }

// The whole inner text has to be a number: "12" gives 12, while "12a" stops the parse before the
// "a" and throws, as do an empty text and a number too large for 64 bits.
std::int64_t device_number(const std::string& line, std::size_t index) {
    std::string text = inner_text(line);
    std::int64_t n = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size())
        throw LabFileError(at_line(index) + "\"" + line + "\" is not a device number line");
    return n;
}

// A line's variable or device name is looked up without a lower-cased copy.
using CaselessIndex = core::CaselessMap<std::size_t>;

// The device section: device rows, device columns and variable values.
// Values are gathered first; then the configuration-variables table is made
// again with every device's column at once (adding columns one by one makes
// SQLite read its whole schema again for each) and written one row per
// statement, so the cost grows with the size of the file, not with devices
// times rows. Returns the index of the line after "<routing information>".
std::size_t read_device_section(Sim& sim, const LabFile& file) {
    const std::string& table = sim.tables.tbl_routervariables;
    std::vector<std::int64_t> rowids;
    std::vector<std::string> variables;
    CaselessIndex rows;  // variable name -> row
    {
        // Row ids and names are held in memory because the table is made again further down and
        // its rows have to return under the same ids. The enclosing block ends this statement
        // before that happens.
        auto s = sim.db.query("SELECT rowid, Config_Variable FROM " + db::quote_ident(table) + " ORDER BY rowid");
        while (s.next()) {
            // When two rows carry the same name apart from letter case, emplace keeps the first,
            // so values from the file go to that one. The later row is still written back, without
            // values.
            rows.emplace(s.text(1), rowids.size());
            rowids.push_back(s.integer(0));
            variables.push_back(s.text(1));
        }
    }
    std::vector<std::string> devices;  // device columns in order of creation
    CaselessIndex columns;             // device name -> index in devices
    // Indexed by row and then by device. The inner vectors start empty and grow only when a value
    // arrives, so one may be shorter than the list of devices.
    std::vector<std::vector<std::optional<std::string>>> values(rowids.size());

    // Outlives the block that set it: a block whose model text is unknown gets the model of the
    // block before it. Until a known model has been seen, a block gets its column but no device
    // row.
    std::optional<Model> model;
    std::optional<std::size_t> device;  // current device column
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t last_row = none;  // the variable a continuation line belongs to
    std::size_t end = file.lines.size();
    const auto& lines = file.lines;
    std::size_t i = 0;
    while (i < lines.size()) {
        const std::string& line = lines[i];
        // Either marker ends the section. This test has to come before the one for '<', which
        // would otherwise take the routing marker for a device block.
        if (line == marker::routing || line == marker::ospf) {
            end = i + 1;
            break;
        }
        if (!line.empty() && line.front() == '<') {
            if (auto m = find_model(inner_text(line))) model = m;
            if (i + 1 >= lines.size()) throw LabFileError(at_line(i) + "the device block has no name line");
            std::string name = inner_text(lines[i + 1]);
            // The name becomes a column name of the configuration-variables table, so it is
            // checked before anything is stored under it.
            if (!db::valid_device_name(name))
                throw LabFileError(at_line(i + 1) + "\"" + name + "\" cannot be used as a device name");
            if (model) {
                ColumnValues row;
                row.emplace_back("index", db::Value{std::int64_t{model->type}});
                row.emplace_back("Dev_cat", db::Value{std::string(model->cat)});
                row.emplace_back("Device_Name", db::Value{name});
                insert_row(sim.db, "device", row);
            }
            // A second block with a name already used writes into that column.
            auto [it, added] = columns.emplace(name, devices.size());
            if (added) devices.push_back(name);
            device = it->second;
            // Without this, a line lacking a colon at the top of the new block would be appended
            // to a variable of the previous one.
            last_row = none;
            i += 2;
            continue;
        }
        // Only the first colon separates name from value: "a:b:c" sets variable "a" to "b:c". A
        // continuation line that contains a colon is therefore read as a variable line of its own.
        auto colon = line.find(':');
        if (colon == std::string::npos) {
            // A value that held line breaks goes on in this line: keep it
            // whole in the variable that it belongs to.
            if (device && last_row != none) *values[last_row][*device] += "\r\n" + line;
            ++i;
            continue;
        }
        const std::string_view name = std::string_view(line).substr(0, colon);
        // The picture path closes the section, so the routing marker has to be the very next line
        // and both are consumed here.
        if (name == "netpath") {
            sim.lab.diagram_image_path = line.substr(colon + 1);
            if (i + 1 >= lines.size() || lines[i + 1] != marker::routing)
                throw LabFileError(at_line(i + 1) + "the picture path must be followed by \"" +
                                   std::string(marker::routing) + "\"");
            end = i + 2;
            break;
        }
        // Cleared before the lookup, so that continuation lines after an unknown variable are
        // dropped with it and do not run into the last known one.
        last_row = none;
        if (device) {
            auto it = rows.find(name);
            if (it != rows.end()) {
                auto& row = values[it->second];
                // Devices are only ever added, so this never shortens the row; the new places stay
                // without a value. A variable given twice for one device keeps the later text.
                row.resize(devices.size());
                row[*device] = line.substr(colon + 1);
                last_row = it->second;
            }
        }
        ++i;
    }
    // With no device block the table is left as it stands, its variable rows included.
    if (devices.empty()) return end;
    create_config_table(sim.db, table, devices);
    std::string names = "rowid, Config_Variable", marks = "?, ?";
    for (const auto& d : devices) {
        names += ", " + db::quote_ident(d);
        marks += ", ?";
    }
    const std::string insert = "INSERT INTO " + db::quote_ident(table) + " (" + names + ") VALUES (" + marks + ")";
    for (std::size_t r = 0; r < rowids.size(); ++r) {
        // The order must match the insert's column list: row id, variable name, then the devices
        // in order of creation.
        std::vector<db::Value> bound{rowids[r], variables[r]};
        for (std::size_t d = 0; d < devices.size(); ++d) {
            // The size test covers variables last set before later devices appeared. With three
            // devices and a variable given only for the first, the row holds one entry, and the
            // other two columns are bound to a default-constructed value.
            if (d < values[r].size() && values[r][d])
                bound.emplace_back(std::move(*values[r][d]));
            else
                bound.emplace_back();
        }
        sim.db.exec(insert, bound);
    }
    return end;
}

// One routing section: section rows into a device table and an interface
// table. Returns the index of the line after the end marker.
std::size_t read_view_section(Sim& sim, const LabFile& file, std::size_t pos, const std::string& dev_table,
                              const std::string& int_table, std::string_view end_marker, bool routing_view) {
    const auto columns = table_columns(sim.db, int_table);
    // One past the last column means that the table has no "ref" column; the later tests against
    // ref_pos then never match.
    std::size_t ref_pos = columns.size();
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (lower_ascii(columns[c].name) == "ref") ref_pos = c;

    // Device numbers that already have a row. A device's number and name lines are repeated for
    // each of its interfaces, so three interfaces must still give one device row.
    std::set<std::int64_t> known;
    {
        auto s = sim.db.query("SELECT dev_no FROM " + db::quote_ident(dev_table));
        while (s.next()) known.insert(s.integer(0));
    }

    // An interface row being gathered. Position is the column that the next line belongs to, since
    // value lines carry no names and follow the table's column order.
    struct Row {
        std::int64_t dev_no = 0;
        std::vector<std::optional<db::Value>> values;
        std::size_t position = 0;
        bool matches = true;  // values land only while ref equals the key line
    };
    std::optional<Row> row;
    // Columns without a value are left out of the insert, so the table's own defaults apply to
    // them. Calling it with no open row does nothing, which lets it run before each new record and
    // once more at the end.
    auto store = [&]() {
        if (!row) return;
        ColumnValues v;
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (row->values[c]) v.emplace_back(columns[c].name, *row->values[c]);
        insert_row(sim.db, int_table, v);
        row.reset();
    };

    const auto& lines = file.lines;
    std::size_t i = pos;
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Tested before '<', because an end marker that starts with that character would otherwise
        // be parsed as a device number and throw.
        if (line == end_marker) {
            ++i;
            break;
        }
        if (!line.empty() && line.front() == '<') {
            store();
            std::int64_t dev_no = device_number(line, i);
            if (i + 1 >= lines.size()) break;
            // A number line directly before the end marker opens no row. Both lines are skipped,
            // and the row before it has already been stored.
            if (lines[i + 1] == end_marker) {
                i += 2;
                break;
            }
            std::string dev_name = inner_text(lines[++i]);
            row = Row{dev_no, std::vector<std::optional<db::Value>>(columns.size()), 0, true};
            // Filled in ahead of the value lines, so a record that breaks off early still names
            // its device.
            if (ref_pos < columns.size()) row->values[ref_pos] = db::Value{dev_no};
            if (known.insert(dev_no).second) {
                ColumnValues device;
                device.emplace_back("dev_no", db::Value{dev_no});
                device.emplace_back("dev_name", db::Value{dev_name});
                insert_row(sim.db, dev_table, device);
                // These tables are shared by the views or derived from routing, so only the
                // routing view fills them; doing it for each view would repeat the rows.
                if (routing_view) {
                    insert_row(sim.db, sim.tables.tbl_frame_device, device);
                    insert_row(sim.db, sim.tables.tbl_nat_dev, device);
                    // int_device calls the device number "index". The rename relies on dev_no
                    // being the first pair, and comes last because the frame-relay and NAT tables
                    // need the original name.
                    device[0].first = "index";
                    insert_row(sim.db, "int_device", device);
                }
            }
            continue;
        }
        // Lines before the first record and lines beyond the last column are ignored.
        if (!row || row->position >= columns.size()) continue;
        // The position moves on even when the line gives no value, otherwise every later line
        // would land one column too early.
        std::size_t c = row->position++;
        if (!row->matches) continue;
        if (auto v = convert_line(line, columns[c].kind)) {
            row->values[c] = *v;
            if (c == ref_pos) row->matches = db::to_text(*v) == std::to_string(row->dev_no);
        }
    }
    store();
    return i;
}

// Needs the routing rows, the int_device rows and the configuration variables in place. Interfaces
// whose index is null or 0 get no derived row, and a null int_status counts as down, because the
// CASE then falls to its ELSE.
void derive_frame_and_detail_rows(db::Db& db, const TableSet& t) {
    const std::string where = " WHERE \"index\" IS NOT NULL AND \"index\" <> 0 ORDER BY rowid";
    db.exec("INSERT INTO " + db::quote_ident(t.tbl_frame_ip) + " (\"index\", int_name, ref) SELECT \"index\", int_name, ref FROM " +
            db::quote_ident(t.tbl_route_ip) + where);
    // An exported lab carries no interface details: an interface its routing
    // row has up shows up, so that the shows agree with what the network carries.
    db.exec("INSERT INTO int_det (\"index\", int_name, ip_address, mask_address, shutdown, line, prot, ref) "
            "SELECT \"index\", int_name, ip, mask, s, s, s, ref FROM (SELECT *, CASE WHEN int_status <> 0 THEN 'up' "
            "ELSE 'down' END AS s FROM " +
            db::quote_ident(t.tbl_route_ip) + ")" + where);
    // Its device blocks may give a serial port's clock rate ("Serial0_clock_rate"),
    // which the DCE end of a cable needs.
    const std::string suffix = "_clock_rate";
    // The underscores are escaped because a bare one matches any character in LIKE. Column 0 is
    // taken as the variable name and each further column as one device.
    auto clocks = db.query("SELECT * FROM " + db::quote_ident(t.tbl_routervariables) +
                           " WHERE Config_Variable LIKE '%\\_clock\\_rate' ESCAPE '\\'");
    while (clocks.next()) {
        const std::string variable = clocks.text(0);
        // "Serial0_clock_rate" has 18 characters and the suffix 11, which leaves "Serial0". The
        // LIKE pattern ensures that the name is at least as long as the suffix.
        const std::string port = variable.substr(0, variable.size() - suffix.size());
        for (int c = 1; c < clocks.column_count(); ++c) {
            const std::string rate = clocks.text(c);
            // Only plain digits count as a rate; an empty value or other text leaves the
            // interface's clock rate alone.
            if (rate.empty() || rate.find_first_not_of("0123456789") != std::string::npos) continue;
            // The column's name is the device's name, and int_device turns it into the number that
            // int_det holds in ref.
            db.exec("UPDATE int_det SET clock_rate = ? WHERE int_name = ? AND ref IN"
                    " (SELECT \"index\" FROM int_device WHERE dev_name = ?)",
                    {rate, port, clocks.column_name(c)});
        }
    }
}

}  // namespace

void rebuild_stp_rows(db::Db& db, const TableSet& t) {
    delete_all(db, "stp_info");
    delete_all(db, "stp_portinfo");
    db.exec("INSERT INTO stp_info (devnum, devname) SELECT dev_no, dev_name FROM " + db::quote_ident(t.tbl_rout_dev) +
            " ORDER BY rowid");
}

namespace {

// The four parts of a dotted address joined without dots, or nullopt when
// the text does not have four parts.
std::optional<std::string> joined_parts(const std::string& ip) {
    std::string joined;
    int parts = 1;
    for (char c : ip) {
        if (c == '.')
            ++parts;
        else
            joined += c;
    }
    if (parts != 4) return std::nullopt;
    return joined;
}

}  // namespace

void next_hop_fill(db::Db& db, const std::string& dev_table, const std::string& int_table,
                   const std::string& ip_column, const std::string& mask_column) {
    struct Link {
        std::string dev_name, int_name, ip, mask, nh_dev, nh_int;
        std::int64_t dev_no;
    };
    // All links are read before the first update, so the far end may come earlier or later in the
    // table, and no row is changed while the query still runs over it.
    std::vector<Link> links;
    std::map<std::pair<std::string, std::string>, std::pair<std::string, std::string>> ends;
    {
        auto s = db.query("SELECT d.dev_no, d.dev_name, i.int_name, i." + db::quote_ident(ip_column) + ", i." +
                          db::quote_ident(mask_column) + ", i.next_hop_devname, i.next_hop_intname FROM " +
                          db::quote_ident(dev_table) + " d JOIN " + db::quote_ident(int_table) +
                          " i ON d.dev_no = i.ref ORDER BY d.rowid, i.rowid");
        while (s.next()) {
            Link l{s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6), s.integer(0)};
            // Has to come before the move below, which empties the link's texts. Keys are
            // lower-cased so that a cable's end is found whatever the letter case, and a repeated
            // device and interface pair keeps its first address.
            ends.emplace(std::make_pair(lower_ascii(l.dev_name), lower_ascii(l.int_name)),
                         std::make_pair(l.ip.empty() ? "UA" : l.ip, l.mask.empty() ? "UA" : l.mask));
            links.push_back(std::move(l));
        }
    }
    const std::string update = "UPDATE " + db::quote_ident(int_table) +
                               " SET next_hopip = ?, next_hopmask = ? WHERE int_name = ? AND ref = ?";
    for (const auto& l : links) {
        // "UA" in either name means that there is no link to follow. Such a row, like one whose
        // far end is not in this view, keeps the next-hop address it has.
        if (l.nh_dev == "UA" || l.nh_int == "UA") continue;
        auto far = ends.find({lower_ascii(l.nh_dev), lower_ascii(l.nh_int)});
        if (far == ends.end()) continue;
        db.exec(update, {far->second.first, far->second.second, l.int_name, l.dev_no});
    }
}

namespace {

// The columns of an interface's new IPV_Info or dhcp_info_tbl row, taken
// from the routing view; where picks some interfaces.
std::string interface_info_rows(const TableSet& t, const std::string& where = {}) {
    // Starts at the column list so that the caller can put "INSERT INTO" and a table name in
    // front. A condition passed in may use the aliases d for the device and i for the interface.
    return " (int_name, next_hop_dev, next_hop_intname, ref) SELECT i.int_name, i.next_hop_devname,"
           " i.next_hop_intname, d.dev_no FROM " +
           db::quote_ident(t.tbl_rout_dev) + " d JOIN " + db::quote_ident(t.tbl_route_ip) + " i ON i.ref = d.dev_no" +
           where + " ORDER BY d.rowid, i.rowid";
}

}  // namespace

void add_missing_ipv6_rows(db::Db& db, const TableSet& t) {
    // The NOT EXISTS test works by device number and interface name, so existing rows keep their
    // settings and a second run adds nothing.
    db.exec("INSERT INTO IPV_Info" +
            interface_info_rows(
                t, " WHERE NOT EXISTS (SELECT 1 FROM IPV_Info v WHERE v.ref = d.dev_no AND v.int_name = i.int_name)"));
}

void rebuild_interface_info_rows(db::Db& db, const TableSet& t) {
    const std::string select = interface_info_rows(t);
    delete_all(db, "IPV_Info");
    db.exec("INSERT INTO IPV_Info" + select);
    // The IPv6 routing processes name device numbers of the lab that
    // configured them: kept, they would attach to another lab's devices.
    for (const char* table : {"IPV6_rip_info", "IPV6_riprouter_info", "IPV6_OSPF_Info", "IPV6_eigrp_info"})
        delete_all(db, table);
    delete_all(db, "dhcp_info_tbl");
    db.exec("INSERT INTO dhcp_info_tbl" + select);
}

// Each view's next-hop fill waits until that whole view is read, since a link may point to a
// device further down the file. The two rebuilds at the end read the finished routing tables.
void openfile(Sim& sim, const LabFile& file) {
    const TableSet& t = sim.tables;
    sim.lab.lab_description.clear();
    std::size_t pos = read_device_section(sim, file);
    pos = read_view_section(sim, file, pos, t.tbl_rout_dev, t.tbl_route_ip, marker::ospf, true);
    derive_frame_and_detail_rows(sim.db, t);
    next_hop_fill(sim.db, t.tbl_rout_dev, t.tbl_route_ip);
    pos = read_view_section(sim, file, pos, t.tbl_ospf_dev, t.tbl_ospf_ip, marker::eigrp, false);
    next_hop_fill(sim.db, t.tbl_ospf_dev, t.tbl_ospf_ip);
    // The returned index is dropped because nothing after the description marker is read here.
    read_view_section(sim, file, pos, t.tbl_eigrp_dev, t.tbl_eigrp_ip, marker::description, false);
    next_hop_fill(sim.db, t.tbl_eigrp_dev, t.tbl_eigrp_ip);
    rebuild_interface_info_rows(sim.db, t);
    rebuild_stp_rows(sim.db, t);
}

void device_id_populate(Sim& sim) {
    const TableSet& t = sim.tables;
    std::vector<std::int64_t> devices;
    {
        auto s = sim.db.query("SELECT dev_no FROM " + db::quote_ident(t.tbl_ospf_dev) + " ORDER BY rowid");
        while (s.next()) devices.push_back(s.integer(0));
    }
    for (std::int64_t dev : devices) {
        std::optional<std::string> candidate;
        {
            auto s = sim.db.query("SELECT ip FROM " + db::quote_ident(t.tbl_ospf_ip) +
                                      " WHERE ref = ? ORDER BY rowid",
                                  {dev});
            while (s.next()) {
                std::string ip = s.text(0);
                if (!candidate) {
                    // The first address becomes the candidate whatever its form, so it remains
                    // when no later one has four parts.
                    candidate = ip;
                    continue;
                }
                auto mine = joined_parts(*candidate);
                auto theirs = joined_parts(ip);
                if (theirs && (!mine || *mine < *theirs)) candidate = ip;
            }
        }
        // A device with no interface row in this view gets "UA".
        sim.db.exec("UPDATE " + db::quote_ident(t.tbl_ospf_dev) + " SET device_id = ? WHERE dev_no = ?",
                    {candidate.value_or("UA"), dev});
    }
}

}  // namespace tw::sim::labfiles
