// A read-only snapshot of the lab's topology tables, taken once per command:
// the routing, OSPF and EIGRP interface views, default gateways, static
// routes, EIGRP AS numbers, serial encapsulations and NAT state. The path search asks it
// instead of the database at every hop; nothing changes the tables while one
// command runs, so the answers are the same.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sim/core/caseless.h"
#include "sim/routing/interface_view.h"
#include "sim/routing/routing_table.h"
#include "sim/security/nat_tables.h"

namespace tw::sim {

struct Sim;

struct StaticRoute {
    std::string dest, mask, next_hop;
};

class Topology {
public:
    explicit Topology(Sim& sim);

    View route, ospf, eigrp;
    NatSnapshot nat;
    // The routing table of every router, built from the views above as the
    // walk asks for it.
    RoutingTables routing;
    const std::string route_table, ospf_table, eigrp_table;

    // The view of a route kind: "r" routing, "e" EIGRP, any other OSPF.
    const View& view_of_kind(const std::string& kind) const;
    // The view whose table name is given (path_route_table); null for none.
    const View* view_of_table(const std::string& table) const;

    // The device's default_gateway cell; nullopt when it has no column.
    std::optional<std::string> default_gateway(const std::string& dev) const;
    std::optional<StaticRoute> first_static_route(const std::string& dev) const;
    // Every static route of the device, in the order they were typed.
    const std::vector<StaticRoute>& static_routes(const std::string& dev) const;
    std::int64_t eigrp_asnum(std::string_view dev) const;
    // encap_short and lmi_type of a device's interface; nullopt when no row.
    std::optional<std::pair<std::string, std::string>> encapsulation(const std::string& dev,
                                                                    const std::string& int_name) const;
    std::int64_t device_type(const std::string& dev) const;

    // Hop tests, all on the routing view.
    bool is_int_up(const std::string& ip) const;
    bool is_next_hop_in_subnet(const std::string& ip) const;
    // Whether the address's row in the named table carries the letter.
    bool is_protocol_of_ip(const std::string& table, const std::string& letter, const std::string& ip) const;
    // nw_protocol of the address in the named table; "" when none.
    std::string protocol_of(const std::string& table, const std::string& ip) const;

private:
    std::unordered_map<std::string, std::string> gateways_;  // by column name, as typed
    core::CaselessMap<std::int64_t> dev_no_;
    std::unordered_map<std::int64_t, std::vector<StaticRoute>> static_routes_;
    std::unordered_map<std::int64_t, std::int64_t> asnum_;
    core::CaselessMap<core::CaselessMap<std::pair<std::string, std::string>>> encap_;  // device, interface
    core::CaselessMap<std::int64_t> types_;
};

}  // namespace tw::sim
