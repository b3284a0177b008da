// The numbered access-list commands: entries of standard (1-99) and
// extended (100-199) lists, removing a list, and applying a list to the
// current interface in one direction or taking it off.
#include "sim/app/sim.h"
#include "sim/core/console_text.h"
#include "sim/routing/static_routes.h"
#include "sim/security/acl_entries.h"
#include "sim/security/handlers.h"
#include "sim/security/line_words.h"

namespace tw::sim {

namespace {

// Gives nullopt when the current device has no row in the routing device table; every command
// below then ends without writing or printing anything.
std::optional<std::int64_t> current_router(Sim& sim) { return find_dev_no(sim, sim.interp.cur_device_name); }

// The current interface as ip access-group sees it: the router, the column
// of the direction named by the word at `at`, and the list applied there.
struct AccessGroup {
    std::int64_t router = 0;
    // Points at one of two string literals, so it needs no owner and can be joined into the SQL
    // text, where a column name cannot be a bound parameter.
    const char* column = nullptr;
    // -1 stands for no list, whether the cell holds NULL or the -1 that removing a list writes.
    std::int64_t applied = -1;
};

// `at` differs between the callers because of the leading "no": in "ip access-group 10 in" the
// direction is word 3, in the "no" form word 4. The result is nullopt when the router or its
// interface row is missing.
std::optional<AccessGroup> access_group(Sim& sim, const LineWords& w, std::size_t at) {
    const auto router = current_router(sim);
    if (!router) return std::nullopt;
    // Any word other than "in" selects the outbound column.
    const char* column = w.canon(at) == "in" ? "in_acl_num" : "out_acl_num";
    auto st = sim.db.query(std::string("SELECT ") + column + " FROM " + db::quote_ident(sim.tables.tbl_route_ip) +
                               " WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                           {*router, sim.interp.cur_interface});
    if (!st.next()) return std::nullopt;
    return AccessGroup{*router, column, st.is_null(0) ? -1 : st.integer(0)};
}

// The three interface tables carry the applied lists alike.
void set_applied_list(Sim& sim, const AccessGroup& g, std::int64_t list) {
    const TableSet& t = sim.tables;
    for (const std::string* table : {&t.tbl_route_ip, &t.tbl_ospf_ip, &t.tbl_eigrp_ip})
        sim.db.exec("UPDATE " + db::quote_ident(*table) + " SET " + g.column + " = ? WHERE ref = ? AND int_name = ?",
                    {list, g.router, sim.interp.cur_interface});
}

}  // namespace

void access_list_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto router = current_router(sim);
    if (!router) return;
    const AddressPart a = read_standard_address(w, 3);
    // Each call appends a row, even for an entry typed before. Permit has no column here: it is
    // the entry whose deny value is no.
    sim.db.exec("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce) VALUES (?, ?, ?, ?, ?)",
                {w.number(1), a.address, a.wildcard, yes_no(w.canon(2) == "deny"), *router});
}

void ext_access_list_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto router = current_router(sim);
    if (!router) return;
    const auto e = read_extended_entry(sim, w, 2);
    // An entry that could not be read stores nothing.
    if (!e) return;
    sim.db.exec("INSERT INTO Ext_Aclist (acl_num, acl_pmt, acl_deny, prot_type, saddr, swcmask, daddr, dwcmask, doptr,"
                " dportno, ref_device) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {w.number(1), yes_no(e->permit), yes_no(!e->permit), e->protocol, e->source.address,
                 e->source.wildcard, e->destination.address, e->destination.wildcard, e->port_operator, e->port,
                 *router});
}

void no_access_list_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto router = current_router(sim);
    if (!router) return;
    const std::int64_t n = w.number(2);
    // The number alone picks the table: 10 clears the standard entries, 110 the extended ones, and
    // 200 deletes nothing. Interfaces that have the list applied keep its number.
    if (n >= 1 && n <= 99)
        sim.db.exec("DELETE FROM access_list WHERE accesslist_num = ? AND ref_devce = ?", {n, *router});
    else if (n >= 100 && n <= 199)
        sim.db.exec("DELETE FROM Ext_Aclist WHERE acl_num = ? AND ref_device = ?", {n, *router});
}

void ip_access_group_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto group = access_group(sim, w, 3);
    if (!group) return;
    // Refuses even the same number typed again, but only within one direction: a list applied
    // inbound does not block one outbound.
    if (group->applied != -1) {
        sim.interp.cmd_output = std::string("Another access list is applied on this interface") + core::kCrLf +
                                "Please remove that list";
        return;
    }
    set_applied_list(sim, *group, w.number(2));
}

void no_ip_access_group_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto group = access_group(sim, w, 4);
    const std::int64_t n = w.number(3);
    // The number must match the one applied in that direction: with list 10 inbound, naming 20
    // changes nothing.
    if (group && n != 0 && group->applied == n) set_applied_list(sim, *group, -1);
}

}  // namespace tw::sim
