/*
 * Reads a protocol's interface rows by joining its interface table to its device table, and tells
 * whether an address field holds a marker instead of an address. The caller's condition goes into
 * the SQL as it stands, so its placeholders must match params in number and order. The whole
 * result is copied out before returning.
 */
#include "sim/routing/interface_rows.h"

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"

namespace tw::sim {

std::vector<ProtocolRow> interface_rows(Sim& sim, const ProtocolView& v, const std::string& condition,
                                  const std::vector<db::Value>& params, int limit) {
    // The column order here must match the indexes read below and the field order of ProtocolRow,
    // which is filled by position.
    std::string sql = std::string("SELECT d.dev_name, i.int_name, i.") + v.ip_column + ", i." + v.mask_column +
                      ", i.next_hopip, i.next_hopmask, coalesce(i.next_hop_devname, ''), coalesce(i.next_hop_intname, ''),"
                      " i.nw_protocol, " + core::interface_up_sql(v.ip_table, "i") + " FROM " +
                      db::quote_ident(v.ip_table) + " i JOIN " + db::quote_ident(v.dev_table) +
                      " d ON d.dev_no = i.ref WHERE " + condition + " ORDER BY i.rowid";
    if (limit > 0) sql += " LIMIT " + std::to_string(limit);
    auto st = sim.db.query(sql, params);
    std::vector<ProtocolRow> rows;
    while (st.next())
        rows.push_back({st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), st.text(6), st.text(7),
                        st.text(8), st.integer(9) != 0});
    return rows;
}

bool address_unset(const std::string& value) { return value == "UA" || value == "NA"; }

}  // namespace tw::sim
