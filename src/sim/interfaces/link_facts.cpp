/*
 * Fills a LabFacts from the lab's tables along two paths, one over the whole lab and one port by
 * port, which share the column lists and the small add functions so that a row is turned into
 * facts the same way on both. Order matters on either path: device types come before the switch
 * and router variables, interface details before the DLCIs, and maps before a port's own DLCIs.
 * Where several rows give the same fact, the first in rowid order usually wins, because the maps
 * are filled with emplace. The port path keeps a record of what it has read, so overlapping
 * requests add nothing twice.
 */
#include "sim/interfaces/link_facts.h"

#include <algorithm>

#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/interface_state.h"
#include "sim/core/numbers.h"
#include "sim/core/show_text.h"
#include "sim/core/switch_models.h"
#include "sim/interfaces/iface_rows.h"

namespace tw::sim::link {

namespace {

using db::quote_ident;

// The columns each read takes, in this order: the whole-lab read and the
// read of some ports ask the same of every row.
std::string row_columns(Sim& sim) {
    // add_row reads these by position into the fields of End in order, so a column added or moved
    // here must be matched there; the up expression is column 4 and counts as up when it is not 0.
    return "d.dev_name, i.int_name, i.next_hop_devname, i.next_hop_intname, " +
           core::interface_up_sql(sim.tables.tbl_route_ip, "i") + ", d.dev_no";
}

// add_detail picks these out by number, from 0 for dev_name to 11 for d_string. Inserting a column
// anywhere but at the end shifts the meaning of those that follow.
constexpr const char* kDetailColumns =
    "i.dev_name, d.int_name, d.rowid, d.encap_short, d.clock_rate, d.line, d.prot, d.dlci_num, d.lmi_type, "
    "d.dailer_dest_ip, d.d_group_num, d.d_string";

// Ends inside a WHERE clause, so a caller narrows it by appending " AND ..." and then adds its
// ORDER BY. Maps without a DLCI are dropped here.
std::string map_query(Sim& sim) {
    const TableSet& t = sim.tables;
    return "SELECT d.dev_name, i.int_name, m.subint_num, m.dlci_num FROM " + quote_ident(t.tbl_frame_map) + " m JOIN " +
           quote_ident(t.tbl_frame_ip) + " i ON i.\"index\" = m.ref JOIN " + quote_ident(t.tbl_frame_device) +
           " d ON d.dev_no = i.ref WHERE m.dlci_num IS NOT NULL";
}

// Looks at the first three letters in upper case, so "dce" and "DCE" both match, whatever text
// follows them.
constexpr const char* kDceCondition = "upper(substr(conn_type, 1, 3)) = 'DCE'";

void add_row(LabFacts& f, const db::Stmt& st) {
    f.add_row({st.text(0), st.text(1), st.text(2), st.text(3), st.integer(4) != 0, st.integer(5)});
}

// A device row: its type and, for a switch, its model.
void add_type(LabFacts& f, const db::Stmt& st) {
    // Type 1 is a router and type 2 a switch; a device of another type enters neither set, and so
    // gets no variables read. The model is kept from the first row of a name.
    const std::int64_t type = st.integer(0);
    const std::string dev = st.text(1);
    if (type == 1) f.routers.insert(dev);
    if (type == 2) {
        f.switches.insert(dev);
        f.switch_models.emplace(dev, st.text(2));
    }
}

constexpr const char* kDeviceColumns = "SELECT \"index\", Device_Name, Dev_cat FROM device";

// An interface detail row; the first of a port counts, and each one's own
// DLCI ("frame-relay interface-dlci" on the port) is kept after the maps'.
void add_detail(LabFacts& f, const db::Stmt& st, core::CaselessMap<std::vector<std::string>>& own_dlcis) {
    // Starts from the defaults of Detail, so a row with no encapsulation or LMI given leaves
    // "hdlc" and "native" in place.
    Detail d;
    d.rowid = st.integer(2);
    if (is_set_text(st.text(3))) d.encapsulation = core::lower_ascii(st.text(3));
    d.clock_set = is_set_text(st.text(4));
    if (is_set_text(st.text(8))) d.lmi = core::lower_ascii(st.text(8));
    // Compares the stored text as it is, not the lowered copy: "PPP" gives the encapsulation "ppp"
    // but does not count as dialing. All three dialer values must be given as well.
    d.dials = st.text(3) == "ppp" && is_set_text(st.text(9)) && is_set_text(st.text(10)) && is_set_text(st.text(11));
    d.line = st.text(5);
    d.prot = st.text(6);
    const std::string key = key_of(st.text(0), st.text(1));
    // The rows arrive in rowid order and emplace ignores a key already there, which is what makes
    // the first row count.
    f.details.emplace(key, std::move(d));
    // Runs for later rows of the port too, even though their other values are ignored. A DLCI of
    // 102 becomes "NA:102"; it waits in a separate list because the maps have not been read yet.
    if (is_set_text(st.text(7))) own_dlcis[key].push_back("NA:" + st.text(7));
}

void add_map(LabFacts& f, const db::Stmt& st) {
    // Sub-interface number 1 with DLCI 102 becomes "1:102". The caller makes sure that the port
    // runs frame relay.
    f.dlcis[key_of(st.text(0), st.text(1))].push_back(st.text(2) + ":" + st.text(3));
}

void add_own_dlcis(LabFacts& f, core::CaselessMap<std::vector<std::string>>& own_dlcis) {
    // Call this after the maps are added and with none but frame-relay ports in the list, since it
    // checks neither. A port without maps gets its list created here.
    for (auto& [key, list] : own_dlcis) {
        auto& all = f.dlcis[key];
        all.insert(all.end(), list.begin(), list.end());
    }
}

// A switch's variables of one port: shut, and the states its shows print.
void add_switch_value(LabFacts& f, const std::string& dev, const std::string& variable, const std::string& value) {
    // "FastEthernet0/1_shutdown" yields the port "FastEthernet0/1". The size test is strict, so a
    // bare "_shutdown" names no port and falls through to the printed values.
    constexpr std::string_view shutdown = "_shutdown";
    const std::string_view v = variable;
    if (v.size() > shutdown.size() && core::same_ignoring_case(v.substr(v.size() - shutdown.size()), shutdown)) {
        // One row with "down" is enough to mark the port shut; a row with another value does not
        // take the mark away.
        if (core::same_ignoring_case(value, "down")) f.shut_switch_ports.insert(key_of(dev, v.substr(0, v.size() - shutdown.size())));
        return;
    }
    // Keyed by the whole variable name, ending included, so a port's line and protocol states stay
    // apart. The first row of a name is kept.
    f.switch_port_values.emplace(key_of(dev, variable), value);
}

// The endings must agree with the one add_switch_value tests for and with the variable names under
// which switch_port_values is looked up.
std::vector<std::string> switch_variables(std::string_view port) {
    const std::string p(port);
    return {p + "_shutdown", p + "_line", p + "_prot"};
}

const core::CaselessSet kIsdnVariables{kIsdnSwitchType, kDialerListType};

// A router's ISDN variable: the first row of a name counts.
void add_isdn_value(LabFacts& f, const std::string& dev, const std::string& variable, const std::string& value) {
    f.isdn_values.emplace(key_of(dev, variable), value);
}

// The devices' values of the variables: one statement per variable, each
// reading the columns of all the devices at once, so that a large lab costs
// no more than its size.
using AddValue = void (*)(LabFacts&, const std::string& dev, const std::string& variable, const std::string& value);
void read_variables(Sim& sim, LabFacts& f, const core::CaselessSet& devices, const core::CaselessSet& variables,
                    AddValue add) {
    const std::string& table = sim.tables.tbl_routervariables;
    std::vector<std::string> columns;
    // A device without a column in the variables table cannot be named in the SELECT, so it is
    // left out and simply has no values. If none is left, nothing is queried.
    for (const std::string& dev : devices)
        if (core::column_of(sim, dev)) columns.push_back(dev);
    if (columns.empty()) return;
    std::string select = "SELECT Config_Variable";
    for (const std::string& dev : columns) select += ", " + quote_ident(dev);
    select += " FROM " + quote_ident(table) + " WHERE Config_Variable = ? ORDER BY rowid";
    for (const std::string& variable : variables) {
        auto st = sim.db.query(select, {variable});
        // Column 0 of the result is Config_Variable, so the device at index c is found at c + 1.
        while (st.next())
            for (std::size_t c = 0; c < columns.size(); ++c) add(f, columns[c], variable, st.text(static_cast<int>(c) + 1));
    }
}

// Reads the facts of single ports, each once.
class PortReader {
public:
    PortReader(Sim& sim, LabFacts& f) : sim_(sim), f_(f) {}

