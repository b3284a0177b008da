/*
 * Reads the lab's IPv6 tables into memory once and answers the path search from there, without
 * going back to the database. The constructor loads the interface rows first, because interface
 * states and neighbours are held by row position. Device, interface and address names are
 * lower-cased both when stored and when asked for, so letter case doesn't matter. Where a key
 * repeats, the single-value maps keep the first row in rowid order.
 */
#include "sim/ipv6/ipv6_lab.h"

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/core/numbers.h"
#include "sim/ipv6/lookups.h"

namespace tw::sim::ipv6 {

using core::lower_ascii;

namespace {

// Interface names compare without regard to case, as the tables do.
std::string key(std::int64_t ref, const std::string& int_name) { return std::to_string(ref) + "/" + lower_ascii(int_name); }

// The query must select ref and int_name as its first two columns, so fill reads from column 2 on.
// Rows 3, Fa0/0 and 3, fa0/0 both get the key 3/fa0/0, and the later one is skipped.
template <typename Map, typename Fill>
void load(Sim& sim, const std::string& sql, Map& map, Fill fill) {
    auto st = sim.db.query(sql);
    while (st.next()) {
        const std::string k = key(st.integer(0), st.text(1));
        if (!map.count(k)) map.emplace(k, fill(st));
    }
}

// The fallback's type sets the return type, so callers write std::int64_t(0): a plain 0 would
// narrow the stored number to int.
template <typename Map, typename Value>
Value find_or(const Map& map, const std::string& k, Value fallback) {
    const auto it = map.find(k);
    return it == map.end() ? fallback : it->second;
}

}  // namespace

Ipv6Lab::Ipv6Lab(Sim& sim) {
    const TableSet& t = sim.tables;
    // The device name comes from a subquery rather than a join: an interface whose ref matches
    // several device rows still gives one row, and one that matches none is kept.
    auto st = sim.db.query(
        "SELECT (SELECT d.dev_name FROM " + db::quote_ident(t.tbl_rout_dev) +
        " d WHERE d.dev_no = i.ref ORDER BY d.rowid LIMIT 1), i.ref, i.int_name, i.ip_fulladd, i.subnet_mask,"
        " i.nw_protocol, i.next_hopip, i.next_hopmask, i.next_hop_dev, i.next_hop_intname FROM IPV_Info i"
        " ORDER BY i.rowid");
    while (st.next()) {
        Ipv6Row r{st.text(0), st.integer(1), st.text(2), st.text(3), st.text(4),
                  st.text(5), st.text(6), st.text(7), st.text(8), st.text(9), std::nullopt};
        r.prefix = prefix_bits(r.address, r.length);
        // The maps hold positions, not pointers, because rows_ may move its elements while it
        // grows.
        const std::size_t at = rows_.size();
        by_address_.emplace(lower_ascii(r.address), at);
        if (!r.dev.empty()) {
            by_dev_[lower_ascii(r.dev)].push_back(at);
            by_interface_.emplace(lower_ascii(r.dev) + "/" + lower_ascii(r.int_name), at);
        }
        rows_.push_back(std::move(r));
    }
    auto types = sim.db.query("SELECT Device_Name, \"index\" FROM device ORDER BY rowid");
    while (types.next()) device_types_.emplace(lower_ascii(types.text(0)), types.integer(1));
    auto u = sim.db.query("SELECT * FROM " + db::quote_ident(t.tbl_routervariables) +
                          " WHERE Config_Variable = 'unicast_routing' ORDER BY rowid LIMIT 1");
    // Column 0 is passed over; each further column is named after a device and holds that device's
    // setting.
    if (u.next())
        for (int c = 1; c < u.column_count(); ++c) unicast_.emplace(lower_ascii(u.column_name(c)), u.text(c));
    const auto up = [](const db::Stmt& s) { return db::truthy(s.value(2)); };
    const auto states = [](const std::string& table) {
        return "SELECT i.ref, i.int_name, " + core::interface_up_sql(table, "i") + " FROM " + db::quote_ident(table) +
               " i ORDER BY i.rowid";
    };
    std::unordered_map<std::string, bool> routing_up;
    load(sim, states(t.tbl_route_ip), routing_up, up);
    // Filled in the order of rows_, so that is_up can index by row position without building a
    // key.
    for (const Ipv6Row& r : rows_) up_.push_back(find_or(routing_up, key(r.ref, r.int_name), false));
    load(sim, states(t.tbl_eigrp_ip), eigrp_up_, up);
    load(sim, "SELECT ref, int_name, rip_name FROM IPV6_rip_info ORDER BY rowid", rip_,
         [](const db::Stmt& s) { return s.text(2); });
    load(sim, "SELECT ref, int_name, eigrp_num, router_id, shut_down FROM IPV6_eigrp_info ORDER BY rowid", eigrp_,
         [](const db::Stmt& s) { return EigrpEnd{s.integer(2), s.text(3), s.integer(4)}; });
    load(sim, "SELECT ref, int_name, int_area_num FROM IPV6_OSPF_Info ORDER BY rowid", ospf_,
         [](const db::Stmt& s) { return s.integer(2); });
    // Must come last: it uses the row maps and device types, and stores pointers into rows_ that
    // adding another row could leave dangling.
    find_neighbours(sim);
}

const Ipv6Row* Ipv6Lab::row_of(const std::string& address) const {
    const auto it = by_address_.find(lower_ascii(address));
    return it == by_address_.end() ? nullptr : &rows_[it->second];
}

const Ipv6Row* Ipv6Lab::row_at(const std::string& dev, const std::string& int_name) const {
    const auto it = by_interface_.find(lower_ascii(dev) + "/" + lower_ascii(int_name));
    return it == by_interface_.end() ? nullptr : &rows_[it->second];
}

// A device missing from the table gets type 0, so it counts as neither switch nor router.
bool Ipv6Lab::is_switch(const std::string& dev) const { return find_or(device_types_, lower_ascii(dev), std::int64_t(0)) == 2; }
bool Ipv6Lab::is_router(const std::string& dev) const { return find_or(device_types_, lower_ascii(dev), std::int64_t(0)) == 1; }

// The row must be an element of rows_ itself, since index() subtracts addresses; a copy would give
// a meaningless position.
const std::vector<const Ipv6Row*>& Ipv6Lab::neighbours(const Ipv6Row& row) const {
    return neighbours_[index(row)];
}

std::vector<const Ipv6Row*> Ipv6Lab::rows_of(const std::string& dev) const {
    std::vector<const Ipv6Row*> out;
    const auto it = by_dev_.find(lower_ascii(dev));
    if (it != by_dev_.end())
        for (std::size_t i : it->second) out.push_back(&rows_[i]);
    return out;
}

std::string Ipv6Lab::unicast_routing(const std::string& dev) const { return find_or(unicast_, lower_ascii(dev), std::string()); }

bool Ipv6Lab::eigrp_up(std::int64_t ref, const std::string& int_name) const {
    return find_or(eigrp_up_, key(ref, int_name), false);
}

std::string Ipv6Lab::rip_name(std::int64_t ref, const std::string& int_name) const {
    return find_or(rip_, key(ref, int_name), std::string());
}

std::optional<EigrpEnd> Ipv6Lab::eigrp(std::int64_t ref, const std::string& int_name) const {
    // Missing rows give nullopt rather than a default EigrpEnd, which would look the same as a
    // stored row of zeros.
    const auto it = eigrp_.find(key(ref, int_name));
    if (it == eigrp_.end()) return std::nullopt;
    return it->second;
}

std::int64_t Ipv6Lab::ospf_area(std::int64_t ref, const std::string& int_name) const {
    return find_or(ospf_, key(ref, int_name), std::int64_t(0));
}

}  // namespace tw::sim::ipv6
