// A read-only snapshot of the lab's IPv6 tables, taken once per ping ipv6 or
// traceroute ipv6: the interface rows with their device names, each device's
// unicast-routing setting, the interface states of the routing and EIGRP
// views, the rows of the three IPv6 routing processes and the routers that
// share a switched LAN. The path search asks it instead of the database at
// every hop; nothing changes the tables while one command runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tw::sim {

struct Sim;

namespace ipv6 {

struct Ipv6Row {
    std::string dev;        // its device in the routing device table; "" when none
    std::int64_t ref = 0;
    std::string int_name, address, length, protocol;
    std::string nh_ip, nh_length, nh_dev, nh_int;
    // The first bits of the address, as many as its prefix length; nullopt
    // when the length is not a number.
    std::optional<std::string> prefix;
};

struct EigrpEnd {
    std::int64_t as = 0;
    std::string router_id;
    std::int64_t shut_down = 0;
};

class Ipv6Lab {
public:
    explicit Ipv6Lab(Sim& sim);

    const std::vector<Ipv6Row>& rows() const { return rows_; }
    // The first row holding the address (in any letter case), or null.
    const Ipv6Row* row_of(const std::string& address) const;
    // The device's rows in table order.
    std::vector<const Ipv6Row*> rows_of(const std::string& dev) const;
    // The device's unicast_routing value; "" when it has none.
    std::string unicast_routing(const std::string& dev) const;

    // The router interfaces at the other end of the interface's link: the
    // far end of a cable between two routers, or every router interface of
    // the switched LAN the interface is cabled to. Table order.
    const std::vector<const Ipv6Row*>& neighbours(const Ipv6Row& row) const;

    // The interface is up (its routing view row; false when none): the one
    // place every IPv6 hop asks, read once per row.
    bool is_up(const Ipv6Row& row) const { return up_[index(row)]; }
    // Interface state in the EIGRP view; false when no row.
    bool eigrp_up(std::int64_t ref, const std::string& int_name) const;
    // The interface's RIPng process name; "" when it joined none.
    std::string rip_name(std::int64_t ref, const std::string& int_name) const;
    std::optional<EigrpEnd> eigrp(std::int64_t ref, const std::string& int_name) const;
    // The interface's OSPFv3 area; 0 when it has none.
    std::int64_t ospf_area(std::int64_t ref, const std::string& int_name) const;

private:
    std::size_t index(const Ipv6Row& row) const { return static_cast<std::size_t>(&row - rows_.data()); }
    const Ipv6Row* row_at(const std::string& dev, const std::string& int_name) const;
    bool is_switch(const std::string& dev) const;
    bool is_router(const std::string& dev) const;
    void find_neighbours(Sim& sim);

    std::vector<Ipv6Row> rows_;
    std::unordered_map<std::string, std::size_t> by_address_;
    std::unordered_map<std::string, std::vector<std::size_t>> by_dev_;
    std::unordered_map<std::string, std::size_t> by_interface_;
    std::unordered_map<std::string, std::int64_t> device_types_;
    std::vector<std::vector<const Ipv6Row*>> neighbours_;  // by row
    std::unordered_map<std::string, std::string> unicast_;
    std::vector<bool> up_;  // by row
    std::unordered_map<std::string, bool> eigrp_up_;
    std::unordered_map<std::string, std::string> rip_;
    std::unordered_map<std::string, EigrpEnd> eigrp_;
    std::unordered_map<std::string, std::int64_t> ospf_;
};

}  // namespace ipv6
}  // namespace tw::sim
