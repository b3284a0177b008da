/*
 * Answers small questions about a lab from its database tables and writes nothing to them. The
 * numeric lookups share one helper, so a missing row and a null both reach the caller as nullopt.
 * A device name is first turned into a number, which then serves as ref in the interface rows;
 * routing views and int_det take theirs from different tables.
 */
#include "sim/interfaces/iface_rows.h"

#include <cctype>

#include "sim/app/sim.h"

namespace tw::sim::iface {

namespace {

// Reads the first column of the first row only; the callers' ORDER BY rowid LIMIT 1 lets the
// earliest of duplicate rows win.
std::optional<std::int64_t> first_integer(Sim& sim, const std::string& sql, const std::vector<db::Value>& values) {
    auto st = sim.db.query(sql, values);
    if (!st.next() || st.is_null(0)) return std::nullopt;
    return st.integer(0);
}

}  // namespace

std::optional<std::int64_t> rout_dev_no(Sim& sim, const std::string& device) {
    return first_integer(sim,
                         "SELECT dev_no FROM " + db::quote_ident(sim.tables.tbl_rout_dev) +
                             " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                         {device});
}

std::string interface_address(Sim& sim, const std::string& int_name, std::int64_t dev_no) {
    auto st = sim.db.query("SELECT ip FROM " + db::quote_ident(sim.tables.tbl_route_ip) +
                               " WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                           {int_name, dev_no});
    // A missing row and an empty stored address look alike to the caller.
    return st.next() ? st.text(0) : std::string();
}

std::optional<std::int64_t> int_device_index(Sim& sim, const std::string& device) {
    return first_integer(sim, "SELECT \"index\" FROM int_device WHERE dev_name = ? ORDER BY rowid LIMIT 1", {device});
}

// The join resolves the device name itself, so no device number is needed beforehand.
std::optional<std::int64_t> frame_index(Sim& sim, const std::string& device, const std::string& int_name) {
    const auto& t = sim.tables;
    return first_integer(sim,
                         "SELECT i.\"index\" FROM " + db::quote_ident(t.tbl_frame_ip) + " i JOIN " +
                             db::quote_ident(t.tbl_frame_device) +
                             " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_name = ? ORDER BY i.rowid LIMIT 1",
                         {device, int_name});
}

std::optional<std::string> device_variable(Sim& sim, const std::string& variable, const std::string& device) {
    auto st = sim.db.query("SELECT * FROM " + db::quote_ident(sim.tables.tbl_routervariables) +
                               " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                           {variable});
    if (!st.next()) return std::nullopt;
    // Each device has its own column, so the name is matched against the column names; an unknown
    // device yields nullopt instead of an SQL error.
    for (int i = 0; i < st.column_count(); ++i) {
        if (!equals_ignoring_case(st.column_name(i), device)) continue;
        if (st.is_null(i)) return std::nullopt;
        return st.text(i);
    }
    return std::nullopt;
}

bool is_set(const std::optional<std::string>& value) {
    // An empty string counts as set.
    return value && !equals_ignoring_case(*value, "Not Set");
}

// Case matters here, and "NA" passes.
bool names_far_end(const std::string& value) { return !value.empty() && value != "UA"; }

std::vector<std::string> routing_views(Sim& sim) {
    const auto& t = sim.tables;
    return {t.tbl_route_ip, t.tbl_ospf_ip, t.tbl_eigrp_ip};
}

std::vector<std::string> all_views(Sim& sim) {
    auto views = routing_views(sim);
    views.push_back(sim.tables.tbl_bgp_ip);
    return views;
}

// For example, "serial0" and "1" give "serial0.1".
std::string subinterface_name(const Sim& sim) { return sim.interp.cur_interface + "." + sim.interp.cur_subif_num; }

bool equals_ignoring_case(const std::string& a, const std::string& b) {
    // Equal lengths keep b[i] in range below.
    if (a.size() != b.size()) return false;
    // The unsigned char casts matter because std::tolower is undefined for negative values other
    // than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace tw::sim::iface
