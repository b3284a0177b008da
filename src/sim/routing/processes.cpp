// router rip|eigrp|ospf|bgp, network and no network / no router. A network
// statement marks every interface of the current router whose subnet number
// equals the typed network; under RIP and EIGRP also every interface of the
// typed classful network (network 10.0.0.0 takes all of 10.0.0.0/8), and
// under OSPF every interface whose address the wildcard covers. no network
// takes the process off the interfaces the same statement would mark, and
// no router eigrp AS ends that AS only.
#include "sim/routing/processes.h"

#include <optional>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/routing/handlers.h"
#include "sim/core/network_address.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

namespace {

std::string q(const std::string& table) { return db::quote_ident(table); }

std::vector<long long> device_areas(Sim& sim) {
    std::vector<long long> areas;
    auto st = sim.db.query("SELECT i.int_area_num FROM " + q(sim.tables.tbl_ospf_ip) + " i JOIN " +
                               q(sim.tables.tbl_rout_dev) + " d ON d.dev_no = i.ref WHERE d.dev_name = ? ORDER BY i.rowid",
                           {sim.interp.cur_device_name});
    while (st.next()) areas.push_back(st.integer(0));
    return areas;
}

// The classful network of an address: class A keeps one octet, B two, C
// three; empty for any other address.
std::string classful_network(const std::string& ip) {
    const auto o = parse_dotted(ip);
    if (!o) return {};
    const char* mask = (*o)[0] >= 1 && (*o)[0] < 128 ? "255.0.0.0" : (*o)[0] < 192 ? "255.255.0.0"
                                                         : (*o)[0] < 224               ? "255.255.255.0" : nullptr;
    return mask && (*o)[0] >= 1 ? network_address(ip, mask) : std::string();
}

// Whether a network statement takes the interface: its subnet as typed;
// under RIP and EIGRP also the classful network that holds it; under OSPF
// every address the wildcard covers (the wildcard's 1 bits are ignored).
bool network_covers(const std::string& letter, const std::string& network, const std::string& wildcard,
                    const std::string& ip, const std::string& mask) {
    const std::string subnet = network_address(ip, mask);
    if (subnet.empty()) return false;
    if (subnet == network) return true;
    if (letter == "r" || letter == "e") return classful_network(ip) == network;
    if (letter != "o") return false;
    const auto n = parse_dotted(network), w = parse_dotted(wildcard), a = parse_dotted(ip);
    if (!n || !w || !a) return false;
    for (int i = 0; i < 4; ++i)
        if (((*n)[i] & ~(*w)[i] & 0xff) != ((*a)[i] & ~(*w)[i] & 0xff)) return false;
    return true;
}

// The addresses of the current router that a network statement of the
// process takes, in table order.
std::vector<std::string> covered_addresses(Sim& sim, const std::string& letter, const std::string& network,
                                           const std::string& wildcard) {
    std::vector<std::string> out;
    auto st = sim.db.query("SELECT i.ip, i.mask FROM " + q(sim.tables.tbl_rout_dev) + " d JOIN " +
                               q(sim.tables.tbl_route_ip) + " i ON d.dev_no = i.ref WHERE d.dev_name = ? ORDER BY i.rowid",
                           {sim.interp.cur_device_name});
    while (st.next())
        if (network_covers(letter, network, wildcard, st.text(0), st.text(1))) out.push_back(st.text(0));
    return out;
}

// The AS number typed as word n of the line (router eigrp AS, no router
// eigrp AS), kept as a wide number: an AS that a 16-bit field would wrap
// never compares equal to a different one.
std::optional<std::int64_t> typed_as(Sim& sim, std::size_t n) {
    const auto words = core::split(sim.interp.cmd_line, ' ');
    if (words.size() <= n) return std::nullopt;
    const auto as = core::read_number(words[n]);
    if (!as) return std::nullopt;
    return static_cast<std::int64_t>(core::round_half_even(*as));
}

std::int64_t as_rows(Sim& sim, std::int64_t device) {
    auto n = sim.db.scalar("SELECT count(*) FROM eigrp_asnum WHERE dev_no = ?", {device});
    return n ? std::get<std::int64_t>(*n) : 0;
}

}  // namespace

