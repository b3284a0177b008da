// show access-list and show ip nat translations of a router.
#include "sim/app/sim.h"
#include "sim/security/handlers.h"
#include "sim/show/builders.h"
#include "sim/show/lab_reads.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

namespace {

constexpr const char* kAny = "0.0.0.0";
constexpr const char* kAnyWildcard = "255.255.255.255";

bool is_any(const std::string& address, const std::string& wildcard) {
    return address == kAny && wildcard == kAnyWildcard;
}

// The permit flag is tested first, so it wins if both are set, and an entry with neither flag also
// reads as permit.
std::string action(const db::Stmt& st, int permit_column, int deny_column) {
    if (db::truthy(st.value(permit_column))) return "permit";
    return db::truthy(st.value(deny_column)) ? "deny" : "permit";
}

// Columns of an extended entry, in table order from acl_pmt on.
struct ExtendedEntry {
    std::string action, protocol, saddr, swcmask, daddr, dwcmask, doptr;
    long dport = 0;
};

// first is the column of the permit flag, and the other columns are counted from it. With first =
// 1 the flags are columns 1 and 2, the protocol 3, the source pair 4 and 5, the destination pair 8
// and 9, and the operator and port 10 and 11. A column added to the table before these would shift
// them all.
ExtendedEntry read_extended(const db::Stmt& st, int first) {
    return {action(st, first, first + 1), st.text(first + 2), st.text(first + 3), st.text(first + 4),
            st.text(first + 7), st.text(first + 8), st.text(first + 9), static_cast<long>(st.integer(first + 10))};
}

std::string extended_line(const ExtendedEntry& e) {
    const bool source_any = is_any(e.saddr, e.swcmask), dest_any = is_any(e.daddr, e.dwcmask);
    std::string part;
    if (source_any && dest_any) part = "any any";
    else if (source_any && e.dwcmask == "0.0.0.0") part = "any host " + e.daddr;
    else if (source_any) part = "any " + e.daddr + " " + e.dwcmask;
    else if (dest_any && e.swcmask == "0.0.0.0") part = "host " + e.saddr + " any";
    else if (dest_any) part = e.saddr + " " + e.swcmask + " any";
    else part = e.saddr + " " + e.swcmask + " " + e.daddr + " " + e.dwcmask;
    // An operator of "UA" means the entry names no port, so dport is left out as well.
    if (e.doptr != "UA") part += " " + e.doptr + " " + std::to_string(e.dport);
    return e.action + " " + e.protocol + " " + part;
}

}  // namespace

// Prints standard, then numbered extended, then named entries, each table in row order. Every row
// gets its own heading, so a list of three entries shows its heading three times. A device without
// a number writes nothing.
void show_access_list(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    const auto number = routing_device_number(sim, sim.interp.cur_device_name);
    if (!number) return;
    const std::vector<db::Value> device = {static_cast<std::int64_t>(*number)};

    // The columns are read by position: 0 is the list number, 1 the address, 2 the wildcard and 3
    // the deny flag. SELECT * ties these to the table's column order.
    auto standard = sim.db.query("SELECT * FROM access_list WHERE ref_devce = ? ORDER BY rowid", device);
    while (standard.next()) {
        const std::string verb = db::truthy(standard.value(3)) ? "deny" : "permit";
        const std::string ip = standard.text(1), wildcard = standard.text(2);
        out.write_line("Standard IP access-list " + std::to_string(standard.integer(0)) + "(compiled)");
        out.write_line(is_any(ip, wildcard) ? verb + " any" : verb + " " + ip + "  wildcard bits " + wildcard);
        out.write_line("");
    }
    auto extended = sim.db.query("SELECT * FROM Ext_Aclist WHERE ref_device = ? ORDER BY rowid", device);
    while (extended.next()) {
        out.write_line("Extended IP access-list " + std::to_string(extended.integer(0)));
        out.write_line(extended_line(read_extended(extended, 1)));
    }
    auto named = sim.db.query("SELECT * FROM Namd_Aclist_Det WHERE ref_dev = ? ORDER BY rowid", device);
    // Named entries take the same shapes as numbered extended ones and print
    // the same way, each under the name of its list.
    while (named.next()) {
        // The name is looked up by column name, while the entry itself starts at column 0, one
        // column earlier than in Ext_Aclist.
        out.write_line("Extended IP access list " + named.text(named.column_index("acl_name")));
        out.write_line(extended_line(read_extended(named, 0)));
    }
}

void show_ip_nat_translations(ShowRun& run) {
    Sim& sim = run.sim;
    std::string block = "Pro    Inside global     Inside local      Outside local     Outside global";
    // Each row starts with its line break, so the block does not end in one and goes out through a
    // single write_line. With no translations the heading is still printed.
    const auto add_row = [&block](const std::string& protocol, const std::string& inside_global,
                                  const std::string& inside_local, const std::string& outside_local,
                                  const std::string& outside_global) {
        const auto dash_if_unset = [](const std::string& v) { return v == "UA" ? std::string("---") : v; };
        block += std::string(kCrLf) + cell(protocol, 7) + cell(dash_if_unset(inside_global), 18) +
                 cell(dash_if_unset(inside_local), 18) + cell(dash_if_unset(outside_local), 18) +
                 dash_if_unset(outside_global);
    };
    // Each conversation above the translation it went by; a translation that
    // hosts share by overload is told only by its conversations.
    for (const auto& t : nat_translations(sim, sim.interp.cur_device_name)) {
        for (const auto& c : t.conversations)
            add_row(c.protocol, c.inside_global, c.inside_local, c.outside_local, c.outside_global);
        // A static mapping with one ping recorded prints an icmp row and then its own row with
        // "---" as protocol; an overload translation with the same ping prints just the icmp row.
        if (!t.overload) add_row("---", t.inside_global, t.inside_local, t.outside_local, t.outside_global);
    }
    sim.show_scratch.write_line(block);
}

}  // namespace tw::sim::show
