// Named extended lists: creating a list (which enters the named-list mode),
// the permit and deny lines typed in that mode, which belong to the list
// named last on the router, and applying a name to an interface in one
// direction or taking it off again.
#include "sim/app/sim.h"
#include "sim/routing/static_routes.h"
#include "sim/security/acl_entries.h"
#include "sim/security/handlers.h"
#include "sim/security/line_words.h"

namespace tw::sim {

namespace {

const char* direction_column(const std::string& word) {
    return word == "in" ? "in_acl_name" : word == "out" ? "out_acl_name" : nullptr;
}

}  // namespace

void named_acl_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto router = find_dev_no(sim, sim.interp.cur_device_name);
    if (!router) return;
    if (w.canon(1) == "access-list" && w.canon(2) == "extended") {
        sim.db.exec("INSERT INTO Namd_Aclist (acl_name, ref_dev) VALUES (?, ?)", {w.typed(3), *router});
        return;
    }
    if (w.canon(1) != "access-group") return;
    const char* column = direction_column(w.canon(3));
    if (!column) return;
    // An interface holds one named list per direction: a second name
    // replaces the first.
    const std::vector<db::Value> where = {*router, sim.interp.cur_interface};
    if (!sim.db.scalar("SELECT 1 FROM Namd_Aclist_Group WHERE ref_dev = ? AND intname = ? LIMIT 1", where))
        sim.db.exec("INSERT INTO Namd_Aclist_Group (ref_dev, intname) VALUES (?, ?)", where);
    sim.db.exec(std::string("UPDATE Namd_Aclist_Group SET ") + column + " = ? WHERE ref_dev = ? AND intname = ?",
                {w.typed(2), *router, sim.interp.cur_interface});
}

void no_named_access_group_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto router = find_dev_no(sim, sim.interp.cur_device_name);
    const char* column = direction_column(w.canon(4));
    if (!router || !column) return;
    sim.db.exec(std::string("UPDATE Namd_Aclist_Group SET ") + column +
                    " = 'UA' WHERE ref_dev = ? AND intname = ? AND " + column + " = ?",
                {*router, sim.interp.cur_interface, w.typed(3)});
}

void named_acl_entry_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto router = find_dev_no(sim, sim.interp.cur_device_name);
    if (!router) return;
    const auto e = read_extended_entry(sim, w, 0);
    if (!e) return;
    // The mode was entered by the router's latest ip access-list extended.
    auto list = sim.db.query("SELECT acl_name FROM Namd_Aclist WHERE ref_dev = ? ORDER BY rowid DESC LIMIT 1",
                             {*router});
    if (!list.next()) return;
    sim.db.exec("INSERT INTO Namd_Aclist_Det (acl_pmt, acl_deny, prot_type, saddr, swcmask, daddr, dwcmask, doptr,"
                " dportno, ref_dev, acl_name) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {yes_no(e->permit), yes_no(!e->permit), e->protocol, e->source.address, e->source.wildcard,
                 e->destination.address, e->destination.wildcard, e->port_operator, e->port, *router, list.text(0)});
}

}  // namespace tw::sim
