#include "sim/interfaces/lan_tables.h"

#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/core/numbers.h"


namespace tw::sim {

namespace {

using core::lower_ascii;

struct InterfaceRow {
    std::string dev_name, int_name, ip, mask, nh_dev, nh_int, nh_ip, nh_mask;
};

// The routing view and the device types, read once per rebuild. Rows come in
// a fixed order (device number, then interface row) so the gateway found by
// the second level and the order of the rows never depend on the database.
struct Topology {
    std::vector<InterfaceRow> rows;
    std::map<std::string, std::vector<const InterfaceRow*>> by_device;  // lower-case name
    std::map<std::string, int> types;                                     // lower-case name

    explicit Topology(Sim& sim) {
        {
            auto s = sim.db.query("SELECT Device_Name, \"index\" FROM device ORDER BY rowid");
            while (s.next()) types.emplace(lower_ascii(s.text(0)), static_cast<int>(s.integer(1)));
        }
        auto s = sim.db.query(
            "SELECT d.dev_name, i.int_name, i.ip, i.mask, i.next_hop_devname, i.next_hop_intname, i.next_hopip,"
            " i.next_hopmask FROM " +
            db::quote_ident(sim.tables.tbl_rout_dev) + " d JOIN " + db::quote_ident(sim.tables.tbl_route_ip) +
            " i ON d.dev_no = i.ref ORDER BY d.dev_no, d.rowid, i.rowid");
        while (s.next())
            rows.push_back({s.text(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6), s.text(7)});
        for (const auto& r : rows) by_device[lower_ascii(r.dev_name)].push_back(&r);
    }

