// The protocol parts of show ip route: RIP, EIGRP, OSPF and BGP routes of the
// current router, the EIGRP and OSPF parts followed by the networks other
// routers redistribute into them when the part itself lists a route.
#include "sim/app/sim.h"
#include "sim/routing/handlers.h"
#include "sim/routing/redistribution.h"
#include "sim/routing/route_table.h"

namespace tw::sim {

std::string ip_route_lines_rip(Sim& sim) {
    const auto& t = sim.tables;
    return route_section(sim, {t.tbl_rout_dev, t.tbl_route_ip, "ip", "mask", "r", "R"});
}

std::string ip_route_lines_eigrp(Sim& sim) {
    const auto& t = sim.tables;
    const std::string text = route_section(sim, {t.tbl_eigrp_dev, t.tbl_eigrp_ip, "ip", "mask", "e", "D"});
    return text + "\r\n" + (text.empty() ? std::string() : ip_route_redist_eigrp(sim));
}

std::string ip_route_lines_ospf(Sim& sim) {
    const auto& t = sim.tables;
    const std::string text = route_section(sim, {t.tbl_ospf_dev, t.tbl_ospf_ip, "ip", "mask", "o", "O"});
    return text + "\r\n" + (text.empty() ? std::string() : ip_route_redist_ospf(sim));
}

std::string ip_route_lines_bgp(Sim& sim) {
    const auto& t = sim.tables;
    return route_section(sim, {t.tbl_bgp_dev, t.tbl_bgp_ip, "ip_add", "mask_add", "b", "B"});
}

}  // namespace tw::sim
