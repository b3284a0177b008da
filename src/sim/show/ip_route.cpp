// show ip route: the legend, the gateway of last resort, then the routes the
// routing subsystem builds.
#include "sim/app/sim.h"
#include "sim/routing/handlers.h"
#include "sim/routing/static_routes.h"
#include "sim/show/builders.h"
#include "sim/show/lab_reads.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

namespace {

std::string gateway_line(Sim& sim) {
    const std::string gateway = get_default_gateway(sim);
    if (!gateway_unset(gateway)) return " Gateway of last resort is " + gateway + " to network 0.0.0.0 ";
    std::string destination, next_hop;
    if (const auto device = routing_device_number(sim, sim.interp.cur_device_name)) {
        // A default route is the router's last resort before any other
        // static route.
        auto st = sim.db.query("SELECT dest_ipadd, nexthop_ipadd FROM staticroutedet WHERE refdev = ?"
                               " ORDER BY (dest_ipadd = '0.0.0.0' AND dest_mask = '0.0.0.0') DESC, rowid LIMIT 1",
                               {static_cast<std::int64_t>(*device)});
        if (st.next()) {
            destination = st.text(0);
            next_hop = st.text(1);
        }
    }
    if (!gateway_unset(destination)) return " Gateway of last resort is " + next_hop + " to network " + destination;
    return " Gateway of last resort is not set";
}

// The default route's own line, when the router has one.
std::string default_route_line(Sim& sim) {
    const auto device = routing_device_number(sim, sim.interp.cur_device_name);
    if (!device) return {};
    auto st = sim.db.query("SELECT nexthop_ipadd FROM staticroutedet WHERE refdev = ? AND dest_ipadd = '0.0.0.0'"
                           " AND dest_mask = '0.0.0.0' ORDER BY rowid LIMIT 1",
                           {static_cast<std::int64_t>(*device)});
    return st.next() ? kCrLf + std::string("S*   0.0.0.0/0 [1/0] via ") + st.text(0) : std::string();
}

}  // namespace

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
    text += gateway_line(sim) + kCrLf + " " + default_route_line(sim);
    text += ip_route_lines(sim);
    sim.show_scratch.write_line(text);
}

}  // namespace tw::sim::show
