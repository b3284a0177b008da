// The EIGRP shows of a router: show ip eigrp neighbors and show ip eigrp
// topology, read from the EIGRP view of the lab.
#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/routing/routing_table.h"
#include "sim/show/builders.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

// The neighbours the routing table learns EIGRP routes from: across a
// mismatched AS or subnet there is none.
void show_ip_eigrp_neighbors(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    const std::string& me = sim.interp.cur_device_name;
    out.write_line("Address           Interface   Holdtime  Uptime    Q      Seq   SRTT   RTO   ");
    out.write_line(blanks(30) + "(secs)    (h:m:s)   count  Num   (ms)   (ms)   ");
    const OwnRoutingTable own(sim);
    for (const IfRow* r : own.eigrp_view().rows_of(me))
        for (const IfRow* far : own.tables().neighbours('e', *r))
            out.write_line(cell(far->ip, 18) + cell(core::shown_interface_name(sim, me, r->int_name), 12) +
                           " -         -        -      -     -      -    ");
}

// The process's own AS; the router's own EIGRP networks as connected, then
// the EIGRP routes of its routing table, each with its feasible distance (the
// route's metric) and its successors.
void show_ip_eigrp_topology(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    const std::string& me = sim.interp.cur_device_name;
    const OwnRoutingTable own(sim);
    for (const std::string& line : {"IP-EIGRP Topology Process " + std::to_string(own.tables().eigrp_as(me)),
                                    std::string(), std::string("Codes: P - Passive, A - Active, U - Update, Q - Query,"),
                                    std::string("r - Reply status"), std::string()})
        out.write_line(line);
    for (const IfRow* r : own.eigrp_view().rows_of(me)) {
        if (!equals_ignoring_case(r->proto, "e") || !own.tables().usable(r->ip)) continue;
        const auto network = dotted_network(r->ip, r->mask);
        if (!network) continue;
        out.write_line("");
        out.write_line("P " + *network + " , 1 successors, FD is " +
                       std::to_string(own.tables().eigrp_connected_metric(*r)) + " ");
        out.write_line("via Connected, " + core::shown_interface_name(sim, me, r->int_name));
    }
    const auto routes = own.routes();
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const RouteEntry& first = routes[i];
        if (first.code != "D" && first.code != "D EX") continue;
        if (i > 0 && routes[i - 1].network == first.network && routes[i - 1].mask == first.mask) continue;
        std::size_t successors = 0;
        while (i + successors < routes.size() && routes[i + successors].network == first.network &&
               routes[i + successors].mask == first.mask)
            ++successors;
        out.write_line("");
        out.write_line("P " + first.network + " , " + std::to_string(successors) + " successors, FD is " +
                       std::to_string(first.metric) + " ");
        for (std::size_t k = i; k < i + successors; ++k)
            out.write_line("via " + routes[k].next_hop + ", " + core::shown_interface_name(sim, me, routes[k].out_int));
    }
}

}  // namespace tw::sim::show