    void read(const std::string& dev, std::string_view port) {
        // Reading a port twice would append its rows and its DLCIs a second time, as those are
        // lists and not keyed by row. The key ignores case, like the other sets here.
        if (!read_.insert(key_of(dev, port)).second) return;
        // Must come before the switch and router tests further down, which look in the sets this
        // fills.
        read_device(dev);
        const std::string port_name(port);
        // The dot belongs to the prefix: for "Serial0" it finds "Serial0.1" but not "Serial0/1".
        // Should there be no pattern, the port's own name stands in for it.
        const auto below = db::like_prefix(port_name + ".");
        auto rows = sim_.db.query("SELECT " + row_columns(sim_) + " FROM " + quote_ident(sim_.tables.tbl_route_ip) +
                                      " i JOIN " + quote_ident(sim_.tables.tbl_rout_dev) +
                                      " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND (i.int_name = ? OR i.int_name "
                                      "LIKE ? ESCAPE '\\') ORDER BY i.rowid",
                                  {dev, port_name, below.value_or(port_name)});
        while (rows.next()) add_row(f_, rows);

        core::CaselessMap<std::vector<std::string>> own_dlcis;
        auto details = sim_.db.query(std::string("SELECT ") + kDetailColumns +
                                         " FROM int_device i JOIN int_det d ON i.\"index\" = d.ref"
                                         " WHERE i.dev_name = ? AND d.int_name = ? ORDER BY d.rowid",
                                     {dev, port_name});
        while (details.next()) add_detail(f_, details, own_dlcis);
        // Only a frame-relay port's DLCIs count.
        const auto detail = f_.details.find(key_of(dev, port));
        // Uses the detail row just added, so the details have to be read first. Without a detail
        // row the port gets no DLCIs.
        if (detail != f_.details.end() && detail->second.encapsulation == "framerelay") {
            auto maps = sim_.db.query(map_query(sim_) + " AND d.dev_name = ? AND i.int_name = ? ORDER BY m.rowid",
                                      {dev, port_name});
            while (maps.next()) add_map(f_, maps);
            add_own_dlcis(f_, own_dlcis);
        }

        // Only a serial cable has a DCE end.
        if (is_serial(port) && sim_.db.scalar(std::string("SELECT 1 FROM dev_conntype WHERE dev_name = ? AND int_type = ? AND ") +
                                                  kDceCondition,
                                              {dev, port_name}))
            f_.dce.insert(key_of(dev, port));

        if (f_.switches.count(dev))
            for (const std::string& variable : switch_variables(port))
                for (const std::string& value : values_of(dev, variable)) add_switch_value(f_, dev, variable, value);
        if (f_.routers.count(dev) && is_isdn(port))
            for (const std::string& variable : kIsdnVariables)
                for (const std::string& value : values_of(dev, variable)) add_isdn_value(f_, dev, variable, value);
    }