void join_area_to_backbone(Sim& sim, long long area) {
    const std::string t = q(sim.tables.tbl_ospf_ip);
    sim.db.exec("UPDATE " + t + " SET con_to_backbone = -1 WHERE int_area_num = ?", {static_cast<std::int64_t>(area)});
    sim.db.exec("UPDATE " + t + " SET nxt_con_to_backbone = -1 WHERE nxt_int_area_num = ?",
                {static_cast<std::int64_t>(area)});
}

void network_cmd(Sim& sim, const std::string& network, const std::string& wildcard, long long area) {
    const std::string letter = sim.interp.cur_routing_protocol;
    for (const std::string& ip : covered_addresses(sim, letter, network, wildcard)) {
        if (letter == "o") {
            ospf_network_area(sim, ip, area);
        } else if (letter == "r") {
            sim.db.exec("UPDATE " + q(sim.tables.tbl_route_ip) + " SET nw_protocol = 'r' WHERE ip = ?", {ip});
        } else if (letter == "e") {
            sim.db.exec("UPDATE " + q(sim.tables.tbl_eigrp_ip) + " SET nw_protocol = 'e' WHERE ip = ?", {ip});
        } else if (letter == "b") {
            sim.db.exec("UPDATE " + q(sim.tables.tbl_bgp_ip) + " SET nw_protocol = 'b', as_number = ? WHERE ip_add = ?",
                        {static_cast<std::int64_t>(sim.interp.cur_bgp_as), ip});
        }
    }
}

void ospf_network_area(Sim& sim, const std::string& address, long long area) {
    const std::string t = q(sim.tables.tbl_ospf_ip);
    const std::int64_t a = area;
    // An interface put into an area is in a normal area until area ... stub
    // says otherwise on this router.
    sim.db.exec("UPDATE " + t + " SET nw_protocol = 'o', int_area_num = ?,"
                " int_area_type = CASE WHEN int_area_type IN ('S', 'T') THEN int_area_type ELSE 'N' END WHERE ip = ?",
                {a, address});
    std::string far_dev, far_int;
    {
        auto st = sim.db.query("SELECT next_hop_devname, next_hop_intname FROM " + t +
                                   " WHERE ip = ? ORDER BY rowid LIMIT 1",
                               {address});
        if (st.next()) {
            far_dev = st.text(0);
            far_int = st.text(1);
        }
    }
    // The far end learns this end's area; it does not join OSPF itself.
    if (!far_dev.empty() && far_dev != "UA") {
        const std::int64_t far_no = find_dev_no(sim, far_dev).value_or(0);
        if (!far_int.empty() && far_int != "UA")
            sim.db.exec("UPDATE " + t + " SET nxt_int_area_num = ?, nxt_int_area_type = CASE WHEN nxt_int_area_type"
                        " IN ('S', 'T') THEN nxt_int_area_type ELSE 'N' END WHERE int_name = ? AND ref = ?",
                        {a, far_int, far_no});
    }
    if (area != 0) {
        for (long long own : device_areas(sim))
            if (own == 0) join_area_to_backbone(sim, area);
        auto joined = sim.db.scalar("SELECT count(*) FROM " + t + " i JOIN " + q(sim.tables.tbl_rout_dev) +
                                        " d ON d.dev_no = i.ref WHERE i.int_area_num = ? AND i.con_to_backbone <> 0",
                                    {a});
        if (joined && std::get<std::int64_t>(*joined) > 0) join_area_to_backbone(sim, area);
    } else {
        for (long long own : device_areas(sim))
            if (own != -1) join_area_to_backbone(sim, own);
    }
}

