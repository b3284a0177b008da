// Which ports a console line's row changes touch the link facts of. While
// the line runs, the watch keeps of each row written to a table of link
// facts only the device number and interface it belongs to, and only when a
// column the link state reads changes; once the line is done, changes()
// names the ports.
#include <algorithm>
#include <map>
#include <optional>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/interfaces/link_facts.h"
#include "sim/interfaces/link_state.h"

namespace tw::sim {

namespace {

using db::quote_ident;

// The columns the link state reads of each table. The first two say whose
// row it is: the device's number and the interface; a frame map row's
// number is its port's frame interface index (and its second column the
// sub-interface's number).
constexpr std::initializer_list<const char*> kRouteColumns = {"ref", "int_name", "next_hop_devname",
                                                              "next_hop_intname", "int_status"};
constexpr std::initializer_list<const char*> kDetailColumns = {
    "ref", "int_name", "encap_short", "clock_rate", "line", "prot", "dlci_num", "lmi_type", "dailer_dest_ip",
    "d_group_num", "d_string"};
constexpr std::initializer_list<const char*> kFrameColumns = {"ref", "subint_num", "dlci_num"};

// Variables of a device that are link facts: a switch port's shutdown and
// the states its shows print (a command may write them); and a router's ISDN
// settings, which concern each of its ISDN ports.
constexpr std::string_view kPortVariableEndings[] = {"_shutdown", "_line", "_prot"};

bool is_isdn_setting(std::string_view variable) {
    return core::same_ignoring_case(variable, link::kIsdnSwitchType) ||
           core::same_ignoring_case(variable, link::kDialerListType);
}

std::optional<std::string> port_of_variable(std::string_view variable) {
    for (std::string_view ending : kPortVariableEndings)
        if (variable.size() > ending.size() &&
            core::same_ignoring_case(variable.substr(variable.size() - ending.size()), ending))
            return std::string(variable.substr(0, variable.size() - ending.size()));
    return std::nullopt;
}

// Where a table keeps the columns the link state reads (-1 for one it
// lacks), for the table's number of columns.
struct Positions {
    int columns = 0;
    std::vector<int> at;
};

Positions positions(Sim& sim, const std::string& table, std::initializer_list<const char*> names) {
    const auto& columns = sim.db.table_columns(table);
    Positions out{static_cast<int>(columns.size()), {}};
    for (const char* name : names) {
        const auto it = std::find_if(columns.begin(), columns.end(),
                                     [&](const db::ColumnInfo& c) { return core::same_ignoring_case(c.name, name); });
        out.at.push_back(it == columns.end() ? -1 : static_cast<int>(it - columns.begin()));
    }
    return out;
}

}  // namespace

struct LinkChangeWatch::Impl {
    enum class Table { route, detail, frame_map };
    // A row whose link facts changed: the device number and interface it
    // belonged to and belongs to (nulls where it was not or is no more).
    struct Written {
        Table table;
        db::Value number_before, name_before, number_after, name_after;
    };
    // A variable row whose device columns changed.
    struct Variable {
        std::string name;
        std::vector<int> columns;
    };
    struct Watched {
        Table table;
        const std::string* name;
        std::initializer_list<const char*> columns;
    };

    explicit Impl(Sim& s) : sim(s) {}

    void start() {
        tables = sim.tables;
        whole_lab = false;
        written.clear();
        variables.clear();
        // Found once per table, before the line: nothing may be read while
        // the rows change.
        for (const Watched& w : watched())
            if (!positions_.count(*w.name)) positions_.emplace(*w.name, positions(sim, *w.name, w.columns));
        watch.emplace(sim.db, [this](const db::RowChange& c) { see(c); });
    }

    std::vector<Watched> watched() const {
        static const std::string details = "int_det";
        return {{Table::route, &tables.tbl_route_ip, kRouteColumns},
                {Table::detail, &details, kDetailColumns},
                {Table::frame_map, &tables.tbl_frame_map, kFrameColumns}};
    }

    void see(const db::RowChange& c) {
        if (whole_lab) return;
        const std::string_view table = c.table();
        const TableSet& t = tables;
        // The make-up of the lab: a load or a reset, which takes every port.
        for (const std::string* name : {&t.tbl_rout_dev, &t.tbl_frame_ip, &t.tbl_frame_device})
            if (db::iequals(table, *name)) return take_whole_lab();
        for (const char* name : {"device", "int_device", "dev_conntype"})
            if (db::iequals(table, name)) return take_whole_lab();
        if (db::iequals(table, t.tbl_routervariables)) return see_variables(c);
        for (const Watched& w : watched())
            if (db::iequals(table, *w.name)) return see_row(c, w.table, positions_.at(*w.name));
    }

