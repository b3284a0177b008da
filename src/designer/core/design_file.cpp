/*
 * Writes the open design as lines of text and reads such a file back. Saving goes through
 * write_design_file, which puts out device blocks, sub-interface records, counters, settings,
 * description and connection lines in that order. Opening runs in three stages: parse turns the
 * lines into a ParsedFile and checks them, store replaces the table contents in one transaction,
 * and only then does open_design_file change the Design object. A file that is refused at any
 * stage therefore leaves both the tables and the drawn design as they were. Writer and reader
 * share the markers and column lists, so a change to one side needs the other.
 */
#include "design_file.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "designer/core/catalogue.h"
#include "designer/core/design_tables.h"
#include "designer/core/export.h"
#include "designer/core/hostnames.h"
#include "sim/core/console_text.h"
#include "sim/core/numbers.h"
#include "sim/interfaces/mac_address.h"
#include "sim/labfiles/lab_values.h"

namespace tw::designer {

namespace lf = sim::labfiles;

namespace {

// The spelling has to stay as it is: saved files carry this text, and find_parts refuses a file in
// which it does not find it.
constexpr const char* kSubintMarker = "<sub_int_inforamtion>";
constexpr const char* kCountersMarker = "<deviceindex>";
constexpr const char* kSettingsMarker = "<design settings>";
constexpr const char* kDescriptionMarker = "<description>";
constexpr const char* kConnectorsMarker = "<connectors>";
constexpr const char* kConnTypeMarker = "<conn_type>";
constexpr const char* kEor = "EOR";

// The host tables and their markers in the settings section.
struct HostSection {
    // The order of the entries matters. write_settings writes the sections in this order,
    // parse_settings ends each one at the next marker in the list that it found, and
    // ParsedFile::host_records is indexed by the same position.
    const char* table;
    const char* marker;
};
constexpr HostSection kHostSections[] = {{"pcipv4prop", "<pcipv4prop>"},
                                         {"pcwirelessconf", "<pcwirelessconf>"},
                                         {"accpoint_setup_autoconfdhcp", "<accpoint_setup_autoconfdhcp>"},
                                         {"accpoint_setup_staticip", "<accpoint_setup_staticip>"},
                                         {"accpoint_wireless", "<accpoint_wireless>"},
                                         {"dhcpserver_tbl", "<dhcpserver_tbl>"}};

// The columns of an interface row, in file order.
const lf::Column kInterfaceColumns[] = {
    {"interfacetype", lf::ColumnKind::Text}, {"ipadd", lf::ColumnKind::Text},    {"maskadd", lf::ColumnKind::Text},
    {"connected", lf::ColumnKind::YesNo},    {"todevice", lf::ColumnKind::Text}, {"tointerface", lf::ColumnKind::Text},
    {"lineno", lf::ColumnKind::Integer},     {"int_category", lf::ColumnKind::Text},
    {"label_x", lf::ColumnKind::Number},     {"label_y", lf::ColumnKind::Number}, {"index", lf::ColumnKind::Integer}};
// 11 lines make one interface row. The SELECT in write_device_blocks and the INSERT in store name
// the same columns in the same order by hand, so a new column must be added there and in
// kInterfaceRanges too.
const std::size_t kInterfaceLines = sizeof(kInterfaceColumns) / sizeof(kInterfaceColumns[0]);

// What a number of the file may be. The canvas and its labels are far
// smaller than a 16-bit coordinate; the counters of the proposed hostnames
// are 16-bit; line numbers and row numbers fit a 32-bit column; a colour is
// a 32-bit value, written signed.
struct Range {
    // Both bounds are allowed values.
    double lo, hi;
};
constexpr Range kCoordinate{-32768, 32767};
constexpr Range kCounter{0, kMaxHostnameCounter};
constexpr Range kRowNumber{0, 2147483647};
constexpr Range kLong{-2147483648.0, 2147483647};
// Wide enough for both ways to write a 32-bit colour: signed, as write_design_file does, and
// unsigned.
constexpr Range kColour{-2147483648.0, 4294967295.0};
// Indexed like kInterfaceColumns. The empty entries belong to text and yes/no columns, for which
// interface_value never looks up a range.
constexpr Range kInterfaceRanges[] = {{}, {}, {}, {}, {}, {}, kRowNumber, {}, kCoordinate, kCoordinate, kRowNumber};

std::string number_line(double v) { return lf::value_line(db::Value{v}, lf::ColumnKind::Number); }

// ---- writing

void write_device_blocks(db::Db& db, lf::LabFileWriter& out) {
    // The join yields one row per interface, so a device without interface rows is not written at
    // all. Ordering by dev_index keeps the rows of one device together, which the heading logic
    // below depends on.
    auto s = db.query(
        "SELECT t.device, d.hostname, d.xpos, d.ypos, i.interfacetype, i.ipadd, i.maskadd, i.connected, i.todevice, "
        "i.tointerface, i.lineno, i.int_category, i.label_x, i.label_y, i.\"index\" "
        "FROM main.devicetemplate t JOIN devicenames d ON t.\"index\" = d.ref JOIN ip i ON d.hostname = i.hostname "
        "ORDER BY d.dev_index, i.rowid");
    // Both start without a value, which differs from any text, so the first row always writes its
    // model and hostname headings.
    std::optional<std::string> model, host;
    while (s.next()) {
        const std::string row_model = s.text(0), row_host = s.text(1);
        const bool new_model = row_model != model;
        // A model heading is written only when the model changes. Two 2501 routers in a row share
        // one <2501> line, while a switch between them makes the second router write it again.
        // parse_devices applies a heading to all devices up to the next one.
        if (new_model || row_host != host) {
            if (new_model) out.line("<" + row_model + ">");
            out.line("[" + row_host + "]");
            out.line(record_value_line(s.value(2), lf::ColumnKind::Number));
            out.line(record_value_line(s.value(3), lf::ColumnKind::Number));
            model = row_model;
            host = row_host;
        }
        const bool connected = db::truthy(s.value(7));
        for (std::size_t c = 0; c < kInterfaceLines; ++c) {
            // The first four columns of the query are model, hostname and position, so interface
            // column c is result column c + 4; connected, column 3, was read above as 7.
            const db::Value v = s.value(static_cast<int>(c) + 4);
            // A far end is kept only while the interface is linked (or can
            // never be linked).
            if ((c == 4 || c == 5) && !connected && db::to_text(v) != "NA")
                out.line("");
            else
                out.line(record_value_line(v, kInterfaceColumns[c].kind));
        }
    }
}

void write_settings(Design& design, lf::LabFileWriter& out) {
    db::Db& db = design.db();
    out.line(kSettingsMarker);
    // These three follow the marker directly, because parse_settings reads them by position. The
    // other three counters have a part of their own, written by write_design_file.
    for (int n : {design.counters.server, design.counters.accesspoint, design.counters.wirelesspc})
        out.line(number_line(n));
    out.line(kConnTypeMarker);
    // Rows whose conn_type is UA are left out. Each record names its interface by hostname and
    // type, since store applies it as an update to a row already inserted.
    write_records(db, out, "SELECT hostname, interfacetype, conn_type FROM ip WHERE conn_type <> 'UA' ORDER BY rowid",
                  {{"hostname", lf::ColumnKind::Text},
                   {"interfacetype", lf::ColumnKind::Text},
                   {"conn_type", lf::ColumnKind::Text}},
                  kEor);
    for (const HostSection& h : kHostSections) {
        out.line(h.marker);
        write_records(db, out, std::string("SELECT * FROM ") + h.table + " ORDER BY rowid", lf::table_columns(db, h.table),
                      kEor);
    }
}

// ---- reading

struct InterfaceRow {
    std::string hostname;
    // One value for each interface column, in that order. parse relies on it when it takes the
    // interface name from values[0] and the line number from values[6].
    std::vector<db::Value> values;  // kInterfaceColumns
};

struct DeviceRow {
    std::string hostname;
    double x = 0, y = 0;
    std::int64_t ref = 0;
};

struct Record {
    std::vector<std::string> lines;
};

struct ParsedFile {
    std::vector<DeviceRow> devices;
    std::vector<InterfaceRow> interfaces;
    std::vector<Record> subints;
    // Router, switch and PC counters, in file order.
    std::optional<std::array<int, 3>> counters;
    // Server, access point and wireless PC counters; no value when the file has no settings
    // section.
    std::optional<std::array<int, 3>> more_counters;
    std::vector<Record> conn_types;
    std::vector<std::vector<Record>> host_records;  // per kHostSections, when the file has them
    bool has_settings = false;
    OpenedDesign text;
    std::vector<Line> lines;
    // The catalogue index under the latest model heading, given to each device that follows it. 0
    // means that no heading has been read yet.
    std::int64_t model_ref = 0;
};

// Takes an index into f.lines, counted from 0, and reports the line as an editor counts it, from
// 1.
[[noreturn]] void malformed(std::size_t line, const std::string& what) {
    throw DesignFileError("line " + std::to_string(line + 1) + ": " + what);
}

// A number line of the file: one decimal number, blanks around it, within
// its range. A file whose number is out of range, or no number, is refused
// rather than read as some other value.
double file_number(const lf::LabFile& f, std::size_t i, Range range, const std::string& what) {
    const std::string line = sim::core::trim(f.lines[i]);
    const auto v = sim::core::read_number(line);
    if (!v) malformed(i, what + " \"" + f.lines[i] + "\" is no number");
    if (*v < range.lo || *v > range.hi)
        malformed(i, what + " " + line + " is out of range (" + std::to_string(static_cast<long long>(range.lo)) +
                         " to " + std::to_string(static_cast<long long>(range.hi)) + ")");
    return *v;
}

db::Value yes_no_value(const std::string& line) {
    if (line == "Null") return {};
    // True is stored as -1, and so is any number other than 0: True, 1 and -1 all give -1, while 0
    // gives 0.
    return std::int64_t{line == "True" || lf::leading_number(line) != 0 ? -1 : 0};
}

db::Value interface_value(const lf::LabFile& f, std::size_t i, std::size_t column) {
    const std::string& line = f.lines[i];
    // Null is tested before the kind of the column, so a number column may hold it as well; passed
    // to file_number, the word would be refused as no number.
    if (line == "Null") return {};
    switch (kInterfaceColumns[column].kind) {
        case lf::ColumnKind::Text: return line;
        case lf::ColumnKind::YesNo: return yes_no_value(line);
        case lf::ColumnKind::Integer:
            return static_cast<std::int64_t>(file_number(f, i, kInterfaceRanges[column], kInterfaceColumns[column].name));
        case lf::ColumnKind::Number: return file_number(f, i, kInterfaceRanges[column], kInterfaceColumns[column].name);
    }
    return {};
}

// The catalogue row of a model, 0 when the catalogue has no such model.
std::int64_t model_index(db::Db& db, const std::string& model) {
    // The comparison is made here to be exact in case. Callers read 0 as an unknown model, so a
    // usable catalogue row needs another index.
    auto s = db.query("SELECT \"index\", device FROM main.devicetemplate ORDER BY rowid");
    while (s.next())
        if (s.text(1) == model) return s.integer(0);
    return 0;
}

// The first character of a line decides what is read: < starts a model, [ starts a device with its
// two position lines, and anything else starts an interface row of 11 lines. With <2501> at index
// 0 and [R1] at 1, the position is at 2 and 3, the first interface row fills 4 to 14, and the next
// heading or row is expected at 15. Each branch moves i to the last line it used, and the loop
// steps past it.
void parse_devices(db::Db& db, const lf::LabFile& f, ParsedFile& p, std::size_t end) {
    std::set<std::string> seen;
    std::string current;
    std::size_t current_line = 0;
    std::size_t interfaces_before = 0;
    // A device is written only with its interface rows: one without any
    // lost them when the file was cut.
    auto end_of_device = [&] {
        // interfaces_before is the number of rows read before this device began, so an equal count
        // means it added none. The first heading of the file finds current empty and passes.
        if (!current.empty() && p.interfaces.size() == interfaces_before)
            malformed(current_line, "the device " + current + " has no interface row: the file is cut short");
    };
    for (std::size_t i = 0; i < end; ++i) {
        const std::string& line = f.lines[i];
        if (!line.empty() && (line.front() == '<' || line.front() == '[')) end_of_device();
        if (!line.empty() && line.front() == '<') {
            const std::string model = line.size() >= 2 ? line.substr(1, line.size() - 2) : "";
            p.model_ref = model_index(db, model);
            // Devices of a model the designer does not know could be neither
            // drawn nor saved again.
            if (p.model_ref == 0) malformed(i, "the model \"" + model + "\" is not in the catalogue");
        } else if (!line.empty() && line.front() == '[') {
            current = line.size() >= 2 ? line.substr(1, line.size() - 2) : "";
            std::string folded;
            // Hostnames are compared in lower case, so R1 and r1 count as the same device. The
            // cast matters because tolower is undefined for negative char values.
            for (char c : current) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!is_valid_hostname(current)) malformed(i, "\"" + current + "\" is no valid hostname");
            if (!seen.insert(folded).second) malformed(i, "the device " + current + " is in the file twice");
            if (p.model_ref == 0) malformed(i, "the device " + current + " has no model line before it");
            // Both position lines must lie before end: with end at 10, a heading at 7 is accepted
            // and one at 8 is refused.
            if (i + 2 >= end) malformed(i, "the device " + current + " has no position");
            p.devices.push_back({current, file_number(f, i + 1, kCoordinate, "the position of " + current),
                                 file_number(f, i + 2, kCoordinate, "the position of " + current), p.model_ref});
            current_line = i;
            interfaces_before = p.interfaces.size();
            i += 2;
        } else {
            if (current.empty()) malformed(i, "an interface row comes before any device");
            // A row may finish exactly at end: one that starts at 4 fits when end is 15. The test
            // comes before the loop, which reads all 11 lines without another check.
            if (i + kInterfaceLines > end) malformed(i, "the interface row of " + current + " is cut short");
            InterfaceRow row{current, {}};
            for (std::size_t c = 0; c < kInterfaceLines; ++c) {
                // No interface value starts like a model or device heading:
                // one inside a row means a line of the file is lost or added.
                const std::string& value = f.lines[i + c];
                if (!value.empty() && (value.front() == '<' || value.front() == '['))
                    malformed(i + c, "the interface row of " + current + " is cut short");
                row.values.push_back(interface_value(f, i + c, c));
            }
            p.interfaces.push_back(std::move(row));
            i += kInterfaceLines - 1;
        }
    }
    end_of_device();
}

// Records ended by "EOR" from line begin up to end; a record that the end
// cuts off is dropped.
std::vector<Record> parse_records(const lf::LabFile& f, std::size_t begin, std::size_t end) {
    std::vector<Record> out;
    Record r;
    for (std::size_t i = begin; i < end; ++i) {
        if (f.lines[i] == kEor) {
            // Only an EOR line adds a record, which is why one that is cut off never reaches out.
            // Two EOR lines in a row add an empty record, which insert_row and the conn_type loop
            // in store skip.
            out.push_back(std::move(r));
            r = {};
        } else {
            r.lines.push_back(f.lines[i]);
        }
    }
    return out;
}

std::optional<std::array<int, 3>> parse_counters(const lf::LabFile& f, std::size_t marker) {
    if (marker == lf::LabFile::npos) return std::nullopt;
    std::array<int, 3> c{};
    for (std::size_t k = 0; k < 3; ++k) {
        // The line that would be read does not exist, so the error names the last one that does,
        // marker + k.
        if (marker + 1 + k >= f.lines.size()) malformed(marker + k, "the hostname counters are cut short");
        c[k] = static_cast<int>(file_number(f, marker + 1 + k, kCounter, "the hostname counter"));
    }
    return c;
}

void parse_settings(const lf::LabFile& f, ParsedFile& p, std::size_t end) {
    const std::size_t at = f.find(kSettingsMarker);
    // A file without settings is still accepted. more_counters, conn_types and host_records then
    // stay empty, and store has nothing to add for them.
    if (at == lf::LabFile::npos || at >= end) return;
    p.has_settings = true;
    p.more_counters = parse_counters(f, at);
    // Each subsection runs to the next marker of the section.
    std::vector<std::string> markers{kConnTypeMarker};
    for (const HostSection& h : kHostSections) markers.push_back(h.marker);
    std::vector<std::size_t> starts;
    for (const auto& m : markers) {
        const std::size_t s = f.find(m, at);
        // A marker beyond end lies outside the settings section and counts as absent. So does one
        // that was not found, because npos is never less than end.
        starts.push_back(s < end ? s : lf::LabFile::npos);
    }
    // Absent sections are passed over: when <pcwirelessconf> is missing, the records of
    // <pcipv4prop> run up to <accpoint_setup_autoconfdhcp>. The last section found runs to the end
    // of the settings.
    auto section_end = [&](std::size_t k) {
        for (std::size_t j = k + 1; j < starts.size(); ++j)
            if (starts[j] != lf::LabFile::npos) return starts[j];
        return end;
    };
    if (starts[0] != lf::LabFile::npos) p.conn_types = parse_records(f, starts[0] + 1, section_end(0));
    // One entry for each host table, even when its section is absent. Entry 0 of starts is the
    // connection types, hence the k - 1 below.
    p.host_records.resize(std::size(kHostSections));
    for (std::size_t k = 1; k < starts.size(); ++k)
        if (starts[k] != lf::LabFile::npos) p.host_records[k - 1] = parse_records(f, starts[k] + 1, section_end(k));
}

void parse_trailer(const lf::LabFile& f, ParsedFile& p, std::size_t description, std::size_t connectors) {
    p.text.has_lab_text = true;
    for (std::size_t i = description + 1; i < connectors; ++i)
        p.text.lab_text += (i == description + 1 ? "" : "\n") + lf::text_line_read(f.lines[i]);
    // Each line drawn takes five lines of text: 10 lines after the marker are two connections,
    // while 12 mean the last one is incomplete.
    if ((f.lines.size() - connectors - 1) % 5 != 0) malformed(f.lines.size() - 1, "the connection lines are cut short");
    for (std::size_t i = connectors + 1; i + 5 <= f.lines.size(); i += 5) {
        Line l;
        // The file holds both x values before both y values, the order in which write_design_file
        // writes them.
        l.x1 = file_number(f, i, kCoordinate, "a connection line's end");
        l.x2 = file_number(f, i + 1, kCoordinate, "a connection line's end");
        l.y1 = file_number(f, i + 2, kCoordinate, "a connection line's end");
        l.y2 = file_number(f, i + 3, kCoordinate, "a connection line's end");
        // A colour is a 32-bit value: system colours are negative there.
        l.color = static_cast<std::int64_t>(static_cast<std::uint32_t>(
            static_cast<std::int64_t>(file_number(f, i + 4, kColour, "a connection line's colour"))));
        // The file has no line for the width, so each opened connection is 1 pixel wide.
        l.width = 1;
        p.lines.push_back(l);
    }
}

// The lines of the markers that start a design file's parts.
struct Parts {
    std::size_t subint, counters, description, connectors;
};

// Every part of a design file is written, always in this order: a file
// without one of them was cut, and would open as half a design.
Parts find_parts(const lf::LabFile& f) {
    if (f.lines.empty()) throw DesignFileError("the file is empty");
    std::array<std::size_t, 4> at{};
    std::size_t after = 0;
    const char* const markers[] = {kSubintMarker, kCountersMarker, kDescriptionMarker, kConnectorsMarker};
    for (std::size_t k = 0; k < at.size(); ++k) {
        // Each search starts behind the marker found before it, so a marker that stands too early
        // counts as missing. This gives at[0] < at[1] < at[2] < at[3], and the readers use these
        // as the bounds of their parts.
        at[k] = f.find(markers[k], after);
        if (at[k] == lf::LabFile::npos)
            throw DesignFileError(std::string("the file is cut short: its part ") + markers[k] + " is missing");
        after = at[k] + 1;
    }
    return {at[0], at[1], at[2], at[3]};
}

// Nothing is written here; the database is asked only for the model catalogue. Devices come before
// the settings and the trailer, and the check of cable numbers comes last because it needs both
// the interface rows and the number of lines drawn.
ParsedFile parse(db::Db& db, const lf::LabFile& f) {
    const Parts parts = find_parts(f);
    ParsedFile p;
    parse_devices(db, f, p, parts.subint);
    if (p.devices.empty()) throw DesignFileError("the file holds no device");
    p.subints = parse_records(f, parts.subint + 1, parts.counters);
    p.counters = parse_counters(f, parts.counters);
    parse_settings(f, p, parts.description);
    parse_trailer(f, p, parts.description, parts.connectors);
    // A cable whose line the file does not draw would share its number
    // with the next cable made.
    for (const InterfaceRow& r : p.interfaces)
        if (const auto* n = std::get_if<std::int64_t>(&r.values[6]); n && *n > static_cast<std::int64_t>(p.lines.size()))
            throw DesignFileError("the cable of " + r.hostname + " " + db::to_text(r.values[0]) +
                                  " has no connection line in the file");
    return p;
}

// ---- storing

db::Value subint_value(const std::string& line, const lf::Column& col, SubintRoute route) {
    // This route converts by the kind of the column: "12abc" in an integer column gives 12. The
    // other route ignores the kind and keeps the text without outer blanks, so "  R1 " becomes R1
    // and a blank line becomes UA.
    if (route == SubintRoute::Read) {
        switch (col.kind) {
            case lf::ColumnKind::YesNo: return yes_no_value(line);
            case lf::ColumnKind::Integer: {
                // The number the value begins with, as long as a column can hold it.
                const double n = lf::leading_number(line);
                // Checked before the cast, since converting a double that does not fit the integer
                // type is undefined.
                if (n < kLong.lo || n > kLong.hi)
                    throw DesignFileError("the sub-interface value " + line + " is out of range");
                return static_cast<std::int64_t>(n);
            }
            default: return lf::text_line_read(line);
        }
    }
    if (line == "True" || line == "False") return std::int64_t{line == "True" ? -1 : 0};
    std::string v = line;
    v.erase(0, v.find_first_not_of(" \t"));
    v.erase(v.find_last_not_of(" \t") + 1);
    return v.empty() ? std::string("UA") : v;
}

// One row of the values given for the first columns; the others keep
// their defaults.
void insert_row(db::Db& db, const char* table, const std::vector<lf::Column>& cols, const std::vector<db::Value>& values) {
    // A record without lines would build an INSERT that names no columns, so it adds no row.
    if (values.empty()) return;
    std::string names, marks;
    for (std::size_t c = 0; c < values.size(); ++c) {
        // Names are quoted because a column such as index is also an SQL keyword. values must not
        // be longer than cols; both callers stop at the shorter of the record and the column list,
        // so surplus lines are ignored.
        names += (c ? ", " : "") + db::quote_ident(cols[c].name);
        marks += c ? ", ?" : "?";
    }
    db.exec(std::string("INSERT INTO ") + table + " (" + names + ") VALUES (" + marks + ")", values);
}

void store_subints(db::Db& db, const std::vector<Record>& records, SubintRoute route) {
    const auto cols = lf::table_columns(db, "sub_int_det");
    for (const Record& r : records) {
        std::vector<db::Value> values;
        for (std::size_t c = 0; c < cols.size() && c < r.lines.size(); ++c) {
            db::Value v = subint_value(r.lines[c], cols[c], route);
            // The row's own number is the table's key: one that is no number
            // lets the table give the next.
            if (cols[c].name == "index" && !std::holds_alternative<std::int64_t>(v)) {
                // On the route that keeps text, "7" is still text here and becomes the number 7. A
                // blank line has become UA by now and is stored as null.
                const std::string t = db::to_text(v);
                v = t.find_first_not_of(" 0123456789") == std::string::npos && !t.empty()
                        ? db::Value{static_cast<std::int64_t>(lf::leading_number(t))}
                        : db::Value{};
            }
            values.push_back(std::move(v));
        }
        insert_row(db, "sub_int_det", cols, values);
    }
}

db::Value settings_value(const std::string& line, lf::ColumnKind kind) {
    if (line == "Null") return {};
    // A line that gives no value for the column's kind is stored as null instead of stopping the
    // opening.
    auto v = lf::sql_field_value(line, kind, true);
    return v ? *v : db::Value{};
}

void store_host_records(db::Db& db, const char* table, const std::vector<Record>& records) {
    const auto cols = lf::table_columns(db, table);
    for (const Record& r : records) {
        std::vector<db::Value> values;
        for (std::size_t c = 0; c < cols.size() && c < r.lines.size(); ++c)
            values.push_back(settings_value(r.lines[c], cols[c].kind));
        insert_row(db, table, cols, values);
    }
}

void store(Design& design, const ParsedFile& p, SubintRoute route) {
    db::Db& db = design.db();
    db::Transaction tx(db);
    // The old rows go first, inside the same transaction as the new ones. When a later step
    // throws, as subint_value does for a number out of range, tx is left without a commit and the
    // previous design stays in the tables.
    design.pgmexit();
    db.exec("DELETE FROM switch_macaddr");
    for (const DeviceRow& d : p.devices) {
        db.exec("INSERT INTO devicenames (hostname, xpos, ypos, ref) VALUES (?, ?, ?, ?)", {d.hostname, d.x, d.y, d.ref});
        auto model = db.scalar("SELECT device FROM main.devicetemplate WHERE \"index\" = ?", {d.ref});
        // The switch's base MAC address is made anew, one row per switch.
        if (model && is_switch_model(db::to_text(*model)))
            db.exec("INSERT INTO switch_macaddr (dev_name, mac_addr) VALUES (?, ?)", {d.hostname, sim::new_mac_address()});
    }
    for (const InterfaceRow& r : p.interfaces) {
        std::vector<db::Value> values = r.values;
        // hostname is no interface column, so it is added as the twelfth value, matching its place
        // at the end of the INSERT.
        values.push_back(r.hostname);
        db.exec("INSERT INTO ip (interfacetype, ipadd, maskadd, connected, todevice, tointerface, lineno, "
                "int_category, label_x, label_y, \"index\", hostname) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                values);
    }
    store_subints(db, p.subints, route);
    // This has to follow the insertion of the interface rows, because it only updates them. A
    // record that names an interface not in the file changes nothing.
    for (const Record& r : p.conn_types)
        if (r.lines.size() >= 3)
            db.exec("UPDATE ip SET conn_type = ? WHERE hostname = ? AND interfacetype = ?",
                    {r.lines[2], r.lines[0], r.lines[1]});
    for (std::size_t k = 0; k < p.host_records.size(); ++k)
        store_host_records(db, kHostSections[k].table, p.host_records[k]);
    tx.commit();
}

}  // namespace

// The title goes behind the description: "Two routers" with the title "Lab 1" gives "Two
// routers#Lab 1". Without a title no # is added.
std::string design_lab_text(const std::string& title, const std::string& description) {
    return title.empty() ? description : description + "#" + title;
}

// The order of the parts is part of the format, since find_parts looks for the markers in this
// sequence and the settings must stand before the description.
lf::LabFileWriter write_design_file(Design& design, const std::string& lab_text) {
    lf::LabFileWriter out;
    db::Db& db = design.db();
    write_device_blocks(db, out);
    out.line(kSubintMarker);
    write_records(db, out, "SELECT * FROM sub_int_det ORDER BY rowid", lf::table_columns(db, "sub_int_det"), kEor);
    out.line(kCountersMarker);
    for (int n : {design.counters.router, design.counters.sw, design.counters.pc}) out.line(number_line(n));
    write_settings(design, out);
    out.line(kDescriptionMarker);
    write_text_lines(out, lab_text);
    out.line(kConnectorsMarker);
    for (const Line& l : design.lines) {
        for (double v : {l.x1, l.x2, l.y1, l.y2}) out.line(number_line(v));
        // The colour is written as a signed 32-bit number: kTemplateLineColor, 2147483666, becomes
        // -2147483630. parse_trailer casts it back through uint32 to the same colour.
        out.line(lf::value_line(db::Value{static_cast<std::int64_t>(static_cast<std::int32_t>(
                                    static_cast<std::uint32_t>(l.color)))},
                                lf::ColumnKind::Integer));
    }
    return out;
}

void save_design_file(Design& design, const std::string& lab_text, const std::filesystem::path& path) {
    // The text is complete in memory before save is called, so a database error while it is being
    // built leaves the file at path as it was.
    write_design_file(design, lab_text).save(path);
}

OpenedDesign open_design_file(Design& design, const std::filesystem::path& path, SubintRoute route) {
    const lf::LabFile file = lf::read_lab_file(path);
    ParsedFile p = parse(design.db(), file);
    store(design, p, route);
    // The Design object changes only from here on, after the tables are committed. The line
    // numbers stored in ip count positions in this vector from 1, so the order read from the file
    // must be kept.
    design.lines = p.lines;
    if (p.counters) {
        design.counters.router = (*p.counters)[0];
        design.counters.sw = (*p.counters)[1];
        design.counters.pc = (*p.counters)[2];
    }
    // Without a settings section these three counters keep the values they had before.
    if (p.more_counters) {
        design.counters.server = (*p.more_counters)[0];
        design.counters.accesspoint = (*p.more_counters)[1];
        design.counters.wirelesspc = (*p.more_counters)[2];
    }
    design.network_designed = true;
    // The device list comes before repaint, so a listener on on_repaint already finds the new
    // devices.
    design.rebuild_canvas_devices();
    design.repaint();
    return p.text;
}

}  // namespace tw::designer
