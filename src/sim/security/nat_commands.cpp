// The NAT commands: marking interfaces inside or outside, static mappings,
// the interface overload mapping of a list, pools and their list binding.
// Every ip nat line in global configuration switches NAT on for the router
// and every no ip nat line switches it off, whatever mappings remain.
#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/routing/static_routes.h"
#include "sim/security/handlers.h"
#include "sim/security/line_words.h"
#include "sim/security/nat_tables.h"

namespace tw::sim {

namespace {

void set_nat_status(Sim& sim, std::int64_t device, int status) {
    sim.db.exec("UPDATE " + db::quote_ident(sim.tables.tbl_nat_dev) + " SET nat_status = ? WHERE dev_no = ?",
                {std::int64_t(status), device});
}

// Marking an interface inside clears outside, and the reverse, in the three
// interface tables alike.
void mark_interface(Sim& sim, const std::string& side) {
    const auto router = find_dev_no(sim, sim.interp.cur_device_name);
    if (!router) return;
    const std::int64_t inside = side == "inside" ? 1 : 0;
    const TableSet& t = sim.tables;
    for (const std::string* table : {&t.tbl_route_ip, &t.tbl_ospf_ip, &t.tbl_eigrp_ip})
        sim.db.exec("UPDATE " + db::quote_ident(*table) +
                        " SET nat_inside_int = ?, nat_outside_int = ? WHERE ref = ? AND int_name = ?",
                    {inside, 1 - inside, *router, sim.interp.cur_interface});
}

// The pair an overload line of a list translates: the list's first entry
// to the address of the named interface of the router ("UA" where missing).
std::pair<std::string, std::string> overload_pair(Sim& sim, std::int64_t device, const std::string& list,
                                                  const std::string& interface_name) {
    std::string local = "UA", global = "UA";
    auto entry = sim.db.query("SELECT ip FROM access_list WHERE accesslist_num = ? AND ref_devce = ? ORDER BY rowid"
                              " LIMIT 1",
                              {core::round_half_even(core::leading_number(list)), device});
    if (entry.next()) local = entry.text(0);
    auto iface = sim.db.query("SELECT i.ip FROM " + db::quote_ident(sim.tables.tbl_route_ip) + " i JOIN " +
                                  db::quote_ident(sim.tables.tbl_rout_dev) +
                                  " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_name = ? ORDER BY i.rowid"
                                  " LIMIT 1",
                              {sim.interp.cur_device_name, interface_name});
    if (iface.next()) global = iface.text(0);
    return {local, global};
}

void insert_mapping(Sim& sim, const std::string& side, const std::string& local, const std::string& global,
                    std::int64_t device) {
    const std::string columns = side == "inside" ? "inside_local, inside_global" : "outside_local, outside_global";
    sim.db.exec("INSERT INTO " + db::quote_ident(sim.tables.tbl_nat_inout) + " (" + columns +
                    ", ref) VALUES (?, ?, ?)",
                {local, global, device});
}


}  // namespace

void ip_nat_cmd(Sim& sim) {
    const LineWords w(sim);
    const std::string& side = w.canon(2);
    if (sim.interp.cur_prompt != "(config)#") {
        if (side == "inside" || side == "outside") mark_interface(sim, side);
        return;
    }
    const auto device = nat_device_number(sim, sim.interp.cur_device_name);
    if (!device) return;
    if (side == "inside" || side == "outside") {
        if (w.canon(4) == "static") {
            insert_mapping(sim, side, w.typed(5), w.typed(6), *device);
        } else if (w.canon(4) == "list" && w.canon(9) == "overload") {
            // ip nat inside source list <n> interface <type> <number> overload
            const auto [local, global] = overload_pair(sim, *device, w.typed(5), w.canon(7) + w.typed(8));
            insert_mapping(sim, side, local, global, *device);
        }
    }
    set_nat_status(sim, *device, 1);
}

void ip_nat_pool_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto device = nat_device_number(sim, sim.interp.cur_device_name);
    if (!device) return;
    const bool binding = w.canon(6) == "pool";
    if (binding || w.canon(2) == "pool") {
        const std::string& name = binding ? w.typed(7) : w.typed(3);
        const bool exists = sim.db.scalar("SELECT 1 FROM nat_pool WHERE pool_name = ? AND dev_ref = ? LIMIT 1",
                                          {name, *device})
                                .has_value();
        if (binding) {
            const std::int64_t list = core::round_half_even(core::leading_number(w.typed(5)));
            if (exists)
                sim.db.exec("UPDATE nat_pool SET accesslist_num = ? WHERE pool_name = ? AND dev_ref = ?",
                            {list, name, *device});
            else
                sim.db.exec("INSERT INTO nat_pool (pool_name, accesslist_num, dev_ref) VALUES (?, ?, ?)",
                            {name, list, *device});
        } else if (exists) {
            sim.db.exec("UPDATE nat_pool SET beg_in_global = ?, end_in_global = ?, subnet_mask = ?"
                        " WHERE pool_name = ? AND dev_ref = ?",
                        {w.typed(4), w.typed(5), w.typed(7), name, *device});
        } else {
            sim.db.exec("INSERT INTO nat_pool (pool_name, beg_in_global, end_in_global, subnet_mask, dev_ref)"
                        " VALUES (?, ?, ?, ?, ?)",
                        {name, w.typed(4), w.typed(5), w.typed(7), *device});
        }
    }
    set_nat_status(sim, *device, 1);
}

void no_ip_nat_static_cmd(Sim& sim) {
    if (sim.interp.cur_prompt != "(config)#") return;
    const LineWords w(sim);
    const auto device = nat_device_number(sim, sim.interp.cur_device_name);
    if (!device) return;
    const std::string& side = w.canon(3);
    if (side == "inside" || side == "outside") {
        const std::string column = side == "inside" ? "inside_local" : "outside_local";
        if (w.canon(5) == "static")
            sim.db.exec("DELETE FROM " + db::quote_ident(sim.tables.tbl_nat_inout) + " WHERE " + column +
                            " = ? AND ref = ?",
                        {w.typed(6), *device});
    }
    set_nat_status(sim, *device, 0);
}

void no_ip_nat_pool_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto device = nat_device_number(sim, sim.interp.cur_device_name);
    if (!device) return;
    const std::string& name = w.canon(7) == "pool" ? w.typed(8) : w.typed(4);
    sim.db.exec("DELETE FROM nat_pool WHERE pool_name = ? AND dev_ref = ?", {name, *device});
    set_nat_status(sim, *device, 0);
}

}  // namespace tw::sim
