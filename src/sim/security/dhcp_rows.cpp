#include "sim/security/dhcp_rows.h"

#include "sim/app/sim.h"

namespace tw::sim {

std::optional<ServedPool> pool_serving(Sim& sim, const std::string& device, const std::string& interface_name) {
    auto st = sim.db.query("SELECT ip_add_range, mask_add, dns_serv_addr, default_gate_addr, domain_name"
                           " FROM dhcp_info_tbl WHERE dhcp_type = 'server' AND ip_add_range <> 'UA'"
                           " AND next_hop_intname = ? AND next_hop_dev = ? ORDER BY rowid LIMIT 1",
                           {interface_name, device});
    if (!st.next()) return std::nullopt;
    return ServedPool{st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)};
}

std::optional<std::string> leased_address(Sim& sim, std::int64_t device, const std::string& interface_name) {
    auto st = sim.db.query("SELECT ip_add FROM dhcp_info_tbl WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                           {device, interface_name});
    if (!st.next()) return std::nullopt;
    return st.text(0);
}

}  // namespace tw::sim
