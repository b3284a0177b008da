#include "sim/routing/route_table.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/core/interface_state.h"
#include "sim/core/numbers.h"
#include "sim/routing/interface_rows.h"
#include "sim/core/network_address.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

constexpr const char* kCrLf = "\r\n";

enum class RouteKind { connected, static_route, learned };

struct Route {
    std::string network;
    std::string next_hop;  // empty for a connected network
    std::string interface;
    RouteKind kind = RouteKind::learned;
    const char* code = "C";
    bool printed = false;
};

// The device's up interfaces under the view's letter (under any letter when
// the view has none), without those that lead to skip_far_device (names
// compared as the columns compare, without regard to case).
std::vector<ProtocolRow> up_rows(Sim& sim, const RouteView& v, const std::string& device,
                                 const std::string& skip_far_device = {}) {
    std::string condition = "d.dev_name = ? AND " + core::interface_up_sql(v.ip_table, "i");
    std::vector<db::Value> params{device};
    if (v.letter) {
        condition += " AND i.nw_protocol = ?";
        params.push_back(std::string(v.letter));
    }
    if (!skip_far_device.empty()) {
        condition += " AND coalesce(i.next_hop_devname, '') <> ?";
        params.push_back(skip_far_device);
    }
    return interface_rows(sim, {v.dev_table, v.ip_table, v.ip_column, v.mask_column}, condition, params);
}

// The networks the protocol learns from the neighbours one hop away. A
// learned route needs both ends of its link up: a shut-down interface
// carries no routes. A row without a dotted address gives no network.
void add_learned(Sim& sim, const RouteView& v, std::vector<Route>& routes) {
    const std::string& me = sim.interp.cur_device_name;
    for (const ProtocolRow& r : up_rows(sim, v, me)) {
        if (!is_int_up(sim, r.next_ip)) continue;
        for (const ProtocolRow& n : up_rows(sim, v, r.next_dev, me)) {
            const std::string network = network_address(n.ip, n.mask);
            if (!network.empty())
                routes.push_back({network, r.next_ip, core::shown_interface_name(sim, me, r.int_name), RouteKind::learned,
                                  v.code});
        }
    }
}

// The static routes whose next hop lies on one of the connected networks. The
// default route falls in no classful group: it has a line of its own.
void add_static(Sim& sim, const std::vector<ProtocolRow>& connected, std::vector<Route>& routes) {
    const auto device = find_dev_no(sim, sim.interp.cur_device_name);
    if (!device) return;
    auto st = sim.db.query("SELECT dest_ipadd, dest_mask, nexthop_ipadd FROM staticroutedet WHERE refdev = ?"
                           " ORDER BY rowid",
                           {*device});
    while (st.next()) {
        const std::string network = network_address(st.text(0), st.text(1));
        const std::string next_hop = st.text(2);
        const bool resolved = std::any_of(connected.begin(), connected.end(), [&](const ProtocolRow& c) {
            const std::string own = network_address(c.ip, c.mask);
            return !own.empty() && own == network_address(next_hop, c.mask);
        });
        if (!network.empty() && resolved)
            routes.push_back({network, next_hop, {}, RouteKind::static_route, "S"});
    }
}

// Connected networks first, each interface once whatever runs on it (the
// routing interface table holds every interface), then the static routes,
// then each protocol's learned networks in turn.
std::vector<Route> routes_of(Sim& sim, const std::vector<RouteView>& protocols) {
    std::vector<Route> routes;
    const RouteView every{sim.tables.tbl_rout_dev, sim.tables.tbl_route_ip, "ip", "mask", nullptr, "C"};
    const auto connected = up_rows(sim, every, sim.interp.cur_device_name);
    for (const ProtocolRow& r : connected) {
        const std::string network = network_address(r.ip, r.mask);
        if (!network.empty())
            routes.push_back(
                {network, {}, core::shown_interface_name(sim, sim.interp.cur_device_name, r.int_name), RouteKind::connected});
    }
    add_static(sim, connected, routes);
    for (const RouteView& v : protocols) add_learned(sim, v, routes);
    return routes;
}

struct ClassfulGroup {
    std::size_t parts = 0;  // how many leading parts form the group key
    const char* ending = "";
    bool class_a = false;
};

// Networks of 0 or from 224 on belong to no class and are never shown.
std::optional<ClassfulGroup> classful_group(const std::string& network) {
    const int first = std::atoi(network.c_str());
    if (first > 0 && first < 128) return ClassfulGroup{1, ".0.0.0 is subnetted, ", true};
    if (first > 127 && first < 192) return ClassfulGroup{2, ".0.0 is subnetted, ", false};
    if (first > 191 && first < 224) return ClassfulGroup{3, ".0 is subnetted, ", false};
    return std::nullopt;
}

std::string group_key(const std::string& network, std::size_t parts) {
    const auto p = core::split(network, '.');
    std::string key;
    for (std::size_t i = 0; i < parts && i < p.size(); ++i) key += (i ? "." : "") + p[i];
    return key;
}

std::string route_line(const Route& r, bool class_a, bool repeat) {
    if (r.kind == RouteKind::connected) {
        if (repeat) return (class_a ? "C          is directly connected, " : "C      is directly connected, ") + r.interface;
        return (class_a ? "C        " : "C    ") + r.network + " is directly connected, " + r.interface;
    }
    // Every learned route shows the same distance, metric and age; a static
    // route its own distance, and no age or interface.
    const std::string tail = r.kind == RouteKind::static_route
                                 ? "[1/0] via " + r.next_hop
                                 : "[110/324] via " + r.next_hop + ", 00:00:08, " + r.interface;
    if (repeat) return r.code + std::string(35, ' ') + tail;
    return r.code + std::string(9, ' ') + r.network + "       " + tail;
}

// A network reached through several next hops, or both connected and
// learned, is counted once and continued on lines of its own.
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
            for (std::size_t k = 0; k < routes.size() && !repeat; ++k)
                repeat = k != j && routes[k].printed && routes[k].network == r.network;
            if (!repeat) ++count;
            lines += kCrLf + route_line(r, group->class_a, repeat);
            r.printed = true;
        }
        text += std::string(kCrLf) + "     " + key + group->ending + std::to_string(count) + " subnets" + lines;
    }
    return text;
}

}  // namespace

bool is_int_up(Sim& sim, const std::string& address) {
    // "UA" and "NA" name no interface: the far end of a link without an
    // address is never up, whichever unaddressed interface the table holds.
    if (!parse_dotted(address)) return false;
    const std::string& table = sim.tables.tbl_route_ip;
    auto st = sim.db.query("SELECT " + core::interface_up_sql(table, "i") + " FROM " + db::quote_ident(table) +
                               " i WHERE i.ip = ? ORDER BY i.rowid LIMIT 1",
                           {address});
    return st.next() && st.integer(0) != 0;
}

std::string routing_table_lines(Sim& sim, const std::vector<RouteView>& protocols) {
    auto routes = routes_of(sim, protocols);
    return grouped_lines(routes);
}

bool has_protocol_routes(Sim& sim, const RouteView& view) {
    for (const ProtocolRow& r : up_rows(sim, view, sim.interp.cur_device_name))
        if (!network_address(r.ip, r.mask).empty()) return true;
    std::vector<Route> routes;
    add_learned(sim, view, routes);
    return !routes.empty();
}

}  // namespace tw::sim
