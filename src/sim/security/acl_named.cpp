// Named extended lists: creating a list (which enters the named-list mode),
// the permit and deny lines typed in that mode, and applying a name to an
// interface. Entries belong to the router, not to a list name, and applying
// a name writes it into every named list of the router.
#include "sim/app/sim.h"
#include "sim/routing/static_routes.h"
#include "sim/security/acl_entries.h"
#include "sim/security/handlers.h"
#include "sim/security/line_words.h"

namespace tw::sim {

void named_acl_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto router = find_dev_no(sim, sim.interp.cur_device_name);
    if (!router) return;
    if (w.canon(1) == "access-list" && w.canon(2) == "extended") {
        sim.db.exec("INSERT INTO Namd_Aclist (acl_name, ref_dev) VALUES (?, ?)", {w.typed(3), *router});
        return;
    }
    if (w.canon(1) != "access-group") return;
    const char* column = w.canon(3) == "in" ? "in_acl_name" : w.canon(3) == "out" ? "out_acl_name" : nullptr;
    if (!column) return;
    sim.db.exec(std::string("UPDATE Namd_Aclist SET ") + column + " = ?, intname = ? WHERE ref_dev = ?",
                {w.typed(2), sim.interp.cur_interface, *router});
}

void named_acl_entry_cmd(Sim& sim) {
    const LineWords w(sim);
    const auto router = find_dev_no(sim, sim.interp.cur_device_name);
    if (!router) return;
    const auto e = read_extended_entry(sim, w, 0);
    if (!e) return;
    sim.db.exec("INSERT INTO Namd_Aclist_Det (acl_pmt, acl_deny, prot_type, saddr, swcmask, daddr, dwcmask, doptr,"
                " dportno, ref_dev) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {yes_no(e->permit), yes_no(!e->permit), e->protocol, e->source.address,
                 e->source.wildcard, e->destination.address, e->destination.wildcard, e->port_operator, e->port,
                 *router});
}

}  // namespace tw::sim
