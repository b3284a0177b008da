// The access-list verdicts the path search asks at an interface: the
// numbered standard and extended lists and the named list applied to that
// interface in the direction asked. Each reads the tables afresh, so a list
// edited between two pings takes effect at the second. The packet's source
// is path_src_ip; the command whose traffic is tested is the line's first
// word (ping, traceroute, telnet).
#include <map>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/security/acl_match.h"
#include "sim/security/handlers.h"
#include "sim/security/standard_list.h"
#include "sim/security/telnet_ports.h"

namespace tw::sim {

namespace {

// The lists applied to an interface in one direction, with the router that
// owns the interface: a list number or name names a list of that router
// only.
struct AppliedList {
    std::int64_t router = 0;
    std::int64_t number = -1;
    std::string name = "UA";
};

std::optional<AppliedList> applied_at(Sim& sim, const std::string& interface_ip, AclDirection direction) {
    const bool in = direction == AclDirection::inbound;
    auto st = sim.db.query(std::string("SELECT i.ref, i.") + (in ? "in_acl_num" : "out_acl_num") + ", g." +
                               (in ? "in_acl_name" : "out_acl_name") + " FROM " +
                               db::quote_ident(sim.tables.tbl_route_ip) +
                               " i LEFT JOIN Namd_Aclist_Group g ON g.ref_dev = i.ref AND g.intname = i.int_name"
                               " WHERE i.ip = ? ORDER BY i.rowid LIMIT 1",
                           {interface_ip});
    if (!st.next()) return std::nullopt;
    return AppliedList{st.integer(0), st.is_null(1) ? -1 : st.integer(1), st.is_null(2) ? "UA" : st.text(2)};
}

// Whether an entry's protocol covers the command being run. A protocol
// that the lookup table does not name at all covers nothing, except ip,
// which then covers every command.
bool protocol_covers(Sim& sim, const std::string& protocol) {
    const std::string& command = sim.interp.cmd_words[0];
    if (sim.db.scalar("SELECT 1 FROM Protocol_match WHERE trans_prot = ? AND test_cmd = ? LIMIT 1", {protocol, command}))
        return true;
    return core::same_ignoring_case(protocol, "ip") &&
           !sim.db.scalar("SELECT 1 FROM Protocol_match WHERE trans_prot = 'ip' LIMIT 1");
}

// An applied list without entries lets everything pass; one with entries
// denies what none of them matched.
bool std_acl_permits(Sim& sim, const std::optional<AppliedList>& applied) {
    if (!applied || applied->number < 1 || applied->number > 99) return true;
    return standard_list_answer(sim, applied->router, applied->number, sim.reach.path_src_ip) != ListAnswer::deny;
}

// Whether an entry's destination port condition (operator and port) holds
// for the command: telnet connects to port 23, and its replies go back to
// the client's own port, the first one above the well-known ports; the other
// commands send no port the entries could name, so their conditions are not
// judged.
bool port_condition_holds(Sim& sim, const std::string& op, std::int64_t port) {
    if (!core::same_ignoring_case(sim.interp.cmd_words[0], "telnet")) return true;
    const std::int64_t to = sim.reach.judging_reply ? kTelnetClientPort : kTelnetPort;
    if (core::same_ignoring_case(op, "eq")) return to == port;
    if (core::same_ignoring_case(op, "neq")) return to != port;
    if (core::same_ignoring_case(op, "gt")) return to > port;
    if (core::same_ignoring_case(op, "lt")) return to < port;
    return true;
}

// The first entry whose protocol covers the command and whose source,
// destination and destination port match decides: a permit lets the
// command through, a deny stops it. An entry for another protocol is
// passed over, so "permit tcp ..." followed by "permit icmp ..." lets a ping
// through. `st` yields acl_pmt, prot_type, saddr, swcmask, daddr, dwcmask,
// doptr, dportno.
bool walk_extended(Sim& sim, db::Stmt& st, const std::string& target) {
    bool any_entry = false;
    std::map<std::string, bool> covers;  // asked once per protocol word of the list
    while (st.next()) {
        any_entry = true;
        if (!wildcard_match_pair(sim.reach.path_src_ip, target, st.text(2), st.text(4), st.text(3), st.text(5)))
            continue;
        if (!port_condition_holds(sim, st.text(6), st.integer(7))) continue;
        const std::string protocol = st.text(1);
        auto it = covers.find(protocol);
        if (it == covers.end()) it = covers.emplace(protocol, protocol_covers(sim, protocol)).first;
        if (it->second) return db::truthy(st.value(0));
    }
    return !any_entry;
}

bool ext_acl_permits(Sim& sim, const std::optional<AppliedList>& applied, const std::string& target) {
    if (!applied || applied->number < 100 || applied->number > 199) return true;
    auto st = sim.db.query("SELECT acl_pmt, prot_type, saddr, swcmask, daddr, dwcmask, doptr, dportno FROM Ext_Aclist"
                           " WHERE acl_num = ? AND ref_device = ? ORDER BY rowid",
                           {applied->number, applied->router});
    return walk_extended(sim, st, target);
}

// A named list filters with its own entries, and only where it is applied;
// a name that no entry was typed under lets everything pass.
bool named_acl_permits(Sim& sim, const std::optional<AppliedList>& applied, const std::string& target) {
    if (!applied || applied->name == "UA") return true;
    auto st = sim.db.query("SELECT acl_pmt, prot_type, saddr, swcmask, daddr, dwcmask, doptr, dportno FROM Namd_Aclist_Det"
                           " WHERE ref_dev = ? AND acl_name = ? ORDER BY rowid",
                           {applied->router, applied->name});
    return walk_extended(sim, st, target);
}

}  // namespace

bool acl_permits(Sim& sim, const std::string& interface_ip, const std::string& target, AclDirection direction) {
    const auto applied = applied_at(sim, interface_ip, direction);
    return std_acl_permits(sim, applied) && ext_acl_permits(sim, applied, target) &&
           named_acl_permits(sim, applied, target);
}

}  // namespace tw::sim
