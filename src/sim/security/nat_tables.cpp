/*
 * Answers NAT questions from the database, keeping nothing between calls, so an answer follows the
 * tables as they stand. Choosing a host's mapping takes two steps: nat_mappings_of loads the
 * device's rows, then nat_mapping_for searches that vector, asking standard_list_answer about
 * overload rows. The list number -1 carries the split between static and overload rows from one
 * step to the other.
 */
#include "sim/security/nat_tables.h"

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/security/standard_list.h"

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

std::vector<NatMapping> nat_mappings_of(Sim& sim, const std::string& nat_device) {
    std::vector<NatMapping> out;
    auto st = sim.db.query("SELECT n.inside_local, n.inside_global, n.in_gl_rprot, n.outside_local, n.outside_global,"
                           " n.accesslist_num, n.outside_local = 'UA' AND n.outside_global = 'UA' FROM " +
                               db::quote_ident(sim.tables.tbl_nat_inout) + " n JOIN " +
                               db::quote_ident(sim.tables.tbl_nat_dev) +
                               " d ON d.dev_no = n.ref WHERE d.dev_name = ? ORDER BY n.rowid",
                           {nat_device});
    // A NULL accesslist_num becomes -1, the mark of a static mapping. Column 6 is computed by the
    // query and is true only when both outside addresses are 'UA'.
    while (st.next())
        out.push_back({st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.is_null(5) ? -1 : st.integer(5),
                       db::truthy(st.value(6))});
    return out;
}

const NatMapping* nat_mapping_for(Sim& sim, std::optional<std::int64_t> device, const std::vector<NatMapping>& mappings,
                                  const std::string& host) {
    for (const auto& m : mappings)
        if (m.list == -1 && core::same_ignoring_case(m.local, host)) return &m;
    // Lists belong to a device number, so without one only static mappings can apply.
    if (!device) return nullptr;
    for (const auto& m : mappings)
        if (m.list != -1 && m.inside && standard_list_answer(sim, *device, m.list, host) == ListAnswer::permit)
            return &m;
    return nullptr;
}

std::vector<std::string> hosts_with_nat_traffic(Sim& sim, std::int64_t router) {
    std::vector<std::string> out;
    // Grouping gives a host once however many conversations it has, and min(rowid) places it by
    // its earliest one.
    auto st = sim.db.query("SELECT inside_local FROM nat_traffic WHERE ref = ? GROUP BY inside_local"
                           " ORDER BY min(rowid)",
                           {router});
    while (st.next()) out.push_back(st.text(0));
    return out;
}

}  // namespace tw::sim
