// show ip route: the legend, then the gateway of last resort and the routes
// of the routing table the routing subsystem builds (the table packets
// follow).
#include "sim/app/sim.h"
#include "sim/routing/handlers.h"
#include "sim/routing/static_routes.h"
#include "sim/show/builders.h"
#include "sim/show/lab_reads.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

void show_ip_route(ShowRun& run) {
    Sim& sim = run.sim;
    std::string text;
    for (const char* legend : {"Codes: C - connected, S - static, I - IGRP, R - RIP, M - mobile, B - BGP_",
                               "D - EIGRP, EX - EIGRP external, O - OSPF, IA - OSPF inter area",
                               "N1 - OSPF NSSA external type 1, N2 - OSPF NSSA external type 2",
                               "E1 - OSPF external type 1, E2 - OSPF external type 2, E - EGP",
                               "i - IS-IS, L1 - IS-IS level-1, L2 - IS-IS level-2, ia - IS-IS inter area",
                               "* - candidate default, U - per-user static route, o - ODR",
                               "P - periodic downloaded static route", "  "})
        text += std::string(legend) + kCrLf;
    text += ip_route_lines(sim);
    sim.show_scratch.write_line(text);
}

}  // namespace tw::sim::show