    // The ports that the rows read so far lead to, read in turn.
    void read_far_ends() {
        // The far ports are gathered before any is read, because read() appends to f_.rows and
        // would invalidate the loop's iterators. It also limits the walk to one cable: rows added
        // for the far ends are not followed further. Sub-interface rows are skipped, since the
        // size test holds just for names without a dot.
        std::vector<PortName> far;
        for (const End& e : f_.rows)
            if (port_of(e.int_name).size() == e.int_name.size() && iface::names_far_end(e.far_dev) &&
                iface::names_far_end(e.far_int))
                far.push_back({e.far_dev, std::string(port_of(e.far_int))});
        for (const PortName& p : far) read(p.dev, p.port);
    }

private:
    // The device's values of a variable, in table order (the variable's row
    // is found by its index, and only the device's column is read).
    std::vector<std::string> values_of(const std::string& dev, const std::string& variable) {
        std::vector<std::string> values;
        const std::string& table = sim_.tables.tbl_routervariables;
        // The answer is remembered per device, because a switch port asks for three variables and
        // a router's ISDN port for two.
        auto known = has_column_.find(dev);
        if (known == has_column_.end()) known = has_column_.emplace(dev, core::column_of(sim_, dev).has_value()).first;
        if (!known->second) return values;
        auto st = sim_.db.query("SELECT " + quote_ident(dev) + " FROM " + quote_ident(table) +
                                    " WHERE Config_Variable = ? ORDER BY rowid",
                                {variable});
        while (st.next()) values.push_back(st.text(0));
        return values;
    }

    void read_device(const std::string& dev) {
        if (!devices_.insert(dev).second) return;
        auto types = sim_.db.query(std::string(kDeviceColumns) + " WHERE Device_Name = ? ORDER BY rowid", {dev});
        while (types.next()) add_type(f_, types);
    }

