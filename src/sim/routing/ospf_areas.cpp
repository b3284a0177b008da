// area N stub [no-summary] and area N virtual-link R under router ospf. A stub
// marks only the current router's interfaces in the area (and tells their
// neighbours); a virtual link takes effect when its second end is typed, on
// the router it names, naming the first router back.
#include <algorithm>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/routing/handlers.h"
#include "sim/core/network_address.h"
#include "sim/routing/processes.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

std::string q(const std::string& table) { return db::quote_ident(table); }

bool has_row_in_area(Sim& sim, std::int64_t dev_no, long long area) {
    auto n = sim.db.scalar("SELECT count(*) FROM " + q(sim.tables.tbl_ospf_ip) + " WHERE ref = ? AND int_area_num = ?",
                           {dev_no, static_cast<std::int64_t>(area)});
    return n && std::get<std::int64_t>(*n) > 0;
}

// The router id must rank at least as high as every address of its router.
bool is_highest_address(Sim& sim, const std::string& router_id, std::int64_t far_no) {
    const std::string id = core::address_rank_text(router_id);
    auto st = sim.db.query("SELECT ip FROM " + q(sim.tables.tbl_ospf_ip) + " WHERE ref = ? ORDER BY rowid", {far_no});
    while (st.next()) {
        const std::string other = core::address_rank_text(st.text(0));
        if (!other.empty() && id < other) return false;
    }
    return true;
}

void set_virtual_link(Sim& sim, const std::string& device, long long area, const std::string& to_router) {
    sim.db.exec("UPDATE " + q(sim.tables.tbl_ospf_dev) +
                    " SET virtual_link = -1, transit_area = ?, vlink_to_router = ? WHERE dev_name = ?",
                {static_cast<std::int64_t>(area), to_router, device});
}

}  // namespace

std::string area_stub_cmd(Sim& sim, long long area, char type) {
    if (area == 0) return "Backbone area(Area 0) cannot be set as stub type";
    const std::string& me = sim.interp.cur_device_name;
    const std::int64_t own = find_dev_no(sim, me).value_or(0);
    const std::string letter(1, type);
    const std::string t = q(sim.tables.tbl_ospf_ip);
    sim.db.exec("UPDATE " + t + " SET int_area_type = ? WHERE int_area_num = ? AND ref = ?",
                {letter, static_cast<std::int64_t>(area), own});
    // The neighbours learn the new type of this router's interfaces.
    sim.db.exec("UPDATE " + t + " SET nxt_int_area_type = ? WHERE nxt_int_area_num = ? AND next_hop_devname = ?",
                {letter, static_cast<std::int64_t>(area), me});
    return {};
}

std::string area_virtual_link_cmd(Sim& sim, long long area, const std::string& router_id) {
    const std::string t = q(sim.tables.tbl_ospf_ip);
    const std::int64_t a = area;
    auto stub = sim.db.scalar("SELECT count(*) FROM " + t + " WHERE int_area_num = ? AND int_area_type IN ('S', 'T')", {a});
    if (stub && std::get<std::int64_t>(*stub) > 0) return "Stub areas cannot act as transit areas";

    const std::string& me = sim.interp.cur_device_name;
    const auto own = find_dev_no(sim, me);
    if (!own || !has_row_in_area(sim, *own, area)) return {};
    std::string far;
    std::int64_t far_no = 0;
    {
        auto st = sim.db.query("SELECT d.dev_name, d.dev_no FROM " + t + " i JOIN " + q(sim.tables.tbl_rout_dev) +
                                   " d ON d.dev_no = i.ref WHERE i.ip = ? AND i.ref <> ? ORDER BY i.rowid LIMIT 1",
                               {router_id, *own});
        if (!st.next()) return {};
        far = st.text(0);
        far_no = st.integer(1);
    }
    if (!is_highest_address(sim, router_id, far_no) || !has_row_in_area(sim, far_no, area)) return {};
    std::int64_t backbone_no = 0;
    {
        auto st = sim.db.query("SELECT ref FROM " + t + " WHERE ref IN (?, ?) AND int_area_num = 0 ORDER BY rowid LIMIT 1",
                               {far_no, *own});
        if (!st.next()) return {};
        backbone_no = st.integer(0);
    }

    auto& pending = sim.protocols.pending_virtual_links;
    const auto found = std::find(pending.begin(), pending.end(), far + me);
    if (found == pending.end()) {
        pending.push_back(me + far);
        return {};
    }
    pending.erase(found);
    // The second end completes the link: unless this router is the one in
    // the backbone, its areas now reach the backbone through the transit
    // area.
    if (backbone_no != *own) {
        std::vector<long long> areas;
        auto st = sim.db.query("SELECT int_area_num FROM " + t + " WHERE ref = ? AND int_area_num NOT IN (0, -1) ORDER BY rowid",
                               {*own});
        while (st.next()) areas.push_back(st.integer(0));
        for (long long joined : areas) join_area_to_backbone(sim, joined);
    }
    set_virtual_link(sim, me, area, router_id);
    std::string own_id;
    {
        auto st = sim.db.query("SELECT device_id FROM " + q(sim.tables.tbl_ospf_dev) + " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                               {me});
        if (st.next()) own_id = st.text(0);
    }
    set_virtual_link(sim, far, area, own_id);
    return {};
}

}  // namespace tw::sim
