// debug ip rip: a picture, printed once, of the RIP updates the current
// router would receive from its RIP neighbours and send out of its up RIP
// interfaces. Nothing runs in time and no debug state is kept: typing the
// command again prints the picture again.
#include <algorithm>
#include <vector>

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/routing/handlers.h"
#include "sim/routing/interface_rows.h"
#include "sim/core/network_address.h"
#include "sim/routing/route_table.h"
#include "sim/core/show_output.h"

namespace tw::sim {

namespace {

constexpr const char* kCrLf = "\r\n";

ProtocolView rip_view(Sim& sim) { return {sim.tables.tbl_rout_dev, sim.tables.tbl_route_ip}; }

std::vector<ProtocolRow> device_rows_except(Sim& sim, const std::string& device, const std::string& ip) {
    return interface_rows(sim, rip_view(sim), "d.dev_name = ? AND i.ip <> ?", {device, ip});
}

std::string network_line(const std::string& network, int metric) {
    return "      network " + network + ", metric " + std::to_string(metric) + kCrLf;
}

// The update sent out of an interface that has no usable RIP neighbour:
// every other interface of the router in turn, a linked one with its far
// network at metric 1 and what lies behind it at metrics 2 and 3, an
// unlinked one with its own network at metric 1.
std::string rip_update_network_lines(Sim& sim, const std::string& address, const std::string& mask) {
    const std::string& me = sim.interp.cur_device_name;
    const std::string sending = network_address(address, mask);
    std::vector<std::string> listed;
    auto fresh = [&](const std::string& n) {
        return n != sending && std::find(listed.begin(), listed.end(), n) == listed.end();
    };
    std::string text;
    for (const ProtocolRow& x : device_rows_except(sim, me, address)) {
        if (address_unset(x.next_ip)) {
            if (!address_unset(x.ip)) text += network_line(network_address(x.ip, x.mask), 1);
            continue;
        }
        const std::string far = network_address(x.next_ip, x.next_mask);
        text += network_line(far, 1);
        listed.push_back(far);
        for (const ProtocolRow& y : device_rows_except(sim, x.next_dev, x.next_ip)) {
            if (y.ip != "UA") {
                const std::string n = network_address(y.ip, y.mask);
                if (fresh(n)) {
                    listed.push_back(n);
                    text += network_line(n, 2);
                }
            }
            const auto z = interface_rows(sim, rip_view(sim),
                                          "d.dev_name = ? AND i.ip <> ? AND coalesce(i.next_hop_devname, '') <> ?",
                                          {y.next_dev, y.next_ip, me}, 1);
            if (z.empty() || address_unset(z[0].ip)) continue;
            const std::string n = network_address(z[0].ip, z[0].mask);
            if (fresh(n)) {
                listed.push_back(n);
                text += network_line(n, 3);
            }
        }
    }
    return text;
}

// The update of an interface linked to a RIP neighbour: the networks of the
// device two hops away (metric 1 for its links back here, 2 otherwise) and
// those of one device three hops away.
std::string linked_update_lines(Sim& sim, const std::string& address, const ProtocolRow& r) {
    const std::string& me = sim.interp.cur_device_name;
    const auto s = interface_rows(sim, rip_view(sim), "d.dev_name = ? AND i.ip <> ?", {r.next_dev, r.next_ip}, 1);
    if (s.empty()) return {};
    if (address_unset(s[0].next_ip)) return rip_update_network_lines(sim, address, r.mask);
    if (address_unset(s[0].ip) || network_address(s[0].ip, s[0].mask) != network_address(s[0].next_ip, s[0].next_mask))
        return {};
    std::string text;
    const std::string two_away = s[0].next_dev;
    for (const ProtocolRow& d : device_rows_except(sim, two_away, s[0].next_ip))
        if (!address_unset(d.ip))
            text += network_line(network_address(d.ip, d.mask), d.next_dev == me ? 1 : 2);
    const auto v = interface_rows(sim, rip_view(sim), "d.dev_name = ? AND coalesce(i.next_hop_devname, '') <> ?",
                                  {two_away, r.next_dev}, 1);
    if (v.empty() || v[0].next_dev == me || v[0].next_dev == "UA" || address_unset(v[0].next_ip)) return text;
    for (const ProtocolRow& e : device_rows_except(sim, v[0].next_dev, v[0].next_ip))
        if (!address_unset(e.ip)) text += network_line(network_address(e.ip, e.mask), 1);
    return text;
}

// Version 2 updates go to the RIP routers' group address, version 1 ones
// are broadcast.
std::string rip_version_word(const Sim& sim) { return sim.protocols.rip_version == 2 ? "v2" : "v1"; }

std::string rip_sent_update_lines(Sim& sim) {
    const std::string to = sim.protocols.rip_version == 2 ? "224.0.0.9" : "255.255.255.255";
    std::string text;
    const auto sending = interface_rows(sim, rip_view(sim),
                                        "d.dev_name = ? AND i.nw_protocol = 'r' AND " +
                                            core::interface_up_sql(sim.tables.tbl_route_ip, "i"),
                                        {sim.interp.cur_device_name});
    for (const ProtocolRow& own : sending) {
        text += "RIP: sending " + rip_version_word(sim) + " update to " + to + " via " + own.int_name + "(" + own.ip +
                ")" + kCrLf;
        const auto r = interface_rows(sim, rip_view(sim), "i.ip = ?", {own.ip}, 1);
        if (r.empty()) continue;
        if (address_unset(r[0].next_ip)) {
            text += rip_update_network_lines(sim, own.ip, r[0].mask);
        } else if (network_address(own.ip, r[0].mask) == network_address(r[0].next_ip, r[0].next_mask)) {
            text += linked_update_lines(sim, own.ip, r[0]);
        }
    }
    return text;
}

}  // namespace

void debug_ip_rip_cmd(Sim& sim) {
    auto& out = sim.show_scratch;
    out.open_for_writing();
    out.write_line("RIP protocol debugging is on");
    const std::string& me = sim.interp.cur_device_name;
    for (const ProtocolRow& r : interface_rows(sim, rip_view(sim), "d.dev_name = ? AND i.nw_protocol = 'r'", {me})) {
        if (r.next_int == "UA" || r.next_dev == "UA" || address_unset(r.next_ip)) continue;
        out.write_line("RIP: received " + rip_version_word(sim) + " update from " + r.next_ip + " on " + r.int_name);
        if (!is_int_up(sim, r.next_ip)) continue;
        for (const ProtocolRow& n : interface_rows(sim, rip_view(sim),
                                             "d.dev_name = ? AND i.nw_protocol = 'r' AND coalesce(i.next_hop_devname, '') <> ?"
                                             " AND " + core::interface_up_sql(sim.tables.tbl_route_ip, "i"),
                                             {r.next_dev, me}))
            if (n.ip != "UA") out.write_line("      " + network_address(n.ip, n.mask) + " in 1 hops");
    }
    out.write_line(rip_sent_update_lines(sim));
    read_show_op_file(sim);
}

}  // namespace tw::sim
