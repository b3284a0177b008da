#include "sim/reach/topology.h"

#include <algorithm>
#include <cctype>

#include "sim/app/sim.h"
#include "sim/core/network_address.h"

namespace tw::sim {

namespace {

// Device names and addresses compare without regard to case, as the tables do.
std::string key(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The columns of an interface view, looked up once per query: the tables of
// different labs may lack some of them (they then read as unset).
struct ViewColumns {
    explicit ViewColumns(const db::Stmt& st)
        : int_name(st.column_index("int_name")), ip(st.column_index("ip")), mask(st.column_index("mask")),
          nh_ip(st.column_index("next_hopip")), nh_mask(st.column_index("next_hopmask")),
          nh_dev(st.column_index("next_hop_devname")), nh_int(st.column_index("next_hop_intname")),
          proto(st.column_index("nw_protocol")), up(st.column_index("int_status")), metric(st.column_index("metric")),
          l2_isdn(st.column_index("l2_isdn")), l2_frame(st.column_index("l2_frame")),
          area(st.column_index("int_area_num")), nxt_area(st.column_index("nxt_int_area_num")),
          area_type(st.column_index("int_area_type")), nxt_area_type(st.column_index("nxt_int_area_type")),
          backbone(st.column_index("con_to_backbone")), nxt_backbone(st.column_index("nxt_con_to_backbone")),
          virtual_link(st.column_index("virtual_link")) {}
    int int_name, ip, mask, nh_ip, nh_mask, nh_dev, nh_int, proto, up, metric, l2_isdn, l2_frame, area, nxt_area,
        area_type, nxt_area_type, backbone, nxt_backbone, virtual_link;
};

std::optional<std::int64_t> opt_int(const db::Stmt& st, int i) {
    if (i < 0 || st.is_null(i)) return std::nullopt;
    return st.integer(i);
}

std::string opt_text(const db::Stmt& st, int i) { return i < 0 ? std::string() : st.text(i); }

bool opt_flag(const db::Stmt& st, int i) { return i >= 0 && db::truthy(st.value(i)); }

void load_view(Sim& sim, View& view, const std::string& dev_table, const std::string& if_table) {
    auto st = sim.db.query("SELECT d.dev_name AS dev_name, d.* , i.* FROM " + db::quote_ident(dev_table) + " d JOIN " +
                           db::quote_ident(if_table) + " i ON d.dev_no = i.ref ORDER BY i.rowid");
    const ViewColumns c(st);
    while (st.next()) {
        IfRow r;
        r.dev = st.text(0);
        r.int_name = opt_text(st, c.int_name);
        r.ip = opt_text(st, c.ip);
        r.mask = opt_text(st, c.mask);
        r.nh_ip = opt_text(st, c.nh_ip);
        r.nh_mask = opt_text(st, c.nh_mask);
        r.nh_dev = opt_text(st, c.nh_dev);
        r.nh_int = opt_text(st, c.nh_int);
        r.proto = opt_text(st, c.proto);
        r.up = opt_flag(st, c.up);
        r.metric = opt_int(st, c.metric).value_or(0);
        r.l2_isdn = opt_flag(st, c.l2_isdn);
        r.l2_frame = opt_flag(st, c.l2_frame);
        r.area = opt_int(st, c.area);
        r.nxt_area = opt_int(st, c.nxt_area);
        r.area_type = opt_text(st, c.area_type);
        r.nxt_area_type = opt_text(st, c.nxt_area_type);
        r.backbone = opt_flag(st, c.backbone);
        r.nxt_backbone = opt_flag(st, c.nxt_backbone);
        r.virtual_link = opt_flag(st, c.virtual_link);
        view.add(std::move(r));
    }
}

}  // namespace

void View::add(IfRow row) {
    const std::size_t i = rows_.size();
    by_ip_.emplace(key(row.ip), i);
    by_dev_[key(row.dev)].push_back(i);
    rows_.push_back(std::move(row));
}

const IfRow* View::find(const std::string& ip) const {
    const auto it = by_ip_.find(key(ip));
    return it == by_ip_.end() ? nullptr : &rows_[it->second];
}

std::vector<const IfRow*> View::rows_of(const std::string& dev) const {
    std::vector<const IfRow*> out;
    const auto it = by_dev_.find(key(dev));
    if (it != by_dev_.end())
        for (std::size_t i : it->second) out.push_back(&rows_[i]);
    return out;
}

Topology::Topology(Sim& sim)
    : route_table(sim.tables.tbl_route_ip), ospf_table(sim.tables.tbl_ospf_ip), eigrp_table(sim.tables.tbl_eigrp_ip) {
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
        while (st.next()) dev_no_.emplace(key(st.text(1)), st.integer(0));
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
        while (st.next())
            encap_.emplace(std::make_pair(key(st.text(0)), key(st.text(1))), std::make_pair(st.text(2), st.text(3)));
    }
    {
        auto st = sim.db.query("SELECT \"index\", Device_Name FROM device ORDER BY rowid");
        while (st.next()) types_.emplace(key(st.text(1)), st.integer(0));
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
    const auto no = dev_no_.find(key(dev));
    if (no == dev_no_.end()) return none;
    const auto it = static_routes_.find(no->second);
    return it == static_routes_.end() ? none : it->second;
}

std::int64_t Topology::eigrp_asnum(const std::string& dev) const {
    const auto no = dev_no_.find(key(dev));
    if (no == dev_no_.end()) return 0;
    const auto it = asnum_.find(no->second);
    return it == asnum_.end() ? 0 : it->second;
}

std::optional<std::pair<std::string, std::string>> Topology::encapsulation(const std::string& dev,
                                                                          const std::string& int_name) const {
    const auto it = encap_.find({key(dev), key(int_name)});
    if (it == encap_.end()) return std::nullopt;
    return it->second;
}

std::int64_t Topology::device_type(const std::string& dev) const {
    const auto it = types_.find(key(dev));
    return it == types_.end() ? -1 : it->second;
}

bool Topology::is_int_up(const std::string& ip) const {
    const IfRow* r = route.find(ip);
    return r && r->up;
}

bool row_in_subnet(const IfRow& row) {
    const bool set = (!row.nh_ip.empty() || !row.nh_mask.empty()) && (row.nh_ip != "UA" || row.nh_mask != "UA");
    if (!set) return false;
    const std::string here = network_address(row.ip, row.mask);
    return !here.empty() && here == network_address(row.nh_ip, row.nh_mask);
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
