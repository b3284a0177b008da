// The routes part of show ip route: the current router's routing table, then
// the networks other routers redistribute into RIP, and into EIGRP and OSPF
// when the router has routes of that protocol itself.
#include "sim/app/sim.h"
#include "sim/routing/handlers.h"
#include "sim/routing/redistribution.h"
#include "sim/routing/route_table.h"

namespace tw::sim {

std::string ip_route_lines(Sim& sim) {
    const auto& t = sim.tables;
    const RouteView rip{t.tbl_rout_dev, t.tbl_route_ip, "ip", "mask", "r", "R"};
    const RouteView eigrp{t.tbl_eigrp_dev, t.tbl_eigrp_ip, "ip", "mask", "e", "D"};
    const RouteView ospf{t.tbl_ospf_dev, t.tbl_ospf_ip, "ip", "mask", "o", "O"};
    const RouteView bgp{t.tbl_bgp_dev, t.tbl_bgp_ip, "ip_add", "mask_add", "b", "B"};
    std::string text = routing_table_lines(sim, {rip, eigrp, ospf, bgp});
    text += "\r\n" + ip_route_redist_rip(sim);
    if (has_protocol_routes(sim, eigrp)) text += "\r\n" + ip_route_redist_eigrp(sim);
    if (has_protocol_routes(sim, ospf)) text += "\r\n" + ip_route_redist_ospf(sim);
    return text;
}

}  // namespace tw::sim
