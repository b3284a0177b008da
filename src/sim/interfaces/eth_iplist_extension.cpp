// The extension of the Ethernet address map for one address typed at the
// console of a switch or host: the address is paired with every router
// Ethernet interface of the lab whose subnet it lies on, linked to it or not.
// The whole-lab rebuild follows links instead; this one only compares subnets.
#include "sim/app/sim.h"
#include "sim/interfaces/handlers.h"
#include "sim/interfaces/iface_rows.h"
#include "sim/core/network_address.h"

namespace tw::sim {

namespace {

bool unassigned(const std::string& ip) {
    return iface::equals_ignoring_case(ip, "UA") || iface::equals_ignoring_case(ip, "Unassigned") ||
           iface::equals_ignoring_case(ip, "NA");
}

}  // namespace

void add_eth_iplist(Sim& sim, const std::string& address, const std::string& mask) {
    const std::string network = network_address(address, mask);
    if (network.empty()) return;
    std::vector<std::string> gateways;
    auto s = sim.db.query("SELECT i.ip, i.mask FROM " + db::quote_ident(sim.tables.tbl_route_ip) + " i JOIN " +
                          db::quote_ident(sim.tables.tbl_rout_dev) +
                          " d ON d.dev_no = i.ref WHERE i.int_name LIKE '%ethernet%' AND (SELECT v.\"index\" FROM device v"
                          " WHERE v.Device_Name = d.dev_name ORDER BY v.rowid LIMIT 1) = 1"
                          " ORDER BY d.dev_no, d.rowid, i.rowid");
    while (s.next()) {
        const std::string ip = s.text(0);
        // A router row whose address or mask is not dotted has no subnet and pairs with nothing.
        if (!unassigned(ip) && network_address(ip, s.text(1)) == network) gateways.push_back(ip);
    }
    // Repeated pairs are kept: readers tolerate them, and a second typing of
    // the same address adds its pairs again.
    for (const auto& gateway : gateways)
        sim.db.exec("INSERT INTO eth_iplist (master_ip, sub_ip) VALUES (?, ?)", {gateway, address});
}

}  // namespace tw::sim
