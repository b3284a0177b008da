#include "sim/reach/topology.h"

#include <algorithm>
#include <array>
#include <functional>

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/core/network_address.h"
#include "sim/core/numbers.h"

namespace tw::sim {

namespace {

// The columns an interface view reads. The tables of different labs may
// lack some of them (they then read as unset).
enum ViewColumn {
    kIntName, kIp, kMask, kNextHopIp, kNextHopMask, kNextHopDev, kNextHopInt, kProtocol, kStatus, kMetric, kIsdn,
    kFrame, kArea, kNextArea, kAreaType, kNextAreaType, kBackbone, kNextBackbone, kVirtualLink, kViewColumns
};
constexpr std::array<const char*, kViewColumns> kViewColumnNames = {
    "int_name",     "ip",               "mask",          "next_hopip",        "next_hopmask",
    "next_hop_devname", "next_hop_intname", "nw_protocol", "int_status",      "metric",
    "l2_isdn",      "l2_frame",         "int_area_num",  "nxt_int_area_num",  "int_area_type",
    "nxt_int_area_type", "con_to_backbone", "nxt_con_to_backbone", "virtual_link"};

bool has_column(const std::vector<db::ColumnInfo>& columns, std::string_view name) {
    return std::any_of(columns.begin(), columns.end(),
                       [&](const db::ColumnInfo& c) { return core::same_ignoring_case(c.name, name); });
}

std::optional<std::int64_t> opt_int(const db::Stmt& st, int i) {
    if (i < 0 || st.is_null(i)) return std::nullopt;
    return st.integer(i);
}

std::string opt_text(const db::Stmt& st, int i) { return i < 0 ? std::string() : st.text(i); }

bool opt_flag(const db::Stmt& st, int i) { return i >= 0 && db::truthy(st.value(i)); }

// Reads only the columns the search asks, each from the device table if it
// has one of that name, else from the interface table. A row is up when it is
// not shut and its link carries frames.
void load_view(Sim& sim, View& view, const std::string& dev_table, const std::string& if_table,
               const std::function<bool(const IfRow&)>& link_carries) {
    const auto dev_columns = sim.db.table_columns(dev_table);
    const auto& if_columns = sim.db.table_columns(if_table);
    std::string select = "SELECT d.dev_name";
    std::array<int, kViewColumns> at{};  // each column's place in the query, -1 when neither table has it
    int next = 1;
    for (int k = 0; k < kViewColumns; ++k) {
        const char* name = kViewColumnNames[k];
        const bool of_device = has_column(dev_columns, name);
        const bool of_interface = !of_device && has_column(if_columns, name);
        at[k] = of_device || of_interface ? next++ : -1;
        if (of_device)
            select += ", d." + db::quote_ident(name);
        else if (of_interface && k == kStatus)
            select += ", " + core::interface_up_sql(if_table, "i");  // a sub-interface is up only with its port
        else if (of_interface)
            select += ", i." + db::quote_ident(name);
    }
    auto st = sim.db.query(select + " FROM " + db::quote_ident(dev_table) + " d JOIN " + db::quote_ident(if_table) +
                           " i ON d.dev_no = i.ref ORDER BY i.rowid");
    while (st.next()) {
        IfRow r;
        r.dev = st.text(0);
        r.int_name = opt_text(st, at[kIntName]);
        r.ip = opt_text(st, at[kIp]);
        r.mask = opt_text(st, at[kMask]);
        r.nh_ip = opt_text(st, at[kNextHopIp]);
        r.nh_mask = opt_text(st, at[kNextHopMask]);
        r.nh_dev = opt_text(st, at[kNextHopDev]);
        r.nh_int = opt_text(st, at[kNextHopInt]);
        r.proto = opt_text(st, at[kProtocol]);
        r.up = opt_flag(st, at[kStatus]);
        r.metric = opt_int(st, at[kMetric]).value_or(0);
        r.l2_isdn = opt_flag(st, at[kIsdn]);
        r.l2_frame = opt_flag(st, at[kFrame]);
        r.area = opt_int(st, at[kArea]);
        r.nxt_area = opt_int(st, at[kNextArea]);
        r.area_type = opt_text(st, at[kAreaType]);
        r.nxt_area_type = opt_text(st, at[kNextAreaType]);
        r.backbone = opt_flag(st, at[kBackbone]);
        r.nxt_backbone = opt_flag(st, at[kNextBackbone]);
        r.virtual_link = opt_flag(st, at[kVirtualLink]);
        r.up = r.up && link_carries(r);
        view.add(std::move(r));
    }
}

}  // namespace

void View::add(IfRow row) {
    const IfRow& r = rows_.emplace_back(std::move(row));
    by_ip_.emplace(r.ip, &r);
    by_dev_[r.dev].push_back(&r);
}

const IfRow* View::find(std::string_view ip) const {
    const auto it = by_ip_.find(ip);
    return it == by_ip_.end() ? nullptr : it->second;
}

const std::vector<const IfRow*>& View::rows_of(std::string_view dev) const {
    static const std::vector<const IfRow*> none;
    const auto it = by_dev_.find(dev);
    return it == by_dev_.end() ? none : it->second;
}

Topology::Topology(Sim& sim)
    : nat(sim), route_table(sim.tables.tbl_route_ip), ospf_table(sim.tables.tbl_ospf_ip), eigrp_table(sim.tables.tbl_eigrp_ip) {
    const TableSet& t = sim.tables;
    {
        auto st = sim.db.query("SELECT d.dev_name, i.int_name, i.encap_short, i.lmi_type, i.prot FROM int_device d"
                               " JOIN int_det i ON d.\"index\" = i.ref ORDER BY i.rowid");
        while (st.next()) {
            const std::string encap = st.text(2);
            const bool frame_relay = core::same_ignoring_case(encap, "framerelay");
            const bool protocol_up = core::same_ignoring_case(st.text(4), "up");
            encap_[st.text(0)].emplace(st.text(1), std::make_pair(encap, st.text(3)));
            if (frame_relay || !protocol_up) port_links_[st.text(0)].emplace(st.text(1), PortLink{protocol_up, frame_relay});
        }
    }
    // The line protocol is kept on the port's detail row (switches and hosts
    // have none); a frame-relay row carries frames only with a DLCI both
    // ends use.
    const auto link_carries = [this](const IfRow& r) {
        if (port_links_.empty()) return true;
        const auto of_dev = port_links_.find(r.dev);
        if (of_dev == port_links_.end()) return true;
        const auto port = of_dev->second.find(std::string_view(r.int_name).substr(0, r.int_name.find('.')));
        if (port == of_dev->second.end()) return true;
        return port->second.protocol_up && (!port->second.frame_relay || r.l2_frame);
    };
    load_view(sim, route, t.tbl_rout_dev, t.tbl_route_ip, link_carries);
    load_view(sim, ospf, t.tbl_ospf_dev, t.tbl_ospf_ip, link_carries);
    load_view(sim, eigrp, t.tbl_eigrp_dev, t.tbl_eigrp_ip, link_carries);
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
