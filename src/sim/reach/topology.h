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
#include "sim/security/nat_tables.h"

namespace tw::sim {

struct Sim;

// One interface row of a protocol view (device table joined with an
// interface table). The OSPF fields stay empty in the other views.
struct IfRow {
    std::string dev, int_name, ip, mask;
    std::string nh_ip, nh_mask, nh_dev, nh_int;
    std::string proto;
    bool up = false;
    std::int64_t metric = 0;
    bool l2_isdn = false, l2_frame = false;
    std::optional<std::int64_t> area, nxt_area;
    std::string area_type, nxt_area_type;
    bool backbone = false, nxt_backbone = false, virtual_link = false;
};

class View {
public:
    View() = default;
    // The indexes point into the view's own rows.
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    void add(IfRow row);
    // The first row holding the address, or null.
    const IfRow* find(std::string_view ip) const;
    // The device's rows in table order.
    const std::vector<const IfRow*>& rows_of(std::string_view dev) const;
    const std::deque<IfRow>& rows() const { return rows_; }

private:
    std::deque<IfRow> rows_;  // keeps each row in place as rows are added
    // Addresses and device names compare without regard to case, as the
    // tables do.
    core::CaselessMap<const IfRow*> by_ip_;
    core::CaselessMap<std::vector<const IfRow*>> by_dev_;
};

struct StaticRoute {
    std::string dest, mask, next_hop;
};

class Topology {
public:
    explicit Topology(Sim& sim);

    View route, ospf, eigrp;
    NatSnapshot nat;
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
    // Ports whose line protocol is down or that run frame relay, by device.
    struct PortLink {
        bool protocol_up = true, frame_relay = false;
    };
    core::CaselessMap<core::CaselessMap<PortLink>> port_links_;
    core::CaselessMap<std::int64_t> types_;
};

// The subnet test of one row: the row and its far end lie in one subnet, each
// masked with its own mask; false when the far end is not set.
bool row_in_subnet(const IfRow& row);

}  // namespace tw::sim
