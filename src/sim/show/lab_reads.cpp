/*
 * Reads the lab database for the show builders, looking up configuration variables, device
 * numbers, interface details, sub-interfaces and IPv6 addresses. Configuration variables sit in a
 * table with one row per variable and one column per device, so a lookup first finds the device's
 * column and then the variable's row. Interface details come back as rows that carry their column
 * names, which lets callers ask for a value by name. Nothing is cached: each call queries again
 * and sees the current state of the lab.
 */
#include "sim/show/lab_reads.h"

#include "sim/app/sim.h"
#include "sim/routing/static_routes.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

namespace {

// Returns the name as the table spells it, not as the caller did, so it can be quoted straight
// into a query. Without exact, the first column that matches apart from letter case wins.
std::optional<std::string> column_of(Sim& sim, const std::string& device, bool exact) {
    for (const auto& c : sim.db.table_columns(sim.tables.tbl_routervariables))
        if (exact ? c.name == device : equals_ignoring_case(c.name, device)) return c.name;
    return std::nullopt;
}

// Copies the row the statement stands on, so next() must have returned true before the call. names
// and values are filled in step and share their indexes.
DetailRow read_row(const db::Stmt& st) {
    DetailRow row;
    for (int i = 0; i < st.column_count(); ++i) {
        row.names.push_back(st.column_name(i));
        row.values.push_back(st.value(i));
    }
    return row;
}

// Ends inside the WHERE clause so that callers can append further conditions or an ORDER BY. The
// device name is the first bound parameter.
const char* kDetailQuery =
    "SELECT i.\"index\" AS device_index, i.dev_name, d.* FROM int_device i JOIN int_det d ON i.\"index\" = d.ref"
    " WHERE i.dev_name = ?";

}  // namespace

// A device without a column selects NULL instead of giving up, so the query still tells whether
// the variable's row exists. The result then has row_found set and no value, which differs from a
// column holding an empty text.
VariableLookup lookup_variable(Sim& sim, const std::string& device, const std::string& variable, bool exact_column) {
    VariableLookup found;
    const auto column = column_of(sim, device, exact_column);
    const std::string table = db::quote_ident(sim.tables.tbl_routervariables);
    auto st = sim.db.query("SELECT " + (column ? db::quote_ident(*column) : std::string("NULL")) + " FROM " + table +
                               " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                           {variable});
    if (!st.next()) return found;
    found.row_found = true;
    if (column) found.value = st.text(0);
    return found;
}

// Folds every kind of absence into an empty string; callers that must tell a missing row from an
// empty value use lookup_variable.
std::string device_variable(Sim& sim, const std::string& device, const std::string& variable, bool exact_column) {
    return lookup_variable(sim, device, variable, exact_column).value.value_or("");
}

std::string own_variable(Sim& sim, const std::string& variable) {
    return device_variable(sim, sim.interp.cur_device_name, variable);
}

std::optional<long> routing_device_number(Sim& sim, const std::string& device) {
    const auto number = find_dev_no(sim, device);
    if (!number) return std::nullopt;
    return static_cast<long>(*number);
}

// The first match wins when a name occurs twice. In the detail query the device's own columns come
// before those of int_det, so they take precedence.
std::optional<db::Value> DetailRow::column(const std::string& name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (equals_ignoring_case(names[i], name)) return values[i];
    return std::nullopt;
}

// An absent column reads as an empty string, so a misspelt name gives no error.
std::string DetailRow::text(const std::string& name) const {
    const auto v = column(name);
    return v ? db::to_text(*v) : std::string();
}

std::vector<DetailRow> interface_details(Sim& sim) {
    std::vector<DetailRow> rows;
    auto st = sim.db.query(std::string(kDetailQuery) + " ORDER BY d.rowid", {sim.interp.cur_device_name});
    while (st.next()) rows.push_back(read_row(st));
    return rows;
}

std::optional<DetailRow> interface_detail(Sim& sim, const std::string& int_name) {
    auto st = sim.db.query(std::string(kDetailQuery) + " AND d.int_name = ? ORDER BY d.rowid LIMIT 1",
                           {sim.interp.cur_device_name, int_name});
    if (!st.next()) return std::nullopt;
    return read_row(st);
}

// Finds names that begin with the port's name and a dot; the dot keeps Ethernet01 out of the
// results for Ethernet0.
std::vector<SubinterfaceRow> subinterfaces_of(Sim& sim, long device_number, const std::string& port) {
    std::vector<SubinterfaceRow> rows;
    // The stored name may differ from the port's in letter case only
    // ("ethernet0.10" typed at the console under "Ethernet0").
    const std::string head = port + ".";
    // For Ethernet0 the head "Ethernet0." has 10 characters: the first 10 of each name are
    // compared and the number is read from the 11th on. The cast to INTEGER sorts .2 before .10,
    // which text order would reverse.
    const auto length = static_cast<std::int64_t>(head.size());
    // The fourth column is true, meaning shut, when int_status is 0 or null.
    auto st = sim.db.query("SELECT int_name, ip, mask, coalesce(int_status, 0) = 0 FROM " + db::quote_ident(sim.tables.tbl_route_ip) +
                               " WHERE ref = ? AND lower(substr(int_name, 1, ?)) = lower(?)"
                               " ORDER BY CAST(substr(int_name, ?) AS INTEGER), rowid",
                           {static_cast<std::int64_t>(device_number), length, head, length + 1});
    while (st.next()) rows.push_back({head + st.text(0).substr(head.size()), st.text(1), st.text(2), st.integer(3) != 0});
    return rows;
}

Ipv6Address interface_ipv6(Sim& sim, const std::string& int_name, long device_number) {
    Ipv6Address found;
    auto st = sim.db.query(
        "SELECT ip_fulladd, subnet_mask FROM IPV_Info WHERE int_name = ? AND ref = ? AND ip_fulladd <> 'UA'"
        " ORDER BY rowid LIMIT 1",
        {int_name, static_cast<std::int64_t>(device_number)});
    // Without a matching row the struct keeps its default texts.
    if (st.next()) found = {st.text(0), st.text(1)};
    return found;
}

}  // namespace tw::sim::show
