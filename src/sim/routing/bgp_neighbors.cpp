// neighbor ..., clear ip bgp and bgp default local-preference under router
// bgp. A neighbour is accepted only when it is the far end of a link of the
// router whose interface carries the AS of the last router bgp line. The
// handlers read the typed words at fixed places and compare keywords exactly,
// so an abbreviated keyword stores nothing.
#include "sim/routing/bgp_neighbors.h"

#include <optional>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/routing/handlers.h"

namespace tw::sim {

namespace {

using Words = std::vector<std::string>;

Words typed_words(Sim& sim) { return core::split(sim.interp.cmd_line, ' '); }

std::string word(const Words& w, std::size_t n) { return n < w.size() ? w[n] : std::string(); }

std::string bgp_ip(Sim& sim) { return db::quote_ident(sim.tables.tbl_bgp_ip); }

bool any_row(Sim& sim, const std::string& sql, const std::vector<db::Value>& params) {
    auto n = sim.db.scalar("SELECT count(*) FROM " + sql, params);
    return n && std::get<std::int64_t>(*n) > 0;
}

// The neighbour device of an address: the far end of one of the router's
// own interfaces, when that interface carries the AS of the BGP process
// being configured; empty otherwise.
std::string get_bgp_neighbor_device(Sim& sim, const std::string& address, std::int64_t dev_no) {
    auto st = sim.db.query("SELECT as_number, next_hop_devname FROM " + bgp_ip(sim) +
                               " WHERE next_hopip = ? AND ref = ? ORDER BY rowid LIMIT 1",
                           {address, dev_no});
    if (!st.next() || st.integer(0) != sim.interp.cur_bgp_as) return {};
    return st.text(1);
}

bool is_peer_group(Sim& sim, const std::string& group, std::int64_t own) {
    return any_row(sim, "bgp_negtbl WHERE peer_grpname = ? AND ref = ?", {group, own});
}

bool has_neighbor_row(Sim& sim, const std::string& address, std::int64_t own) {
    return any_row(sim, "bgp_negtbl WHERE neg_ip = ? AND ref = ?", {address, own});
}

bool is_address(const std::string& w) { return w.find('.') != std::string::npos; }

bool is_neighbor(const std::string& device) { return !device.empty() && device != "UA"; }

// A number typed where the handler stores one; a word that is not a whole
// number in range refuses the line before anything changes.
std::optional<long long> typed_number(Sim& sim, const std::string& w, long long hi) {
    auto v = core::read_whole(w, 0, hi);
    if (!v) sim.interp.cmd_found = false;
    return v;
}

}  // namespace

std::int64_t get_bgp_dev_no(Sim& sim, const std::string& device) {
    auto st = sim.db.query("SELECT dev_no FROM " + db::quote_ident(sim.tables.tbl_bgp_dev) +
                               " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                           {device});
    return st.next() ? st.integer(0) : 0;
}

void neighbor_cmd(Sim& sim) {
    const Words w = typed_words(sim);
    if (w.size() < 2) return;
    const std::int64_t own = get_bgp_dev_no(sim, sim.interp.cur_device_name);
    if (!is_address(w[1])) {
        sim.db.exec("INSERT INTO bgp_negtbl (peer_grpname, ref) VALUES (?, ?)", {w[1], own});
        return;
    }
    const std::string keyword = word(w, 2), value = word(w, 3);
    std::optional<long long> number;
    if (keyword == "remote-as" || keyword == "weight") {
        number = typed_number(sim, value, 65535);
        if (!number) return;
    }
    const std::string neighbor = get_bgp_neighbor_device(sim, w[1], own);
    if (!is_neighbor(neighbor)) {
        sim.interp.cmd_output = "Neighbor ip doesn't match or check the AS number of this router";
        return;
    }
    if (keyword == "password") {
        sim.db.exec("INSERT INTO bgp_negtbl (neg_ip, neg_pass, ref) VALUES (?, ?, ?)", {w[1], value, own});
    } else if (keyword == "remote-as") {
        // Taken whatever the far router runs now: the session comes up once
        // it runs this AS and names this router back. Typed again, the
        // neighbour keeps one row.
        const std::int64_t as = *number;
        if (has_neighbor_row(sim, w[1], own))
            sim.db.exec("UPDATE bgp_negtbl SET neg_asnum = ?, neg_conn = -1 WHERE ref = ? AND neg_ip = ?", {as, own, w[1]});
        else
            sim.db.exec("INSERT INTO bgp_negtbl (neg_ip, neg_asnum, ref, neg_conn) VALUES (?, ?, ?, -1)", {w[1], as, own});
    } else if (keyword == "peer-group") {
        // A group holds one member address: a later member replaces it.
        if (is_peer_group(sim, value, own))
            sim.db.exec("UPDATE bgp_negtbl SET neg_ip = ? WHERE ref = ? AND peer_grpname = ?", {w[1], own, value});
        else
            sim.interp.cmd_output = "Peer group name doesn't exist,first configure the peer";
    } else if (keyword == "weight") {
        const std::int64_t v = *number;
        if (has_neighbor_row(sim, w[1], own))
            sim.db.exec("UPDATE bgp_negtbl SET weight = ? WHERE ref = ? AND neg_ip = ?", {v, own, w[1]});
        else
            sim.db.exec("INSERT INTO bgp_negtbl (neg_ip, weight, ref) VALUES (?, ?, ?)", {w[1], v, own});
    }
}

void neighbor_shutdown_cmd(Sim& sim) {
    const Words w = typed_words(sim);
    if (w.size() < 2) return;
    const std::int64_t own = get_bgp_dev_no(sim, sim.interp.cur_device_name);
    if (!is_address(w[1])) {
        if (is_peer_group(sim, w[1], own))
            sim.db.exec("UPDATE bgp_negtbl SET shutdown = 1 WHERE peer_grpname = ? AND ref = ?", {w[1], own});
        else
            sim.interp.cmd_output = "Peer group name doesn't exist";
        return;
    }
    if (!is_neighbor(get_bgp_neighbor_device(sim, w[1], own))) {
        sim.interp.cmd_output = "Neighbor ip doesn' match";
        return;
    }
    sim.db.exec("UPDATE bgp_negtbl SET shutdown = 1 WHERE ref = ? AND neg_ip = ?", {own, w[1]});
}

void clear_ip_bgp_cmd(Sim& sim) {
    const Words w = typed_words(sim);
    if (w.size() < 2) return;
    const std::int64_t own = get_bgp_dev_no(sim, sim.interp.cur_device_name);
    long long as = 0;
    {
        auto st = sim.db.query("SELECT as_number FROM " + bgp_ip(sim) + " WHERE nw_protocol = 'b' AND ref = ? ORDER BY rowid LIMIT 1",
                               {own});
        if (st.next()) as = st.integer(0);
    }
    if (as != sim.interp.cur_bgp_as) {
        sim.interp.cmd_output = "Check the autonomous system number of this device";
        return;
    }
    if (word(w, 3) == "*")
        sim.db.exec("DELETE FROM bgp_negtbl WHERE ref = ?", {own});
    else
        sim.db.exec("DELETE FROM bgp_negtbl WHERE ref = ? AND neg_ip = ?", {own, word(w, 3)});
}

void bgp_local_preference_cmd(Sim& sim) {
    const Words w = typed_words(sim);
    if (w.size() < 2) return;
    const auto preference = typed_number(sim, word(w, 3), 4294967295LL);
    if (!preference) return;
    sim.db.exec("UPDATE " + bgp_ip(sim) + " SET local_pref = ? WHERE ref = ? AND nw_protocol = 'b'",
                {static_cast<std::int64_t>(*preference), get_bgp_dev_no(sim, sim.interp.cur_device_name)});
}

}  // namespace tw::sim
