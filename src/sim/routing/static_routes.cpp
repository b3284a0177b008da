// ip route stores one row per route, the default route 0.0.0.0 0.0.0.0 too;
// no ip route removes the one route it names.
#include "sim/routing/static_routes.h"

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/routing/handlers.h"
#include "sim/core/network_address.h"

namespace tw::sim {

namespace {

// The default_gateway cell of the device's column (exact name), or nullopt
// when the row or the column is missing.
std::optional<std::string> gateway_cell(Sim& sim, const std::string& device) {
    auto st = sim.db.query("SELECT * FROM " + db::quote_ident(sim.tables.tbl_routervariables) +
                               " WHERE Config_Variable = 'default_gateway' ORDER BY rowid LIMIT 1");
    if (!st.next()) return std::nullopt;
    for (int i = 0; i < st.column_count(); ++i)
        if (st.column_name(i) == device) return st.text(i);
    return std::nullopt;
}

// Addresses name the same route whatever their leading zeros.
bool same_dotted(const std::string& a, const std::string& b) {
    const auto x = parse_dotted(a), y = parse_dotted(b);
    return x && y ? *x == *y : a == b;
}

// The row of the current router's static route to the destination and mask
// by the next hop; nullopt when it has none.
std::optional<std::int64_t> route_row(Sim& sim, const std::string& dest, const std::string& mask,
                                      const std::string& next_hop) {
    auto st = sim.db.query("SELECT rowid, dest_ipadd, dest_mask, nexthop_ipadd FROM staticroutedet WHERE refdev = ?"
                           " ORDER BY rowid",
                           {find_dev_no(sim, sim.interp.cur_device_name).value_or(0)});
    while (st.next())
        if (same_dotted(st.text(1), dest) && same_dotted(st.text(2), mask) && same_dotted(st.text(3), next_hop))
            return st.integer(0);
    return std::nullopt;
}

}  // namespace

bool gateway_unset(const std::string& value) {
    return value == "UA" || value == "NA" || value.empty() || core::same_ignoring_case(value, "unassigned");
}

std::optional<std::int64_t> find_dev_no(Sim& sim, const std::string& device) {
    auto v = sim.db.scalar("SELECT dev_no FROM " + db::quote_ident(sim.tables.tbl_rout_dev) +
                               " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
                           {device});
    if (!v || std::holds_alternative<std::monostate>(*v)) return std::nullopt;
    return std::get<std::int64_t>(*v);
}

void ip_route_cmd(Sim& sim) {
    const auto words = core::split(sim.interp.cmd_line, ' ');
    if (words.size() < 5) return;
    const std::string& dest = words[2];
    const std::string& mask = words[3];
    // Only the default route pairs the zero address with the zero mask.
    if ((dest == "0.0.0.0") != (mask == "0.0.0.0")) return;
    // A route typed again is the route the router has, not a second path.
    if (route_row(sim, dest, mask, words[4])) return;
    sim.db.exec("INSERT INTO staticroutedet (dest_ipadd, dest_mask, nexthop_ipadd, refdev) VALUES (?, ?, ?, ?)",
                {dest, mask, words[4], find_dev_no(sim, sim.interp.cur_device_name).value_or(0)});
}

void no_ip_route_cmd(Sim& sim) {
    const auto words = core::split(sim.interp.cmd_line, ' ');
    if (words.size() < 6) return;
    if (const auto row = route_row(sim, words[3], words[4], words[5]))
        sim.db.exec("DELETE FROM staticroutedet WHERE rowid = ?", {*row});
}

std::string has_default_gateway(Sim& sim, const std::string& device) {
    const auto cell = gateway_cell(sim, device);
    return cell && !gateway_unset(*cell) ? "dr" : "";
}

std::string has_static_routes(Sim& sim, const std::string& device) {
    const auto no = find_dev_no(sim, device);
    if (!no) return "";
    auto n = sim.db.scalar("SELECT count(*) FROM staticroutedet WHERE refdev = ?", {*no});
    return n && std::get<std::int64_t>(*n) > 0 ? "sr" : "";
}

bool static_route_match(const std::string& target, const std::string& network, const std::string& mask,
                        const std::string& hop_mask) {
    const std::string route = network_address(network, mask);
    const std::string wanted = network_address(target, hop_mask);
    return !route.empty() && route == wanted;
}

std::string get_default_gateway(Sim& sim) {
    return gateway_cell(sim, sim.interp.cur_device_name).value_or("");
}

}  // namespace tw::sim
