/*
 * Turns one router's access_list rows for a list number into a single answer, keeping a list that
 * matched nothing apart from one that has no rows.
 */
#include "sim/security/standard_list.h"

#include "sim/app/sim.h"
#include "sim/security/acl_match.h"

namespace tw::sim {

ListAnswer standard_list_answer(Sim& sim, std::int64_t router, std::int64_t list, const std::string& address) {
    auto st = sim.db.query("SELECT ip, wildcard_mask, deny FROM access_list WHERE accesslist_num = ? AND ref_devce = ?"
                           " ORDER BY rowid",
                           {list, router});
    bool any_entry = false;
    while (st.next()) {
        any_entry = true;
        if (wildcard_match(address, st.text(0), st.text(1)))
            return db::truthy(st.value(2)) ? ListAnswer::deny : ListAnswer::permit;
    }
    // nat_mapping_for accepts only permit, so a list without entries translates no host.
    return any_entry ? ListAnswer::deny : ListAnswer::no_entries;
}

}  // namespace tw::sim
