// Where the traffic of a host or switch enters the router that serves its LAN.
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/core/network_address.h"
#include "sim/switching/handlers.h"

namespace tw::sim {

std::string serving_interface(Sim& sim, const std::string& router) {
    const std::string& self = sim.interp.cur_device_name;
    const std::string& route_ip = sim.tables.tbl_route_ip;
    auto st = sim.db.query("SELECT s.mast_ip, " + core::interface_up_sql(route_ip, "i") +
                               " FROM sw_riplist s LEFT JOIN " + db::quote_ident(sim.tables.tbl_rout_dev) +
                               " d ON d.dev_name = s.mast_dev LEFT JOIN " + db::quote_ident(route_ip) +
                               " i ON i.ref = d.dev_no AND i.int_name = s.mast_int WHERE s.sub_dev = ? AND s.mast_dev = ?"
                               " ORDER BY s.rowid",
                           {self, router});
    std::vector<std::string> up;
    // An interface without an address takes no packets in: a port divided
    // into sub-interfaces serves its VLANs through them, not itself.
    while (st.next())
        if (db::truthy(st.value(1)) && parse_dotted(st.text(0))) up.push_back(st.text(0));
    // The packets enter by an up interface that shares a LAN (and VLAN)
    // with the device; a shut one carries nothing.
    for (const std::string& ip : up)
        if (lan_leg_ok(sim, self, ip)) return ip;
    return {};
}

}  // namespace tw::sim