void no_router_cmd(Sim& sim) {
    const auto no = find_dev_no(sim, sim.interp.cur_device_name);
    if (!no) return;
    const std::string& letter = sim.interp.cur_routing_protocol;
    if (letter == "r")
        sim.db.exec("UPDATE " + q(sim.tables.tbl_route_ip) + " SET nw_protocol = 'd' WHERE ref = ?", {*no});
    if (letter == "o")
        sim.db.exec("UPDATE " + q(sim.tables.tbl_ospf_ip) + " SET nw_protocol = 'd' WHERE ref = ?", {*no});
    if (letter == "e") {
        sim.db.exec("UPDATE " + q(sim.tables.tbl_eigrp_ip) + " SET nw_protocol = 'd' WHERE ref = ?", {*no});
        sim.db.exec("DELETE FROM eigrp_asnum WHERE dev_no = ?", {*no});
    }
    sim.db.exec("UPDATE " + q(sim.tables.tbl_nat_inout) + " SET in_gl_rprot = 'd', out_gl_rprot = 'd' WHERE ref = ?",
                {*no});
    sim.db.exec("UPDATE nat_pool SET glob_port = 'd' WHERE dev_ref = ?", {*no});
}

void no_network_cmd(Sim& sim, const std::string& network, const std::string& wildcard, long long area) {
    const std::string letter = sim.interp.cur_routing_protocol;
    const auto& t = sim.tables;
    for (const std::string& ip : covered_addresses(sim, letter, network, wildcard)) {
        if (letter == "o")
            sim.db.exec("UPDATE " + q(t.tbl_ospf_ip) + " SET nw_protocol = 'd' WHERE ip = ? AND nw_protocol = 'o'"
                        " AND int_area_num = ?",
                        {ip, static_cast<std::int64_t>(area)});
        else if (letter == "r")
            sim.db.exec("UPDATE " + q(t.tbl_route_ip) + " SET nw_protocol = 'd' WHERE ip = ? AND nw_protocol = 'r'", {ip});
        else if (letter == "e")
            sim.db.exec("UPDATE " + q(t.tbl_eigrp_ip) + " SET nw_protocol = 'd' WHERE ip = ? AND nw_protocol = 'e'", {ip});
        else if (letter == "b")
            sim.db.exec("UPDATE " + q(t.tbl_bgp_ip) + " SET nw_protocol = 'd' WHERE ip_add = ? AND nw_protocol = 'b'",
                        {ip});
    }
}

void save_eigrp_asnum(Sim& sim) {
    const auto no = find_dev_no(sim, sim.interp.cur_device_name);
    const auto as = typed_as(sim, 2);
    if (!no || !as) return;
    sim.db.exec("INSERT INTO eigrp_asnum (dev_no, As_Num) VALUES (?, ?)", {*no, *as});
}

void no_router_eigrp_cmd(Sim& sim) {
    const auto no = find_dev_no(sim, sim.interp.cur_device_name);
    const auto as = typed_as(sim, 3);
    if (!no || !as) return;
    const std::int64_t before = as_rows(sim, *no);
    sim.db.exec("DELETE FROM eigrp_asnum WHERE dev_no = ? AND As_Num = ?", {*no, *as});
    const std::int64_t left = as_rows(sim, *no);
    // The interface table holds one EIGRP letter, not the AS that set it: the
    // interfaces leave EIGRP only with the router's last AS.
    if (before > 0 && left == 0) no_router_cmd(sim);
}

long long get_eigrp_asnum(Sim& sim, const std::string& device) {
    const auto no = find_dev_no(sim, device);
    if (!no) return 0;
    auto v = sim.db.scalar("SELECT As_Num FROM eigrp_asnum WHERE dev_no = ? ORDER BY rowid LIMIT 1", {*no});
    return v && !std::holds_alternative<std::monostate>(*v) ? std::get<std::int64_t>(*v) : 0;
}

}  // namespace tw::sim
