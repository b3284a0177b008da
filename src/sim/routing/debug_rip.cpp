// debug ip rip: a picture, printed once, of the RIP updates the current
// router receives from its RIP neighbours and sends out of its up RIP
// interfaces. Each update announces what its sender's routing table holds
// (see RoutingTables::rip_announcements), except what the sender reaches out
// of the interface it sends on. Nothing runs in time and no debug state is
// kept: typing the command again prints the picture again.
#include <algorithm>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/core/show_output.h"
#include "sim/routing/handlers.h"
#include "sim/routing/routing_table.h"

namespace tw::sim {

namespace {

// The announcements an update out of the interface carries.
std::vector<const RipAnnouncement*> sent_out_of(const std::vector<RipAnnouncement>& all, const std::string& int_name) {
    std::vector<const RipAnnouncement*> out;
    for (const RipAnnouncement& a : all)
        if (std::none_of(a.leaves_by.begin(), a.leaves_by.end(),
                         [&](const std::string& i) { return core::same_ignoring_case(i, int_name); }))
            out.push_back(&a);
    return out;
}

// Version 2 updates go to the RIP routers' group address, version 1 ones
// are broadcast.
std::string rip_version_word(const Sim& sim) { return sim.protocols.rip_version == 2 ? "v2" : "v1"; }

}  // namespace

void debug_ip_rip_cmd(Sim& sim) {
    auto& out = sim.show_scratch;
    out.open_for_writing();
    out.write_line("RIP protocol debugging is on");
    const std::string& me = sim.interp.cur_device_name;
    const OwnRoutingTable own(sim);
    const RoutingTables& tables = own.tables();
    std::vector<const IfRow*> sending;
    for (const IfRow* r : own.route_view().rows_of(me))
        if (core::same_ignoring_case(r->proto, "r") && tables.usable(r->ip)) sending.push_back(r);
    for (const IfRow* r : sending)
        for (const IfRow* far : tables.neighbours('r', *r)) {
            out.write_line("RIP: received " + rip_version_word(sim) + " update from " + far->ip + " on " + r->int_name);
            const std::vector<RipAnnouncement> theirs = tables.rip_announcements(far->dev);
            for (const RipAnnouncement* a : sent_out_of(theirs, far->int_name))
                out.write_line("      " + a->network + " in " + std::to_string(a->metric) + " hops");
        }
    const std::string to = sim.protocols.rip_version == 2 ? "224.0.0.9" : "255.255.255.255";
    const std::vector<RipAnnouncement> mine = tables.rip_announcements(me);
    for (const IfRow* r : sending) {
        out.write_line("RIP: sending " + rip_version_word(sim) + " update to " + to + " via " + r->int_name + "(" + r->ip +
                       ")");
        for (const RipAnnouncement* a : sent_out_of(mine, r->int_name))
            out.write_line("      network " + a->network + ", metric " + std::to_string(a->metric));
    }
    read_show_op_file(sim);
}

}  // namespace tw::sim
