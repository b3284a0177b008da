#include "sim/core/interface_state.h"

#include "shared/db/db.h"

namespace tw::sim::core {

std::string interface_up_sql(const std::string& table, const std::string& alias) {
    const std::string& a = alias;
    const std::string dot = "instr(" + a + ".int_name, '.')";
    // The port is looked up only for a name with a dot, so that the rows of
    // physical interfaces cost no more than their own column: a CASE stops at
    // its first true branch, where AND and OR would run the lookup on every
    // row.
    return "(CASE WHEN coalesce(" + a + ".int_status, 0) = 0 THEN 0 WHEN " + dot + " = 0 THEN 1 ELSE NOT EXISTS (SELECT 1 FROM " +
           db::quote_ident(table) + " port_row WHERE port_row.ref = " + a + ".ref AND port_row.int_name = substr(" + a +
           ".int_name, 1, " + dot + " - 1) AND coalesce(port_row.int_status, 0) = 0) END)";
}

}  // namespace tw::sim::core
