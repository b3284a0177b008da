// show ip route: the legend, the gateway of last resort, the RIP part built
// here (connected networks and those of directly linked RIP neighbours, in
// classful groups) and the parts the routing subsystem builds for
// redistributed, EIGRP, OSPF and BGP networks.
#include "sim/app/sim.h"
#include "sim/routing/handlers.h"
#include "sim/routing/static_routes.h"
#include "sim/show/builders.h"
#include "sim/show/lab_reads.h"
#include "sim/show/text.h"

namespace tw::sim::show {

namespace {

struct Route {
    std::string network;
    std::string next_hop;  // "NA" for a connected network
    std::string interface;
    bool printed = false;
};

struct RipRow {
    std::string int_name, ip, mask, next_dev, next_ip;
    bool up = false;
};

std::vector<RipRow> rip_rows(Sim& sim, const std::string& device) {
    const auto& t = sim.tables;
    auto st = sim.db.query("SELECT i.int_name, i.ip, i.mask, i.next_hop_devname, i.next_hopip, i.int_status FROM " +
                               db::quote_ident(t.tbl_route_ip) + " i JOIN " + db::quote_ident(t.tbl_rout_dev) +
                               " d ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.nw_protocol = 'r' ORDER BY i.rowid",
                           {device});
    std::vector<RipRow> rows;
    while (st.next())
        rows.push_back({st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.integer(5) == 1});
    return rows;
}

// Whether the interface that holds the address is up; an address no
// interface holds counts as down.
bool is_int_up(Sim& sim, const std::string& address) {
    auto st = sim.db.query("SELECT int_status FROM " + db::quote_ident(sim.tables.tbl_route_ip) +
                               " WHERE ip = ? ORDER BY rowid LIMIT 1",
                           {address});
    return st.next() && st.integer(0) == 1;
}

std::string gateway_line(Sim& sim) {
    const std::string gateway = get_default_gateway(sim);
    if (!gateway_unset(gateway)) return " Gateway of last resort is " + gateway + " to network 0.0.0.0 ";
    std::string destination, next_hop;
    if (const auto device = routing_device_number(sim, sim.interp.cur_device_name)) {
        auto st = sim.db.query("SELECT dest_ipadd, nexthop_ipadd FROM staticroutedet WHERE refdev = ? ORDER BY rowid LIMIT 1",
                               {static_cast<std::int64_t>(*device)});
        if (st.next()) {
            destination = st.text(0);
            next_hop = st.text(1);
        }
    }
    if (!gateway_unset(destination)) return " Gateway of last resort is " + next_hop + " to network " + destination;
    return " Gateway of last resort is not set";
}

// The routes of the RIP part: connected networks first, then the networks
// of the RIP neighbours one hop away. Rows without a dotted address give no
// network and are left out.
std::vector<Route> rip_routes(Sim& sim) {
    const std::string& me = sim.interp.cur_device_name;
    const auto own = rip_rows(sim, me);
    std::vector<Route> routes;
    for (const auto& r : own)
        if (r.up)
            if (const auto network = dotted_network(r.ip, r.mask)) routes.push_back({*network, "NA", r.int_name});
    for (const auto& r : own) {
        if (!is_int_up(sim, r.next_ip)) continue;
        for (const auto& n : rip_rows(sim, r.next_dev)) {
            if (!n.up || equals_ignoring_case(n.next_dev, me)) continue;
            if (const auto network = dotted_network(n.ip, n.mask)) routes.push_back({*network, r.next_ip, r.int_name});
        }
    }
    return routes;
}

struct ClassfulGroup {
    std::size_t parts = 0;   // how many leading parts form the group key
    std::string ending;
    bool class_a = false;
};

std::optional<ClassfulGroup> classful_group(const std::string& network) {
    const int first = std::atoi(network.c_str());
    if (first > 0 && first < 128) return ClassfulGroup{1, ".0.0.0 is subnetted, ", true};
    if (first > 127 && first < 192) return ClassfulGroup{2, ".0.0 is subnetted, ", false};
    if (first > 191 && first < 224) return ClassfulGroup{3, ".0 is subnetted, ", false};
    return std::nullopt;
}

std::string group_key(const std::string& network, std::size_t parts) {
    const auto p = split(network, '.');
    std::string key;
    for (std::size_t i = 0; i < parts && i < p.size(); ++i) key += (i ? "." : "") + p[i];
    return key;
}

std::string route_line(const Route& r, bool class_a, bool repeat) {
    if (r.next_hop == "NA") {
        if (repeat) return (class_a ? "C          is directly connected, " : "C      is directly connected, ") + r.interface;
        return (class_a ? "C        " : "C    ") + r.network + " is directly connected, " + r.interface;
    }
    const std::string tail = "[110/324] via " + r.next_hop + ", 00:00:08, " + r.interface;
    if (repeat) return "R" + blanks(35) + tail;
    return "R         " + r.network + "       " + tail;
}

std::string grouped_lines(std::vector<Route>& routes) {
    std::string text;
    for (auto& first : routes) {
        if (first.printed) continue;
        const auto group = classful_group(first.network);
        if (!group) continue;
        const std::string key = group_key(first.network, group->parts);
        std::string lines;
        long count = 0;
        for (std::size_t j = 0; j < routes.size(); ++j) {
            Route& r = routes[j];
            if (r.printed || group_key(r.network, group->parts) != key) continue;
            bool repeat = false;
            for (std::size_t k = 0; k < routes.size(); ++k)
                repeat = repeat || (k != j && routes[k].printed && routes[k].network == r.network);
            if (!repeat) ++count;
            lines += kCrLf + route_line(r, group->class_a, repeat);
            r.printed = true;
        }
        text += std::string(kCrLf) + kCrLf + blanks(5) + key + group->ending + std::to_string(count) + " subnets" + lines;
    }
    return text;
}

}  // namespace

void show_ip_route(ShowRun& run) {
    Sim& sim = run.sim;
    std::string text;
    for (const char* legend : {"Codes: C - connected, S - static, I - IGRP, R - RIP, M - mobile, B - BGP_",
                               "D - EIGRP, EX - EIGRP external, O - OSPF, IA - OSPF inter area",
                               "N1 - OSPF NSSA external type 1, N2 - OSPF NSSA external type 2",
                               "E1 - OSPF external type 1, E2 - OSPF external type 2, E - EGP",
                               "i - IS-IS, L1 - IS-IS level-1, L2 - IS-IS level-2, ia - IS-IS inter area",
                               "* - candidate default, U - per-user static route, o - ODR",
                               "P - periodic downloaded static route", "  "})
        text += std::string(legend) + kCrLf;
    text += gateway_line(sim) + kCrLf + " ";
    auto routes = rip_routes(sim);
    text += grouped_lines(routes);
    text += kCrLf + ip_route_redist_rip(sim);
    text += ip_route_lines_eigrp(sim) + ip_route_lines_ospf(sim) + ip_route_lines_bgp(sim);
    sim.show_scratch.write_line(text);
}

}  // namespace tw::sim::show
