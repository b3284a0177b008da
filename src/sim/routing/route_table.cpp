#include "sim/routing/route_table.h"

#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/core/interface_state.h"
#include "sim/core/network_address.h"
#include "sim/core/numbers.h"
#include "sim/routing/routing_table.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

constexpr const char* kCrLf = "\r\n";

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

struct Shown {
    RouteEntry route;
    std::string interface;  // as the router names it
};

// A code stands in a column of ten ("O E2" as wide as "R").
std::string code_column(const std::string& code, std::size_t width) {
    return code + std::string(code.size() < width ? width - code.size() : 1, ' ');
}

std::string route_line(const Shown& s, bool class_a, bool repeat) {
    const RouteEntry& r = s.route;
    if (r.code == "C") {
        if (repeat) return (class_a ? "C          is directly connected, " : "C      is directly connected, ") + s.interface;
        return (class_a ? "C        " : "C    ") + r.network + " is directly connected, " + s.interface;
    }
    // A static route shows no age or interface; the age of a learned route
    // stays as it is.
    const std::string bracket = "[" + std::to_string(r.distance) + "/" + std::to_string(r.metric) + "]";
    const std::string tail = r.code == "S" ? bracket + " via " + r.next_hop
                                           : bracket + " via " + r.next_hop + ", 00:00:08, " + s.interface;
    if (repeat) return code_column(r.code, 36) + tail;
    return code_column(r.code, 10) + r.network + "       " + tail;
}

// The routes under each classful network, in the order the table first
// names them. A network reached through several next hops is counted once
// and continued on lines of its own.
std::string grouped_lines(const std::vector<Shown>& routes) {
    struct Group {
        ClassfulGroup kind;
        std::vector<const Shown*> members;
    };
    std::vector<std::string> order;
    std::unordered_map<std::string, Group> groups;
    for (const Shown& s : routes) {
        const auto kind = classful_group(s.route.network);
        if (!kind) continue;
        const std::string key = group_key(s.route.network, kind->parts);
        const auto [it, fresh] = groups.try_emplace(key, Group{*kind, {}});
        if (fresh) order.push_back(key);
        it->second.members.push_back(&s);
    }
    std::string text;
    for (const std::string& key : order) {
        const Group& g = groups.at(key);
        std::unordered_set<std::string> listed;  // network and mask
        std::string lines;
        long count = 0;
        for (const Shown* r : g.members) {
            const bool repeat = !listed.insert(r->route.network + "/" + r->route.mask).second;
            if (!repeat) ++count;
            lines += kCrLf + route_line(*r, g.kind.class_a, repeat);
        }
        text += std::string(kCrLf) + "     " + key + g.kind.ending + std::to_string(count) + " subnets" + lines;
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

std::string ip_route_body(Sim& sim) {
    const std::string& me = sim.interp.cur_device_name;
    const OwnRoutingTable own(sim);
    std::vector<Shown> routes;
    std::optional<RouteEntry> default_route;
    for (RouteEntry& r : own.routes()) {
        if (r.code == "S*") {
            if (!default_route) default_route = r;
            continue;
        }
        const std::string shown = core::shown_interface_name(sim, me, r.out_int);
        routes.push_back({std::move(r), shown});
    }
    // Only a default gateway or a default route is a last resort.
    std::string text;
    const std::string gateway = get_default_gateway(sim);
    if (!gateway_unset(gateway)) text = " Gateway of last resort is " + gateway + " to network 0.0.0.0 ";
    else if (default_route) text = " Gateway of last resort is " + default_route->next_hop + " to network 0.0.0.0";
    else text = " Gateway of last resort is not set";
    text += std::string(kCrLf) + " ";
    if (default_route) text += std::string(kCrLf) + "S*   0.0.0.0/0 [1/0] via " + default_route->next_hop;
    return text + grouped_lines(routes) + kCrLf;
}

}  // namespace tw::sim
