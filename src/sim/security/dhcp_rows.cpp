/*
 * Looks up DHCP pools and leases in dhcp_info_tbl for both the server and the client code. Two
 * lookups find a pool, one from the client's end of a link and one from a named router; both build
 * it with the same column list and accept it only if its network holds the router's own interface
 * address. Nothing is written or cached here, so each call sees the table as it stands.
 */
#include "sim/security/dhcp_rows.h"

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/core/network_address.h"

namespace tw::sim {

namespace {

// The order is fixed: pool_from reads these as columns 0 to 4, and pool_serving adds its own as 5
// and 6.
constexpr const char* kPoolColumns = "d.ip_add_range, d.mask_add, d.dns_serv_addr, d.default_gate_addr, d.domain_name";

ServedPool pool_from(db::Stmt& st) { return {st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)}; }

}  // namespace

bool pool_holds(const ServedPool& pool, const std::string& address) {
    return same_network(pool.network, address, pool.mask);
}

std::optional<ServedPool> pool_serving(Sim& sim, const std::string& device, const std::string& interface_name) {
    auto st = sim.db.query(std::string("SELECT ") + kPoolColumns + ", i.ip, " +
                               core::interface_up_sql(sim.tables.tbl_route_ip, "i") + " FROM dhcp_info_tbl d JOIN " +
                               db::quote_ident(sim.tables.tbl_route_ip) +
                               " i ON i.ref = d.ref AND i.int_name = d.int_name WHERE d.dhcp_type = 'server'"
                               " AND d.ip_add_range <> 'UA' AND d.next_hop_intname = ? AND d.next_hop_dev = ?"
                               " ORDER BY d.rowid",
                           {interface_name, device});
    // A row whose interface is down or outside the pool's network is passed over, so a later row
    // can still serve.
    while (st.next()) {
        const ServedPool pool = pool_from(st);
        if (db::truthy(st.value(6)) && pool_holds(pool, st.text(5))) return pool;
    }
    return std::nullopt;
}

std::optional<ServedPool> pool_of_router_on(Sim& sim, const std::string& router, const std::string& interface_address) {
    auto st = sim.db.query(std::string("SELECT ") + kPoolColumns + " FROM dhcp_info_tbl d JOIN " +
                               db::quote_ident(sim.tables.tbl_rout_dev) +
                               " r ON r.dev_no = d.ref WHERE r.dev_name = ? AND d.dhcp_type = 'server'"
                               " AND d.ip_add_range <> 'UA' AND d.next_hop_dev <> 'UA' ORDER BY d.rowid LIMIT 1",
                           {router});
    // The pool commands write the same settings on every linked row, so the first one stands for
    // the router.
    if (!st.next()) return std::nullopt;
    const ServedPool pool = pool_from(st);
    if (!pool_holds(pool, interface_address)) return std::nullopt;
    return pool;
}

std::optional<std::string> leased_address(Sim& sim, std::int64_t device, const std::string& interface_name) {
    auto st = sim.db.query("SELECT ip_add FROM dhcp_info_tbl WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                           {device, interface_name});
    if (!st.next()) return std::nullopt;
    // May be "UA", meaning the row exists but holds no lease; ip_address_dhcp_cmd treats that
    // differently from nullopt.
    return st.text(0);
}

}  // namespace tw::sim
