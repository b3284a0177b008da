/*
 * Loads a device table joined with its interface table into a View, and answers questions about
 * the cable and subnet of a row. load_view first finds out which columns the two tables have,
 * builds a query from those, and hands each finished row to View::add, which stores it and indexes
 * it by address and by device. Lookups then return pointers into the view's own storage, so they
 * last only as long as the view does.
 */
#include "sim/routing/interface_view.h"

#include <algorithm>
#include <array>

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/core/network_address.h"
#include "sim/core/numbers.h"
#include "sim/interfaces/link_state.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

// The columns an interface view reads. The tables of different labs may
// lack some of them (they then read as unset).
enum ViewColumn {
    // The order must match kViewColumnNames entry for entry, since load_view uses one index for
    // both; kViewColumns comes last so that it equals the count.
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

// A column that neither table has (index -1) and a null value both come back as no value, so an
// unset area stays distinct from area 0.
std::optional<std::int64_t> opt_int(const db::Stmt& st, int i) {
    if (i < 0 || st.is_null(i)) return std::nullopt;
    return st.integer(i);
}

std::string opt_text(const db::Stmt& st, int i) { return i < 0 ? std::string() : st.text(i); }

bool opt_flag(const db::Stmt& st, int i) { return i >= 0 && db::truthy(st.value(i)); }

}  // namespace

// Reads only the columns the search asks, each from the device table if it
// has one of that name, else from the interface table. A row is up when it is
// not shut and its link carries frames.
void load_view(Sim& sim, View& view, const std::string& dev_table, const std::string& if_table,
               const std::string& protocol) {
    const LinkCarriers links(sim);
    const auto dev_columns = sim.db.table_columns(dev_table);
    const auto& if_columns = sim.db.table_columns(if_table);
    std::string select = "SELECT d.dev_name";
    std::array<int, kViewColumns> at{};  // each column's place in the query, -1 when neither table has it
    // Place 0 is taken by dev_name. The counter moves only when a column is found, so the places
    // stay in step with the select list even when some columns are missing.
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
    std::string from = " FROM " + db::quote_ident(dev_table) + " d JOIN " + db::quote_ident(if_table) +
                       " i ON d.dev_no = i.ref";
    std::vector<db::Value> params;
    // An interface table without nw_protocol cannot be filtered, so all its joined rows are loaded
    // even when a protocol is given.
    if (!protocol.empty() && has_column(if_columns, "nw_protocol")) {
        from += " WHERE i.nw_protocol = ?";
        params.push_back(protocol);
    }
    auto st = sim.db.query(select + from + " ORDER BY i.rowid", params);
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
        // Must follow the device, name and frame relay fields, which carries() takes as arguments.
        // A row already down stays down.
        r.up = r.up && links.carries(r.dev, r.int_name, r.l2_frame);
        view.add(std::move(r));
    }
}

void View::add(IfRow row) {
    // The indexes hold pointers to this element, which a deque leaves in place when more are
    // appended; a vector could move its rows and leave the pointers dangling.
    const IfRow& r = rows_.emplace_back(std::move(row));
    // emplace leaves an existing entry alone, so with a duplicate address the first row added is
    // the one find returns.
    by_ip_.emplace(r.ip, &r);
    by_dev_[r.dev].push_back(&r);
}

const IfRow* View::find(std::string_view ip) const {
    const auto it = by_ip_.find(ip);
    return it == by_ip_.end() ? nullptr : it->second;
}

const std::vector<const IfRow*>& View::rows_of(std::string_view dev) const {
    // One shared empty list, so that an unknown device can still be answered by reference.
    static const std::vector<const IfRow*> none;
    const auto it = by_dev_.find(dev);
    return it == by_dev_.end() ? none : it->second;
}

const std::string& cable_of(const View& route, const IfRow& row) {
    // The name up to its first dot: "Serial0.1" gives "Serial0". Without a dot the whole name
    // remains, which the size test below takes to mean that this is no sub-interface.
    const std::string_view port = std::string_view(row.int_name).substr(0, row.int_name.find('.'));
    if (!gateway_unset(row.nh_dev) || port.size() == row.int_name.size()) return row.nh_dev;
    for (const IfRow* r : route.rows_of(row.dev))
        if (core::same_ignoring_case(r->int_name, port)) return r->nh_dev;
    // No row of the device bears the port's name, so the row's own unset value is returned. Each
    // return refers to a string inside a row, so the caller must keep that row alive.
    return row.nh_dev;
}

bool row_in_subnet(const IfRow& row) {
    // The far end counts as unset when its address and mask are both empty or both "UA".
    const bool set = (!row.nh_ip.empty() || !row.nh_mask.empty()) && (row.nh_ip != "UA" || row.nh_mask != "UA");
    if (!set) return false;
    const std::string here = network_address(row.ip, row.mask);
    // An empty network on this side never matches, or two rows' ends that both gave an empty
    // result would pass as one subnet.
    return !here.empty() && here == network_address(row.nh_ip, row.nh_mask);
}

}  // namespace tw::sim