    void see_row(const db::RowChange& c, Table table, const Positions& p) {
        if (p.columns != c.column_count()) return take_whole_lab();
        if (std::none_of(p.at.begin(), p.at.end(), [&](int i) { return i >= 0 && c.changes(i); })) return;
        const auto value = [&](db::Value (db::RowChange::*of)(int) const, int i) {
            return i < 0 ? db::Value{} : (c.*of)(i);
        };
        written.push_back({table, value(&db::RowChange::before, p.at[0]), value(&db::RowChange::before, p.at[1]),
                           value(&db::RowChange::after, p.at[0]), value(&db::RowChange::after, p.at[1])});
    }

    // A variable row: its first column names it, each other column is a
    // device's. Rows come and go only with the lab's make-up.
    void see_variables(const db::RowChange& c) {
        if (c.kind() != db::RowChange::Kind::updated) return take_whole_lab();
        const std::string name = db::to_text(c.after(0));
        if (!port_of_variable(name) && !is_isdn_setting(name)) return;
        Variable v{name, {}};
        for (int i = 1; i < c.column_count(); ++i)
            if (c.changes(i)) v.columns.push_back(i);
        if (!v.columns.empty()) variables.push_back(std::move(v));
    }

    void take_whole_lab() {
        whole_lab = true;
        written.clear();
        variables.clear();
    }

    LinkChanges changes();

    Sim& sim;
    TableSet tables;  // as the line found them: a line that changes the set takes the whole lab
    bool whole_lab = false;
    std::vector<Written> written;
    std::vector<Variable> variables;
    std::optional<db::ChangeWatch> watch;
    std::map<std::string, Positions> positions_;  // by table
};

LinkChanges LinkChangeWatch::Impl::changes() {
    LinkChanges out;
    if (whole_lab || tables.tbl_route_ip != sim.tables.tbl_route_ip) {
        out.whole_lab = true;
        return out;
    }
    core::CaselessSet named;
    const auto add_port = [&](const std::string& dev, std::string_view int_name) {
        const std::string_view port = link::port_of(int_name);
        if (!dev.empty() && !port.empty() && named.insert(link::key_of(dev, port)).second)
            out.ports.push_back({dev, std::string(port)});
    };
    const TableSet& t = tables;
    for (const Written& w : written)
        for (const auto& [number, name] : {std::pair(&w.number_before, &w.name_before), std::pair(&w.number_after, &w.name_after)}) {
            // A row that stays whose it was names one port.
            const bool same = number == &w.number_after && w.number_after == w.number_before && w.name_after == w.name_before;
            if (std::holds_alternative<std::monostate>(*number) || same) continue;
            if (w.table == Table::frame_map) {
                auto st = sim.db.query("SELECT d.dev_name, i.int_name FROM " + quote_ident(t.tbl_frame_ip) + " i JOIN " +
                                           quote_ident(t.tbl_frame_device) + " d ON d.dev_no = i.ref WHERE i.\"index\" = ?",
                                       {*number});
                while (st.next()) add_port(st.text(0), st.text(1));
                continue;
            }
            const std::string sql = w.table == Table::route
                                        ? "SELECT dev_name FROM " + quote_ident(t.tbl_rout_dev) + " WHERE dev_no = ?"
                                        : "SELECT dev_name FROM int_device WHERE \"index\" = ?";
            auto st = sim.db.query(sql, {*number});
            while (st.next()) add_port(st.text(0), db::to_text(*name));
        }
    if (variables.empty()) return out;
    const auto add_isdn_ports = [&](const std::string& dev) {
        auto st = sim.db.query("SELECT i.int_name FROM " + quote_ident(t.tbl_route_ip) + " i JOIN " +
                                   quote_ident(t.tbl_rout_dev) + " d ON d.dev_no = i.ref WHERE d.dev_name = ?",
                               {dev});
        while (st.next())
            if (link::is_isdn(st.text(0))) add_port(dev, st.text(0));
    };
    const auto& devices = sim.db.table_columns(t.tbl_routervariables);
    for (const Variable& v : variables)
        for (int column : v.columns) {
            if (static_cast<std::size_t>(column) >= devices.size()) {
                out.whole_lab = true;
                return out;
            }
            if (is_isdn_setting(v.name))
                add_isdn_ports(devices[column].name);
            else
                add_port(devices[column].name, *port_of_variable(v.name));
        }
    return out;
}

LinkChangeWatch::LinkChangeWatch(Sim& sim) : impl_(std::make_unique<Impl>(sim)) {}

LinkChangeWatch::~LinkChangeWatch() = default;

void LinkChangeWatch::start() { impl_->start(); }

void LinkChangeWatch::stop() {
    if (impl_->watch && impl_->watch->missed()) impl_->take_whole_lab();
    impl_->watch.reset();
}

LinkChanges LinkChangeWatch::changes() { return impl_->changes(); }

}  // namespace tw::sim
