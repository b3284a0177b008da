// show ip bgp, show ip bgp neighbors and show ip bgp summary: the router's up
// BGP interfaces whose far end it holds a session with (bgp_sessions.h), and
// in show ip bgp also every network the routing table carries as a BGP route.
// The counters and timers are fixed texts.
#include <optional>
#include <vector>

#include "sim/app/sim.h"
#include "sim/routing/bgp_neighbors.h"
#include "sim/routing/bgp_sessions.h"
#include "sim/routing/handlers.h"
#include "sim/routing/routing_table.h"
#include "sim/core/network_address.h"

namespace tw::sim {

namespace {

std::string pad(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

struct BgpInterface {
    std::string ip, mask, next_hop;
    std::int64_t local_pref = 0;
};

// The current router's BGP interfaces that are up, in table order.
std::vector<BgpInterface> up_interfaces(Sim& sim) {
    const auto& t = sim.tables;
    auto st = sim.db.query("SELECT i.ip_add, i.mask_add, i.next_hopip, i.local_pref FROM " + db::quote_ident(t.tbl_bgp_ip) + " i JOIN " +
                               db::quote_ident(t.tbl_bgp_dev) +
                               " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.nw_protocol = 'b' AND i.int_status <> 0"
                               " ORDER BY i.rowid",
                           {sim.interp.cur_device_name});
    std::vector<BgpInterface> rows;
    while (st.next()) rows.push_back({st.text(0), st.text(1), st.text(2), st.integer(3)});
    return rows;
}

// The far-end address of the router's interface with that address; nullopt
// when the router has no such row.
std::optional<std::string> next_hop_of(Sim& sim, std::int64_t own, const std::string& ip) {
    auto st = sim.db.query("SELECT next_hopip FROM " + db::quote_ident(sim.tables.tbl_bgp_ip) +
                               " WHERE ref = ? AND ip_add = ? ORDER BY rowid LIMIT 1",
                           {own, ip});
    if (!st.next()) return std::nullopt;
    return st.text(0);
}

// The greatest BGP address of the router in text order (9.0.0.1 ranks
// above 10.0.0.1); "UA" when it has none.
std::string router_id(Sim& sim, std::int64_t own) {
    std::string id;
    auto st = sim.db.query("SELECT ip_add FROM " + db::quote_ident(sim.tables.tbl_bgp_ip) +
                               " WHERE ref = ? AND nw_protocol = 'b' AND ip_add <> 'UA' ORDER BY rowid",
                           {own});
    while (st.next())
        if (st.text(0) > id) id = st.text(0);
    return id.empty() ? "UA" : id;
}

// The own BGP value of the interface with that address; 0 when it has none.
std::int64_t local_pref_of(Sim& sim, std::int64_t own, const std::string& ip) {
    auto st = sim.db.query("SELECT coalesce(local_pref, 0) FROM " + db::quote_ident(sim.tables.tbl_bgp_ip) +
                               " WHERE ip_add = ? AND ref = ? ORDER BY rowid LIMIT 1",
                           {ip, own});
    return st.next() ? st.integer(0) : 0;
}

// The BGP sessions of the lab, for the shows that need no routing table:
// they read only the routing view.
struct BgpSessionsOfLab {
    explicit BgpSessionsOfLab(Sim& sim) {
        load_view(sim, route, sim.tables.tbl_rout_dev, sim.tables.tbl_route_ip);
        bgp.emplace(sim, route);
    }
    View route;
    std::optional<BgpSessions> bgp;
};

// The sessions of the up BGP interfaces, in table order. The neighbour list
// takes each interface's own far end; the summary looks the far end up by
// the interface's address.
std::vector<BgpPeer> sessions(Sim& sim, const BgpSessions& bgp, std::int64_t own, bool by_own_row) {
    std::vector<BgpPeer> out;
    for (const auto& i : up_interfaces(sim)) {
        std::string address = i.next_hop;
        if (by_own_row) {
            const auto hop = next_hop_of(sim, own, i.ip);
            if (!hop) continue;
            address = *hop;
        }
        if (auto peer = bgp.session(sim.interp.cur_device_name, address)) out.push_back(std::move(*peer));
    }
    return out;
}

std::string bgp_line(const std::string& network, const std::string& next_hop, std::int64_t local_pref,
                     std::int64_t weight, std::int64_t as) {
    return pad(network, 18) + pad(next_hop, 18) + "0       " + pad(std::to_string(local_pref), 12) +
           pad(std::to_string(weight), 8) + std::to_string(as);
}

}  // namespace

void show_ip_bgp(Sim& sim) {
    const std::int64_t own = get_bgp_dev_no(sim, sim.interp.cur_device_name);
    const OwnRoutingTable table(sim);
    const BgpSessions& bgp = table.tables().bgp();
    auto& out = sim.show_scratch;
    out.write_line("BGP table version is 5, local router ID is " + router_id(sim, own));
    out.write_line("Status codes: s suppressed, d damped, h history, * valid, > best, i - internal");
    out.write_line("Origin codes: i - IGP, e - EGP, ? - incomplete");
    out.write_line("Network           Next Hop          Metric  LocPrf      Weight  Path");
    for (const auto& i : up_interfaces(sim)) {
        const auto hop = next_hop_of(sim, own, i.ip);
        if (!hop) continue;
        if (const auto peer = bgp.session(sim.interp.cur_device_name, *hop))
            out.write_line(bgp_line(network_address(i.ip, i.mask), *hop, i.local_pref, peer->weight, peer->remote_as));
    }
    for (const RouteEntry& r : table.routes()) {
        if (r.code != "B") continue;
        if (const auto peer = bgp.session(sim.interp.cur_device_name, r.next_hop))
            out.write_line(bgp_line(r.network, r.next_hop, local_pref_of(sim, own, r.out_ip), peer->weight,
                                    peer->remote_as));
    }
}

void show_ip_bgp_neighbors(Sim& sim) {
    const std::int64_t own = get_bgp_dev_no(sim, sim.interp.cur_device_name);
    const BgpSessionsOfLab lab(sim);
    for (const BgpPeer& peer : sessions(sim, *lab.bgp, own, false)) {
        const std::string& address = peer.address;
        for (const std::string& line :
             {"BGP neighbor " + address + " using remote AS " + std::to_string(peer.remote_as),
              "router ID: " + address + " version: 4", std::string("state: Active time: 23:37:29"),
              std::string("Update src: loopback 0"), std::string("hold time: 0 sec keepalive time: 0 sec"),
              std::string("configured hold time/keepalive time: 180/60 sec"),
              std::string("advertisement interval: 5 sec"), std::string("[output omitted for brevity]")})
            sim.show_scratch.write_line(line);
    }
}

void show_ip_bgp_summary(Sim& sim) {
    const std::int64_t own = get_bgp_dev_no(sim, sim.interp.cur_device_name);
    const std::string id = router_id(sim, own);
    std::int64_t local_as = 0;
    {
        auto st = sim.db.query("SELECT as_number FROM " + db::quote_ident(sim.tables.tbl_bgp_ip) +
                                   " WHERE ref = ? AND ip_add = ? ORDER BY rowid LIMIT 1",
                               {own, id});
        if (st.next()) local_as = st.integer(0);
    }
    if (local_as == 0) return;
    auto& out = sim.show_scratch;
    out.write_line("BGP currently operating :");
    out.write_line("AS: " + std::to_string(local_as));
    out.write_line("Router ID: " + id);
    out.write_line("Neighbor           V  AS      MsgRcvd  MsgSent  Up/Down  State/PfxRcd");
    const BgpSessionsOfLab lab(sim);
    for (const BgpPeer& peer : sessions(sim, *lab.bgp, own, true))
        out.write_line(pad(peer.address, 19) + "4  " + pad(std::to_string(peer.remote_as), 8) +
                       "-        -        never    estab");
}

}  // namespace tw::sim
