// Whether the ISDN layer 2 of an interface is completely configured, worked
// out when the learner leaves its mode and kept as the l2_isdn flag that the
// path finder reads.
#include "sim/app/sim.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/iface_rows.h"

namespace tw::sim {

namespace {

using db::quote_ident;
using Values = std::vector<std::optional<std::string>>;

// The named int_det columns of the current interface; all nullopt when it
// has no detail row.
Values detail_values(Sim& sim, const std::vector<std::string>& columns) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", d." : "d.") + quote_ident(columns[i]);
    sql += " FROM int_device i JOIN int_det d ON i.\"index\" = d.ref WHERE i.dev_name = ? AND d.int_name = ?"
           " ORDER BY d.rowid LIMIT 1";
    auto st = sim.db.query(sql, {sim.interp.cur_device_name, sim.interp.cur_interface});
    Values out(columns.size());
    if (st.next())
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (!st.is_null(static_cast<int>(i))) out[i] = st.text(static_cast<int>(i));
    return out;
}

void write_flag(Sim& sim, const char* column, const std::string& int_name, bool complete) {
    const auto dev_no = iface::rout_dev_no(sim, sim.interp.cur_device_name);
    if (!dev_no) return;
    for (const auto& table : iface::routing_views(sim))
        sim.db.exec("UPDATE " + quote_ident(table) + " SET " + column + " = ? WHERE int_name = ? AND ref = ?",
                    {std::int64_t(complete ? 1 : 0), int_name, *dev_no});
}

}  // namespace

void isdn_l2_state(Sim& sim) {
    const std::string& device = sim.interp.cur_device_name;
    const auto v = detail_values(sim, {"encap_short", "dailer_dest_ip", "d_group_num", "d_string"});
    const auto list_type = iface::device_variable(sim, "dlist_type", device);
    const bool complete = iface::is_set(iface::device_variable(sim, "isdn_switch_type", device)) &&
                          v[0] && *v[0] == "ppp" && iface::is_set(v[1]) && list_type &&
                          iface::equals_ignoring_case(*list_type, "permit") && iface::is_set(v[2]) &&
                          iface::is_set(v[3]);
    write_flag(sim, "l2_isdn", sim.interp.cur_interface, complete);
}

}  // namespace tw::sim