    Sim& sim_;
    LabFacts& f_;
    core::CaselessSet read_, devices_;
    core::CaselessMap<bool> has_column_;  // whether the device has its column of variables
};

}  // namespace

// The line break keeps pairs apart that would run together otherwise: "R1" with "1Serial0" and
// "R11" with "Serial0".
std::string key_of(std::string_view dev, std::string_view int_name) {
    std::string key(dev);
    key += '\n';
    key += int_name;
    return key;
}

// Without a dot, find gives npos and the whole name comes back. The result points into the
// caller's text, so copy it if it must outlive that text.
std::string_view port_of(std::string_view int_name) { return int_name.substr(0, int_name.find('.')); }

// The two maps hold pointers into rows, which stay valid because a deque does not move its
// elements when one is added at the end. Removing rows, or copying a LabFacts, would leave
// pointers that do not belong to the rows at hand. "Serial0" and "Serial0.1" have their own
// entries in ends but share the port_rows entry of "Serial0".
void LabFacts::add_row(End row) {
    const End& e = rows.emplace_back(std::move(row));
    ends.emplace(key_of(e.dev, e.int_name), &e);
    port_rows[key_of(e.dev, port_of(e.int_name))].push_back(&e);
}

// "UA" is matched exactly, "nill" in any case.
bool is_set_text(const std::string& value) {
    return iface::is_set(value) && !value.empty() && value != "UA" && !core::same_ignoring_case(value, "nill");
}

// These three look for the word anywhere in the name, so "FastEthernet0/1" and its sub-interface
// "FastEthernet0/1.10" are both Ethernet.
bool is_serial(std::string_view int_name) { return show::contains_ignoring_case(int_name, "serial"); }
bool is_ethernet(std::string_view int_name) { return show::contains_ignoring_case(int_name, "ethernet"); }
bool is_isdn(std::string_view int_name) { return show::contains_ignoring_case(int_name, "isdnbri"); }

// A device that is no switch, or whose type has not been read yet, has no model and gives an empty
// list.
std::vector<std::string> switch_ports(const LabFacts& f, const std::string& dev) {
    const auto model = f.switch_models.find(dev);
    return model == f.switch_models.end() ? std::vector<std::string>{} : core::switch_port_names(model->second);
}

void read_all_facts(Sim& sim, LabFacts& f) {
    const TableSet& t = sim.tables;
    auto rows = sim.db.query("SELECT " + row_columns(sim) + " FROM " + quote_ident(t.tbl_route_ip) + " i JOIN " +
                             quote_ident(t.tbl_rout_dev) + " d ON d.dev_no = i.ref ORDER BY i.rowid");
    while (rows.next()) add_row(f, rows);

    auto types = sim.db.query(std::string(kDeviceColumns) + " ORDER BY rowid");
    while (types.next()) add_type(f, types);

    core::CaselessMap<std::vector<std::string>> own_dlcis;
    auto details = sim.db.query(std::string("SELECT ") + kDetailColumns +
                                " FROM int_device i JOIN int_det d ON i.\"index\" = d.ref ORDER BY d.rowid");
    while (details.next()) add_detail(f, details, own_dlcis);
    auto maps = sim.db.query(map_query(sim) + " ORDER BY m.rowid");
    // The same frame-relay rule as for a single port, applied row by row because this query spans
    // all the ports. It relies on the details read above.
    while (maps.next())
        if (const auto d = f.details.find(key_of(maps.text(0), maps.text(1)));
            d != f.details.end() && d->second.encapsulation == "framerelay")
            add_map(f, maps);
    // erase returns the next element, so the iterator moves on by itself in that branch and is
    // advanced by hand only in the other.
    for (auto it = own_dlcis.begin(); it != own_dlcis.end();)
        if (const auto d = f.details.find(it->first); d == f.details.end() || d->second.encapsulation != "framerelay")
            it = own_dlcis.erase(it);
        else
            ++it;
    add_own_dlcis(f, own_dlcis);

    auto ends = sim.db.query(std::string("SELECT dev_name, int_type FROM dev_conntype WHERE ") + kDceCondition);
    while (ends.next()) f.dce.insert(key_of(ends.text(0), ends.text(1)));

    // A switch keeps its ports' shutdown and states in its own column, one
    // row per port and variable; its VLAN 1 interface is FastEthernet1. A
    // router with ISDN ports keeps its ISDN settings the same way.
    core::CaselessSet switch_variable_names{"FastEthernet1_line", "FastEthernet1_prot"}, isdn_routers;
    // Takes the ports from the model, so uncabled ones are included; the loop over the rows adds
    // ports that the model may not list. The set merges the names, and each variable is then
    // queried once for all the switches.
    for (const std::string& dev : f.switches)
        for (const std::string& port : switch_ports(f, dev))
            for (std::string& v : switch_variables(port)) switch_variable_names.insert(std::move(v));
    for (const End& e : f.rows) {
        if (f.switches.count(e.dev))
            for (std::string& v : switch_variables(port_of(e.int_name))) switch_variable_names.insert(std::move(v));
        if (f.routers.count(e.dev) && is_isdn(e.int_name)) isdn_routers.insert(e.dev);
    }
    read_variables(sim, f, f.switches, switch_variable_names, add_switch_value);
    read_variables(sim, f, isdn_routers, kIsdnVariables, add_isdn_value);
}

// One reader serves both steps: if the caller names both ends of a cable, the second step finds
// them already read and skips them. The facts are added to what the caller passes in; nothing is
// cleared first.
void read_port_facts(Sim& sim, LabFacts& facts, const std::vector<PortName>& ports) {
    PortReader reader(sim, facts);
    for (const PortName& p : ports) reader.read(p.dev, p.port);
    reader.read_far_ends();
}

}  // namespace tw::sim::link
