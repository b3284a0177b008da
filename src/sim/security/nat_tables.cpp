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

NatSnapshot::NatSnapshot(Sim& sim) {
    const std::string dev_table = db::quote_ident(sim.tables.tbl_nat_dev);
    {
        // The first row of a device holds its status, as in nat_status_of.
        auto st = sim.db.query("SELECT dev_name, nat_status FROM " + dev_table + " WHERE dev_name IS NOT NULL ORDER BY rowid");
        while (st.next()) status_.emplace(st.text(0), db::truthy(st.value(1)));
    }
    auto st = sim.db.query("SELECT DISTINCT d.dev_name FROM " + db::quote_ident(sim.tables.tbl_nat_inout) + " n JOIN " +
                           dev_table + " d ON d.dev_no = n.ref WHERE n.outside_local <> ''"
                           " AND d.dev_name IS NOT NULL");
    while (st.next()) outside_.insert(st.text(0));
}

std::optional<bool> NatSnapshot::status_of(const std::string& device) const {
    const auto it = status_.find(device);
    if (it == status_.end()) return std::nullopt;
    return it->second;
}

bool NatSnapshot::has_outside_mapping(const std::string& device) const {
    return outside_.count(device) > 0;
}

}  // namespace tw::sim
