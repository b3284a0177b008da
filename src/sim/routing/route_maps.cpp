// route-map NAME permit|deny SEQ, its match and set clauses, and show
// route-map. Route maps are stored and shown; nothing applies them. Each
// sequence of a map is one clause with its own match and set values: a
// route-map line enters its clause (making it, or changing its permit or
// deny), and the match and set lines after it change that clause alone.
#include <optional>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/routing/bgp_neighbors.h"
#include "sim/routing/handlers.h"

namespace tw::sim {

namespace {

std::string word(const std::vector<std::string>& w, std::size_t n) { return n < w.size() ? w[n] : std::string(); }

struct Clause {
    const char* words[3];  // typed words 0 to 2; "" ends the form
    const char* column;
    std::size_t value_word;
    bool number;
};

// Tried in this order; the first form whose words match is applied.
const Clause kClauses[] = {
    {{"match", "ip", "address"}, "acclist_num", 3, true},
    {{"match", "metric", ""}, "metric", 2, true},
    {{"match", "ip", "next-hop"}, "nexthop_ipadd", 3, false},
    {{"match", "interface", ""}, "int_name", 2, false},
    {{"set", "interface", ""}, "intname_set", 2, false},
    {{"set", "ip", "next-hop"}, "nexthop_ipaddset", 3, false},
    {{"set", "metric", ""}, "metric_set", 2, false},
    {{"set", "weight", ""}, "weight_set", 2, false},
    {{"set", "local-preference", ""}, "localpref_set", 2, false},
};

bool fits(const Clause& c, const std::vector<std::string>& w) {
    for (std::size_t i = 0; i < 3 && *c.words[i]; ++i)
        if (word(w, i) != c.words[i]) return false;
    return true;
}

}  // namespace

void route_map_cmd(Sim& sim) {
    const auto w = core::split(sim.interp.cmd_line, ' ');
    if (w.size() < 2 || w[0] != "route-map") return;
    const auto seq = core::read_whole(word(w, 3), 0, 65535);
    if (!seq) {
        sim.interp.cmd_found = false;
        return;
    }
    const std::int64_t own = get_bgp_dev_no(sim, sim.interp.cur_device_name);
    const std::int64_t permit = word(w, 2) == "permit" ? -1 : 0;
    sim.interp.cur_route_map_seq = *seq;
    auto known = sim.db.scalar("SELECT rowid FROM rout_map_tbl WHERE routmap_name = ? AND seq_num = ? AND ref = ?"
                               " ORDER BY rowid LIMIT 1",
                               {w[1], sim.interp.cur_route_map_seq, own});
    if (known)
        sim.db.exec("UPDATE rout_map_tbl SET permit = ? WHERE rowid = ?", {permit, *known});
    else
        sim.db.exec("INSERT INTO rout_map_tbl (routmap_name, seq_num, permit, ref) VALUES (?, ?, ?, ?)",
                    {w[1], sim.interp.cur_route_map_seq, permit, own});
}

void route_map_clause_cmd(Sim& sim) {
    const auto w = core::split(sim.interp.cmd_line, ' ');
    if (w.size() < 2) return;
    for (const Clause& c : kClauses) {
        if (!fits(c, w)) continue;
        db::Value value = word(w, c.value_word);
        if (c.number) {
            const auto n = core::read_whole(word(w, c.value_word), 0, 4294967295LL);
            if (!n) {
                sim.interp.cmd_found = false;
                return;
            }
            value = static_cast<std::int64_t>(*n);
        }
        sim.db.exec(std::string("UPDATE rout_map_tbl SET ") + c.column +
                        " = ? WHERE routmap_name = ? AND seq_num = ? AND ref = ?",
                    {value, sim.interp.cur_route_map, sim.interp.cur_route_map_seq,
                     get_bgp_dev_no(sim, sim.interp.cur_device_name)});
        return;
    }
}

void show_route_map(Sim& sim) {
    // Every clause of every map of the router; a map's clauses stand
    // together, in sequence order, and the maps in the order they were made.
    auto st = sim.db.query("SELECT routmap_name, nexthop_ipadd, int_name, acclist_num, metric, intname_set,"
                           " nexthop_ipaddset, metric_set, weight_set, localpref_set, permit, seq_num"
                           " FROM rout_map_tbl AS r WHERE ref = ?1"
                           " ORDER BY (SELECT MIN(rowid) FROM rout_map_tbl WHERE ref = ?1"
                           " AND routmap_name = r.routmap_name), seq_num, rowid",
                           {get_bgp_dev_no(sim, sim.interp.cur_device_name)});
    auto& out = sim.show_scratch;
    while (st.next()) {
        out.write_line("route-map " + st.text(0) + ", " + (st.integer(10) != 0 ? "permit" : "deny") +
                       ", sequence " + st.text(11));
        out.write_line("  Match clauses:");
        out.write_line("    ip address (access-lists): " + st.text(3));
        out.write_line("    Metric " + st.text(4));
        out.write_line("    ip next-hop " + st.text(1));
        out.write_line("    interface " + st.text(2));
        out.write_line("  Set clauses:");
        out.write_line("    interface " + st.text(5));
        out.write_line("    ip nexthop " + st.text(6));
        out.write_line("    Metric " + st.text(7));
        out.write_line("    weight " + st.text(8));
        out.write_line("    local preference " + st.text(9));
    }
}

}  // namespace tw::sim
