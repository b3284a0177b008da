#include "sim/security/nat_tables.h"

#include "sim/app/sim.h"

namespace tw::sim {

std::optional<std::int64_t> nat_device_number(Sim& sim, const std::string& device) {
    auto st = sim.db.query("SELECT dev_no FROM " + db::quote_ident(sim.tables.tbl_nat_dev) +
                               " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                           {device});
    if (!st.next()) return std::nullopt;
    return st.integer(0);
}

std::optional<bool> nat_status_of(Sim& sim, const std::string& device) {
    auto st = sim.db.query("SELECT nat_status FROM " + db::quote_ident(sim.tables.tbl_nat_dev) +
                               " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                           {device});
    if (!st.next()) return std::nullopt;
    return db::truthy(st.value(0));
}

}  // namespace tw::sim
