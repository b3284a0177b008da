// The NAT commands: marking interfaces inside or outside, static mappings,
// the interface overload mapping of a list, pools and their list binding,
// and the no forms that take each of them away again. Every ip nat line in
// global configuration switches NAT on for the router; a no ip nat line
// removes only what it names, and NAT goes off once no mapping or pool is
// left. After each, the router forgets the conversations of the hosts it no
// longer translates.
#include "sim/app/sim.h"
#include "sim/routing/static_routes.h"
#include "sim/security/handlers.h"
#include "sim/security/line_words.h"
#include "sim/security/nat_tables.h"

namespace tw::sim {

namespace {

void switch_on(Sim& sim, std::int64_t device) {
    sim.db.exec("UPDATE " + db::quote_ident(sim.tables.tbl_nat_dev) + " SET nat_status = 1 WHERE dev_no = ?",
                {device});
}

// Sets the current interface's two NAT flags, in the three interface
// tables alike, on the rows where `condition` holds.
void set_interface_flags(Sim& sim, std::int64_t inside, std::int64_t outside, const std::string& condition) {
    const auto router = find_dev_no(sim, sim.interp.cur_device_name);
    if (!router) return;
    const TableSet& t = sim.tables;
    for (const std::string* table : {&t.tbl_route_ip, &t.tbl_ospf_ip, &t.tbl_eigrp_ip})
        sim.db.exec("UPDATE " + db::quote_ident(*table) +
                        " SET nat_inside_int = ?, nat_outside_int = ? WHERE ref = ? AND int_name = ?" + condition,
                    {inside, outside, *router, sim.interp.cur_interface});
}

// Marking an interface inside clears outside, and the reverse.
void mark_interface(Sim& sim, const std::string& side) {
    const std::int64_t inside = side == "inside" ? 1 : 0;
    set_interface_flags(sim, inside, 1 - inside, "");
}

// no ip nat inside takes the mark off an inside interface only, and the
// same for outside.
void unmark_interface(Sim& sim, const std::string& side) {
    set_interface_flags(sim, 0, 0, side == "inside" ? " AND nat_inside_int = 1" : " AND nat_outside_int = 1");
}


// The pair an overload line of a list translates: the list's first entry
// to the address of the named interface of the router ("UA" where missing).
std::pair<std::string, std::string> overload_pair(Sim& sim, std::int64_t device, std::int64_t list,
                                                  const std::string& interface_name) {
    std::string local = "UA", global = "UA";
    auto entry = sim.db.query("SELECT ip FROM access_list WHERE accesslist_num = ? AND ref_devce = ? ORDER BY rowid"
                              " LIMIT 1",
                              {list, device});
    if (entry.next()) local = entry.text(0);
    auto iface = sim.db.query("SELECT i.ip FROM " + db::quote_ident(sim.tables.tbl_route_ip) + " i JOIN " +
                                  db::quote_ident(sim.tables.tbl_rout_dev) +
                                  " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_name = ? ORDER BY i.rowid"
                                  " LIMIT 1",
                              {sim.interp.cur_device_name, interface_name});
    if (iface.next()) global = iface.text(0);
    return {local, global};
}

// A static mapping (list -1), or the overload mapping of a list.
void insert_mapping(Sim& sim, const std::string& side, const std::string& local, const std::string& global,
                    std::int64_t device, std::int64_t list) {
    const std::string columns = side == "inside" ? "inside_local, inside_global" : "outside_local, outside_global";
    sim.db.exec("INSERT INTO " + db::quote_ident(sim.tables.tbl_nat_inout) + " (" + columns +
                    ", ref, accesslist_num) VALUES (?, ?, ?, ?)",
                {local, global, device, list});
}

// Rows of one side of the mappings: the other side's pair is unset.
std::string side_condition(const std::string& side) {
    return side == "inside" ? "outside_local = 'UA' AND outside_global = 'UA'"
                            : "inside_local = 'UA' AND inside_global = 'UA'";
}

// After a no ip nat line: NAT stays on while a mapping or a pool is left.
void switch_off_when_empty(Sim& sim, std::int64_t device) {
    sim.db.exec("UPDATE " + db::quote_ident(sim.tables.tbl_nat_dev) + " SET nat_status = 0 WHERE dev_no = ?" +
                    " AND NOT EXISTS (SELECT 1 FROM " + db::quote_ident(sim.tables.tbl_nat_inout) + " WHERE ref = ?)" +
                    " AND NOT EXISTS (SELECT 1 FROM nat_pool WHERE dev_ref = ?)",
                {device, device, device});
}

}  // namespace

void ip_nat_cmd(Sim& sim) {
    const LineWords w(sim);
    const std::string& side = w.canon(2);
    if (sim.interp.cur_prompt != "(config)#") {
        if (side == "inside" || side == "outside") mark_interface(sim, side);
        forget_untranslated_traffic(sim, sim.interp.cur_device_name);
        return;
    }
    const auto device = nat_device_number(sim, sim.interp.cur_device_name);
    if (!device) return;
    if (side == "inside" || side == "outside") {
        if (w.canon(4) == "static") {
            insert_mapping(sim, side, w.typed(5), w.typed(6), *device, -1);
        } else if (w.canon(4) == "list" && w.canon(9) == "overload") {
            // ip nat inside source list <n> interface <type> <number> overload
            const auto [local, global] = overload_pair(sim, *device, w.number(5), w.canon(7) + w.typed(8));
            insert_mapping(sim, side, local, global, *device, w.number(5));
        }
    }
    switch_on(sim, *device);
    forget_untranslated_traffic(sim, sim.interp.cur_device_name);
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
            // ip nat inside source list <n> pool <name> [overload]
            const std::int64_t list = w.number(5);
            const std::int64_t overload = w.canon(8) == "overload" ? 1 : 0;
            if (exists)
                sim.db.exec("UPDATE nat_pool SET accesslist_num = ?, overload = ? WHERE pool_name = ? AND dev_ref = ?",
                            {list, overload, name, *device});
            else
                sim.db.exec("INSERT INTO nat_pool (pool_name, accesslist_num, overload, dev_ref) VALUES (?, ?, ?, ?)",
                            {name, list, overload, *device});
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
    switch_on(sim, *device);
    forget_untranslated_traffic(sim, sim.interp.cur_device_name);
}

void no_ip_nat_static_cmd(Sim& sim) {
    const LineWords w(sim);
    const std::string& side = w.canon(3);
    if (side != "inside" && side != "outside") return;
    if (sim.interp.cur_prompt != "(config)#") {
        unmark_interface(sim, side);
        forget_untranslated_traffic(sim, sim.interp.cur_device_name);
        return;
    }
    const auto device = nat_device_number(sim, sim.interp.cur_device_name);
    if (!device) return;
    const std::string from = "DELETE FROM " + db::quote_ident(sim.tables.tbl_nat_inout) + " WHERE ref = ? AND ";
    if (w.canon(5) == "static")
        sim.db.exec(from + side + "_local = ? AND " + side + "_global = ? AND accesslist_num = -1",
                    {*device, w.typed(6), w.typed(7)});
    else if (w.canon(5) == "list" && w.canon(7) == "interface")
        // no ip nat inside source list <n> interface <type> <number>
        sim.db.exec(from + side_condition(side) + " AND accesslist_num = ?", {*device, w.number(6)});
    switch_off_when_empty(sim, *device);
    forget_untranslated_traffic(sim, sim.interp.cur_device_name);
}

// The pool's addresses and its list binding share one row: each no form
// clears its own half and drops the row once both are gone.
void no_ip_nat_pool_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto device = nat_device_number(sim, sim.interp.cur_device_name);
    if (!device) return;
    if (w.canon(7) == "pool") {
        // no ip nat inside source list <n> pool <name> [overload]
        const std::vector<db::Value> binding = {w.typed(8), *device, w.number(6)};
        sim.db.exec("DELETE FROM nat_pool WHERE pool_name = ? AND dev_ref = ? AND accesslist_num = ?"
                    " AND beg_in_global = 'UA'",
                    binding);
        sim.db.exec("UPDATE nat_pool SET accesslist_num = -1, overload = 0"
                    " WHERE pool_name = ? AND dev_ref = ? AND accesslist_num = ?",
                    binding);
    } else {
        // no ip nat pool <name> ...
        const std::vector<db::Value> pool = {w.typed(4), *device};
        sim.db.exec("DELETE FROM nat_pool WHERE pool_name = ? AND dev_ref = ? AND accesslist_num = -1", pool);
        sim.db.exec("UPDATE nat_pool SET beg_in_global = 'UA', end_in_global = 'UA', subnet_mask = 'UA'"
                    " WHERE pool_name = ? AND dev_ref = ?",
                    pool);
    }
    switch_off_when_empty(sim, *device);
    forget_untranslated_traffic(sim, sim.interp.cur_device_name);
}

}  // namespace tw::sim
