#include "sim/routing/route_table.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/routing/interface_rows.h"
#include "sim/core/network_address.h"

namespace tw::sim {

namespace {

constexpr const char* kCrLf = "\r\n";

struct Route {
    std::string network;
    std::string next_hop;  // "NA" for a connected network
    std::string interface;
    bool printed = false;
};

// The device's interfaces under the protocol's letter; only the up ones when
// up_only is set, and without those that lead to skip_far_device (names
// compared as the columns compare, without regard to case).
std::vector<ProtocolRow> protocol_rows(Sim& sim, const RouteView& v, const std::string& device, bool up_only,
                                 const std::string& skip_far_device = {}) {
    std::string condition = "d.dev_name = ? AND i.nw_protocol = ?";
    std::vector<db::Value> params{device, std::string(v.letter)};
    if (up_only) condition += " AND i.int_status <> 0";
    if (!skip_far_device.empty()) {
        condition += " AND coalesce(i.next_hop_devname, '') <> ?";
        params.push_back(skip_far_device);
    }
    return interface_rows(sim, {v.dev_table, v.ip_table, v.ip_column, v.mask_column}, condition, params);
}

// Connected networks first, then the networks of the neighbours one hop
// away. A row without a dotted address gives no network and is left out.
std::vector<Route> routes_of(Sim& sim, const RouteView& v) {
    const std::string& me = sim.interp.cur_device_name;
    std::vector<Route> routes;
    for (const ProtocolRow& r : protocol_rows(sim, v, me, true)) {
        const std::string network = network_address(r.ip, r.mask);
        if (!network.empty()) routes.push_back({network, "NA", r.int_name});
    }
    // A learned route needs both ends of its link up: a shut-down interface
    // carries no routes.
    for (const ProtocolRow& r : protocol_rows(sim, v, me, true)) {
        if (!is_int_up(sim, r.next_ip)) continue;
        for (const ProtocolRow& n : protocol_rows(sim, v, r.next_dev, true, me)) {
            const std::string network = network_address(n.ip, n.mask);
            if (!network.empty()) routes.push_back({network, r.next_ip, r.int_name});
        }
    }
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

std::string route_line(const Route& r, const char* code, bool class_a, bool repeat) {
    if (r.next_hop == "NA") {
        if (repeat) return (class_a ? "C          is directly connected, " : "C      is directly connected, ") + r.interface;
        return (class_a ? "C        " : "C    ") + r.network + " is directly connected, " + r.interface;
    }
    // Every learned route shows the same distance, metric and age.
    const std::string tail = "[110/324] via " + r.next_hop + ", 00:00:08, " + r.interface;
    if (repeat) return code + std::string(35, ' ') + tail;
    return code + std::string(9, ' ') + r.network + "       " + tail;
}

// A network reached through several next hops, or both connected and
// learned, is counted once and continued on lines of its own.
std::string grouped_lines(std::vector<Route>& routes, const char* code) {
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
            lines += kCrLf + route_line(r, code, group->class_a, repeat);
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
    auto st = sim.db.query("SELECT int_status FROM " + db::quote_ident(sim.tables.tbl_route_ip) +
                               " WHERE ip = ? ORDER BY rowid LIMIT 1",
                           {address});
    return st.next() && st.integer(0) != 0;
}

std::string route_section(Sim& sim, const RouteView& view) {
    auto routes = routes_of(sim, view);
    return grouped_lines(routes, view.code);
}

}  // namespace tw::sim
