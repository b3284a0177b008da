/*
 * Reads and writes single cells of the configuration table, which has a row for each variable and
 * a column for each device. The device name is first resolved to a column, then the variable picks
 * the row.
 */
#include "sim/core/config_store.h"

#include "sim/app/sim.h"
#include "sim/core/numbers.h"

namespace tw::sim::core {

// Returns the column name as the table spells it, so "r1" can find "R1". Callers quote that name
// into the SQL text, since a column name cannot be bound as a value.
std::optional<std::string> column_of(Sim& sim, const std::string& device) {
    for (const auto& c : sim.db.table_columns(sim.tables.tbl_routervariables))
        if (same_ignoring_case(c.name, device)) return c.name;
    return std::nullopt;
}

std::optional<std::string> device_column(Sim& sim) { return column_of(sim, sim.interp.cur_device_name); }

std::optional<std::string> read_device_variable(Sim& sim, const std::string& variable) {
    return read_variable_of(sim, sim.interp.cur_device_name, variable);
}

std::optional<std::string> read_variable_of(Sim& sim, const std::string& device, const std::string& variable) {
    const auto column = column_of(sim, device);
    if (!column) return std::nullopt;
    auto st = sim.db.query("SELECT " + db::quote_ident(*column) + " FROM " +
                               db::quote_ident(sim.tables.tbl_routervariables) +
                               " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                           {variable});
    // A missing row and a null cell both read as no value, while an empty string is returned as a
    // value.
    if (!st.next() || st.is_null(0)) return std::nullopt;
    return st.text(0);
}

bool write_device_variable(Sim& sim, const std::string& variable, const std::string& value) {
    const auto column = device_column(sim);
    if (!column) return false;
    // The subquery picks the lowest rowid, the same row the read takes, if a variable has several.
    // No row is added for an unknown variable.
    sim.db.exec("UPDATE " + db::quote_ident(sim.tables.tbl_routervariables) + " SET " + db::quote_ident(*column) +
                    " = ? WHERE rowid = (SELECT rowid FROM " + db::quote_ident(sim.tables.tbl_routervariables) +
                    " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1)",
                {value, variable});
    return true;
}

}  // namespace tw::sim::core