    std::optional<int> type_of(const std::string& name) const {
        auto it = types.find(lower_ascii(name));
        if (it == types.end()) return std::nullopt;
        return it->second;
    }
    bool is_router(const std::string& name) const { return type_of(name) == 1; }
    const std::vector<const InterfaceRow*>& interfaces(const std::string& name) const {
        static const std::vector<const InterfaceRow*> none;
        auto it = by_device.find(lower_ascii(name));
        return it == by_device.end() ? none : it->second;
    }
    bool router_facing(const InterfaceRow& r) const {
        return r.nh_dev != "UA" && r.nh_dev != "NA" && is_router(r.nh_dev);
    }
    // The gateways a router-facing row leads to: the router port at its far
    // end, as recorded on the row, and every sub-interface of that port,
    // which shares its link (one router port, several VLANs).
    std::vector<std::pair<std::string, std::string>> gateways(const InterfaceRow& r) const {
        std::vector<std::pair<std::string, std::string>> out{{r.nh_ip, r.nh_mask}};
        const std::string prefix = lower_ascii(r.nh_int) + ".";
        for (const auto* sub : interfaces(r.nh_dev))
            if (lower_ascii(sub->int_name).rfind(prefix, 0) == 0) out.emplace_back(sub->ip, sub->mask);
        return out;
    }
};

std::optional<std::array<unsigned, 4>> dotted(const std::string& text) {
    if (text == "UA" || text == "NA") return std::nullopt;
    std::array<unsigned, 4> parts{};
    std::size_t start = 0;
    for (int k = 0; k < 4; ++k) {
        std::size_t end = k < 3 ? text.find('.', start) : text.size();
        if (end == std::string::npos || end == start || end - start > 3) return std::nullopt;
        auto [p, ec] = std::from_chars(text.data() + start, text.data() + end, parts[k]);
        if (ec != std::errc() || p != text.data() + end || parts[k] > 255) return std::nullopt;
        start = end + 1;
    }
    return parts;
}

std::optional<std::string> network_text(const std::string& address, const std::string& mask) {
    auto a = dotted(address);
    auto m = dotted(mask);
    if (!a || !m) return std::nullopt;
    std::string out;
    for (int k = 0; k < 4; ++k) out += (k ? "." : "") + std::to_string((*a)[k] & (*m)[k]);
    return out;
}

bool contains_ethernet(const std::string& int_name) {
    return lower_ascii(int_name).find("ethernet") != std::string::npos;
}

class EthPairs {
public:
    explicit EthPairs(Sim& sim) : sim_(sim) {
        auto s = sim.db.query("SELECT master_ip, sub_ip FROM eth_iplist");
        while (s.next()) have_.emplace(s.text(0), s.text(1));
    }
    // Inserts (gateway, host) when both are usable addresses on one subnet,
    // each under its own mask, and the pair is new.
    void test(const std::string& g, const std::string& mg, const std::string& h, const std::string& mh) {
        auto net_g = network_text(g, mg);
        auto net_h = network_text(h, mh);
        if (!net_g || !net_h || *net_g != *net_h) return;
        if (!have_.emplace(g, h).second) return;
        sim_.db.exec("INSERT INTO eth_iplist (master_ip, sub_ip) VALUES (?, ?)", {g, h});
    }

private:
    Sim& sim_;
    std::set<std::pair<std::string, std::string>> have_;
};

void test_each(EthPairs& pairs, const std::vector<std::pair<std::string, std::string>>& gateways, const std::string& h,
               const std::string& mh) {
    for (const auto& [g, mg] : gateways) pairs.test(g, mg, h, mh);
}

// A switch's own address is its management address, the same for every port.
std::pair<std::string, std::string> switch_address(Sim& sim, const std::string& device) {
    const std::string& table = sim.tables.tbl_routervariables;
    bool has_column = false;
    for (const auto& c : sim.db.table_columns(table))
        if (lower_ascii(c.name) == lower_ascii(device)) has_column = true;
    if (!has_column) return {};
    auto value = [&](const char* variable) {
        auto v = sim.db.scalar("SELECT " + db::quote_ident(device) + " FROM " + db::quote_ident(table) +
                                   " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                               {std::string(variable)});
        return v ? db::to_text(*v) : std::string();
    };
    return {value("FastEthernet1_ip_address"), value("FastEthernet1_dec_mask")};
}

// The serving-router rows of router interfaces, added one interface at a
// time; rows already in the table are known, so a walk never repeats them.
class ServingRows {
public:
    ServingRows(Sim& sim, const Topology& topo) : sim_(sim), topo_(topo) {
        auto s = sim.db.query("SELECT mast_dev, mast_int, sub_dev FROM sw_riplist");
        while (s.next()) have_.insert({lower_ascii(s.text(0)), lower_ascii(s.text(1)), lower_ascii(s.text(2))});
    }

    // Every switch, host and access point behind the router interface of
    // the row; nothing when the row is not a router's or leads to a router.
    void walk_from(const InterfaceRow& row) {
        if (!topo_.is_router(row.dev_name) || !behind(row.nh_dev)) return;
        insert(row, row.nh_dev);
        std::vector<std::string> work;
        for (const auto* f : topo_.interfaces(row.nh_dev))
            if (behind(f->nh_dev)) {
                insert(row, f->nh_dev);
                work.push_back(f->nh_dev);
            }
        // Depth first: every insertion makes the newest device the next one
        // walked; the existence test keeps loops of switches from repeating.
        std::ptrdiff_t p = static_cast<std::ptrdiff_t>(work.size()) - 1;
        while (p >= 0) {
            const std::string c = work[static_cast<std::size_t>(p)];
            bool found = false;
            for (const auto* x : topo_.interfaces(c)) {
                if (!behind(x->nh_dev)) continue;
                if (have_.count({lower_ascii(row.dev_name), lower_ascii(row.int_name), lower_ascii(x->nh_dev)})) continue;
                found = true;
                insert(row, x->nh_dev);
                work.push_back(x->nh_dev);
                p = static_cast<std::ptrdiff_t>(work.size()) - 1;
            }
            if (!found) --p;
        }
    }

private:
    bool behind(const std::string& name) const {
        auto type = topo_.type_of(name);
        return type && *type != 1;
    }
    void insert(const InterfaceRow& row, const std::string& device) {
        have_.insert({lower_ascii(row.dev_name), lower_ascii(row.int_name), lower_ascii(device)});
        sim_.db.exec("INSERT INTO sw_riplist (sub_dev, mast_ip, mast_int, mast_dev) VALUES (?, ?, ?, ?)",
                     {device, row.ip, row.int_name, row.dev_name});
    }

    Sim& sim_;
    const Topology& topo_;
    std::set<std::array<std::string, 3>> have_;  // mast_dev, mast_int, sub_dev (lower case)
};

}  // namespace

void build_eth_iplist(Sim& sim) {
    Topology topo(sim);
    EthPairs pairs(sim);
    for (const auto& row : topo.rows) {
        auto type = topo.type_of(row.dev_name);
        if (type == 1) continue;
        auto [h, mh] = type == 2 ? switch_address(sim, row.dev_name) : std::make_pair(row.ip, row.mask);
        // Direct link to a router port.
        if (topo.router_facing(row)) {
            test_each(pairs, topo.gateways(row), h, mh);
            continue;
        }
        // First level: every router port of the device at the far end.
        const auto& far = topo.interfaces(row.nh_dev);
        bool any_router = false;
        for (const auto* r : far) {
            if (!topo.router_facing(*r)) continue;
            any_router = true;
            test_each(pairs, topo.gateways(*r), h, mh);
        }
        if (any_router) continue;
        // Second level: the far ends of that device, from its last row back;
        // the first router port found is the only one tried.
        std::set<std::string> examined{lower_ascii(row.nh_dev)};
        for (auto it = far.rbegin(); it != far.rend(); ++it) {
            const std::string& c = (*it)->nh_dev;
            if (!examined.insert(lower_ascii(c)).second) continue;
            const InterfaceRow* port = nullptr;
            for (const auto* r : topo.interfaces(c))
                if (topo.router_facing(*r)) {
                    port = r;
                    break;
                }
            if (port) {
                test_each(pairs, topo.gateways(*port), h, mh);
                break;
            }
        }
    }
}

void build_sw_riplist(Sim& sim) {
    Topology topo(sim);
    ServingRows rows(sim, topo);
    for (const auto& row : topo.rows) rows.walk_from(row);
}

namespace {

const InterfaceRow* interface_row(const Topology& topo, const std::string& router, const std::string& int_name) {
    for (const auto* r : topo.interfaces(router))
        if (lower_ascii(r->int_name) == lower_ascii(int_name)) return r;
    return nullptr;
}

// The address the LAN behind the router interface enters by, in its
// serving-router rows.
void set_serving_address(Sim& sim, const std::string& router, const std::string& int_name, const std::string& address) {
    sim.db.exec("UPDATE sw_riplist SET mast_ip = ? WHERE mast_dev = ? AND mast_int = ?", {address, router, int_name});
}

}  // namespace

void add_serving_rows(Sim& sim, const std::string& router, const std::string& int_name) {
    Topology topo(sim);
    if (const auto* port = interface_row(topo, router, int_name)) ServingRows(sim, topo).walk_from(*port);
}

void serve_address(Sim& sim, const std::string& router, const std::string& int_name) {
    Topology topo(sim);
    const auto* port = interface_row(topo, router, int_name);
    if (!port) return;
    set_serving_address(sim, router, int_name, port->ip);
    // The gateway pairs: the address with every device behind the interface
    // whose own address lies on its subnet.
    auto behind = sim.db.query("SELECT sub_dev FROM sw_riplist WHERE mast_dev = ? AND mast_int = ? ORDER BY rowid",
                               {router, int_name});
    std::vector<std::string> devices;
    while (behind.next()) devices.push_back(behind.text(0));
    EthPairs pairs(sim);
    for (const std::string& device : devices) {
        if (topo.type_of(device) == 2) {
            const auto [h, mh] = switch_address(sim, device);
            pairs.test(port->ip, port->mask, h, mh);
            continue;
        }
        for (const auto* r : topo.interfaces(device)) pairs.test(port->ip, port->mask, r->ip, r->mask);
    }
}

void follow_lan_address(Sim& sim, const std::string& device, const std::string& interface_name,
                        const std::string& address) {
    if (address != "UA") build_eth_iplist(sim);
    set_serving_address(sim, device, interface_name, address);
}

void drop_lan_rows(Sim& sim, const std::string& router, const std::string& int_name, const std::string& address) {
    sim.db.exec("DELETE FROM sw_riplist WHERE mast_dev = ? AND mast_int = ?", {router, int_name});
    if (dotted(address)) sim.db.exec("DELETE FROM eth_iplist WHERE master_ip = ?", {address});
}

void refresh_eth_iplist(Sim& sim, EthRefresh rule) {
    Topology topo(sim);
    for (const auto& row : topo.rows) {
        if (!topo.is_router(row.dev_name) || !contains_ethernet(row.int_name)) continue;
        if (rule == EthRefresh::AddressedRouterEthernet && (row.ip == "UA" || row.ip == "NA")) continue;
        // One rebuild covers the whole lab.
        build_eth_iplist(sim);
        return;
    }
}

}  // namespace tw::sim
