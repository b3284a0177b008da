#include "sim/reach/topology.h"

#include <algorithm>
#include <array>

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/core/network_address.h"
#include "sim/core/numbers.h"

namespace tw::sim {

Topology::Topology(Sim& sim)
    : nat(sim), routing(sim, route, ospf, eigrp), route_table(sim.tables.tbl_route_ip), ospf_table(sim.tables.tbl_ospf_ip), eigrp_table(sim.tables.tbl_eigrp_ip) {
    const TableSet& t = sim.tables;
    load_view(sim, route, t.tbl_rout_dev, t.tbl_route_ip);
    load_view(sim, ospf, t.tbl_ospf_dev, t.tbl_ospf_ip);
    load_view(sim, eigrp, t.tbl_eigrp_dev, t.tbl_eigrp_ip);
    {
        auto st = sim.db.query("SELECT * FROM " + db::quote_ident(t.tbl_routervariables) +
                               " WHERE Config_Variable = 'default_gateway' ORDER BY rowid LIMIT 1");
        if (st.next())
            for (int i = 1; i < st.column_count(); ++i) gateways_.emplace(st.column_name(i), st.text(i));
    }
    {
        auto st = sim.db.query("SELECT dev_no, dev_name FROM " + db::quote_ident(t.tbl_rout_dev) + " ORDER BY rowid");
        while (st.next()) dev_no_.emplace(st.text(1), st.integer(0));
    }
    {
        auto st = sim.db.query("SELECT dest_ipadd, dest_mask, nexthop_ipadd, refdev FROM staticroutedet ORDER BY rowid");
        while (st.next()) static_routes_[st.integer(3)].push_back(StaticRoute{st.text(0), st.text(1), st.text(2)});
    }
    {
        auto st = sim.db.query("SELECT dev_no, As_Num FROM eigrp_asnum ORDER BY rowid");
        while (st.next()) asnum_.emplace(st.integer(0), st.integer(1));
    }
    {
        auto st = sim.db.query("SELECT d.dev_name, i.int_name, i.encap_short, i.lmi_type FROM int_device d JOIN int_det i"
                               " ON d.\"index\" = i.ref ORDER BY i.rowid");
        while (st.next()) encap_[st.text(0)].emplace(st.text(1), std::make_pair(st.text(2), st.text(3)));
    }
    {
        auto st = sim.db.query("SELECT \"index\", Device_Name FROM device ORDER BY rowid");
        while (st.next()) types_.emplace(st.text(1), st.integer(0));
    }
}

const View& Topology::view_of_kind(const std::string& kind) const {
    if (kind == "r") return route;
    if (kind == "e") return eigrp;
    return ospf;
}

const View* Topology::view_of_table(const std::string& table) const {
    if (table.empty()) return nullptr;
    if (table == route_table) return &route;
    if (table == ospf_table) return &ospf;
    if (table == eigrp_table) return &eigrp;
    return nullptr;
}

std::optional<std::string> Topology::default_gateway(const std::string& dev) const {
    const auto it = gateways_.find(dev);
    if (it == gateways_.end()) return std::nullopt;
    return it->second;
}

std::optional<StaticRoute> Topology::first_static_route(const std::string& dev) const {
    const auto& routes = static_routes(dev);
    if (routes.empty()) return std::nullopt;
    return routes.front();
}

const std::vector<StaticRoute>& Topology::static_routes(const std::string& dev) const {
    static const std::vector<StaticRoute> none;
    const auto no = dev_no_.find(dev);
    if (no == dev_no_.end()) return none;
    const auto it = static_routes_.find(no->second);
    return it == static_routes_.end() ? none : it->second;
}

std::int64_t Topology::eigrp_asnum(std::string_view dev) const {
    const auto no = dev_no_.find(dev);
    if (no == dev_no_.end()) return 0;
    const auto it = asnum_.find(no->second);
    return it == asnum_.end() ? 0 : it->second;
}

std::optional<std::pair<std::string, std::string>> Topology::encapsulation(const std::string& dev,
                                                                          const std::string& int_name) const {
    const auto of_dev = encap_.find(dev);
    if (of_dev == encap_.end()) return std::nullopt;
    const auto it = of_dev->second.find(int_name);
    if (it == of_dev->second.end()) return std::nullopt;
    return it->second;
}

std::int64_t Topology::device_type(const std::string& dev) const {
    const auto it = types_.find(dev);
    return it == types_.end() ? -1 : it->second;
}

bool Topology::is_int_up(const std::string& ip) const {
    const IfRow* r = route.find(ip);
    return r && r->up;
}


bool Topology::is_next_hop_in_subnet(const std::string& ip) const {
    const IfRow* r = route.find(ip);
    return r && row_in_subnet(*r);
}

std::string Topology::protocol_of(const std::string& table, const std::string& ip) const {
    const View* v = view_of_table(table);
    const IfRow* r = v ? v->find(ip) : nullptr;
    return r ? r->proto : std::string();
}

bool Topology::is_protocol_of_ip(const std::string& table, const std::string& letter, const std::string& ip) const {
    const View* v = view_of_table(table);
    const IfRow* r = v ? v->find(ip) : nullptr;
    return r && r->proto == letter;
}

}  // namespace tw::sim
