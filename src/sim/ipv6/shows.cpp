// The IPv6 show commands: show ipv6 rip, show ipv6 protocols, show ipv6 ospf
// and show ipv6 route. Each writes its lines into the show scratch buffer,
// which the show dispatcher reads back (dropping empty lines).
#include <algorithm>

#include "sim/app/sim.h"
#include "sim/core/interface_state.h"
#include "sim/core/numbers.h"
#include "sim/ipv6/handlers.h"
#include "sim/ipv6/lookups.h"

namespace tw::sim {

namespace {

constexpr const char* kCrLf = "\r\n";

void write_rip_block(ShowScratch& out, const std::string& name, const std::string& paths, const std::string& timers,
                     const std::string& holddown, const std::string& interface) {
    out.write_line("RIP process " + name + ", port 521, multicast-group FF02::9, pid 62");
    out.write_line("    Administrative distance is 120. Maximum paths is " + paths);
    out.write_line("    Updates every " + timers);
    out.write_line("    Holddown lasts " + holddown);
    out.write_line("    Split horizon is on; poison reverse is off");
    out.write_line("    Default routes are generated");
    out.write_line("    Periodic updates 223, trigger updates 1");
    out.write_line("   Interfaces:");
    if (!interface.empty()) out.write_line("     " + interface);
}

// The device's first router-mode process with its stored values, or, when
// it has none, one block per interface that joined a process.
void show_rip_processes(Sim& sim, std::int64_t device) {
    auto& out = sim.show_scratch;
    auto st = sim.db.query("SELECT maximum_path, update_timer, time_outs, hold_down, garbage_collection, rip_name"
                           " FROM IPV6_riprouter_info WHERE ref = ? ORDER BY rowid LIMIT 1",
                           {device});
    if (st.next()) {
        write_rip_block(out, st.text(5), st.text(0), st.text(1) + " seconds, expire after " + st.text(2),
                        st.text(3) + " seconds, garbage collect after " + st.text(4), "");
        return;
    }
    auto joined = sim.db.query("SELECT rip_name, int_name FROM IPV6_rip_info WHERE ref = ? ORDER BY rowid", {device});
    while (joined.next())
        write_rip_block(out, joined.text(0), "UA", "UA, expire after UA", " UA, garbage collect after UA",
                        joined.text(1));
}

// Names the protocol of the device's first interface that runs one, then
// lists every interface that runs any.
void show_protocols(Sim& sim, std::int64_t device) {
    auto& out = sim.show_scratch;
    std::string first;
    std::vector<std::string> interfaces;
    auto st = sim.db.query("SELECT nw_protocol, int_name FROM IPV_Info WHERE ref = ? ORDER BY rowid", {device});
    while (st.next()) {
        const std::string letter = st.text(0);
        if (first.empty() && (letter == "r" || letter == "e" || letter == "o")) first = letter;
        if (letter != "d") interfaces.push_back(st.text(1));
    }
    if (!first.empty()) {
        const char* word = first == "r" ? "RIP" : first == "e" ? "EIGRP" : "OSPF";
        for (const std::string& name : {std::string("connected"), std::string("static"), std::string(word)})
            out.write_line("IPv6 Routing Protocol is \"" + name + "\"");
        out.write_line("  Interfaces:");
    }
    for (const auto& name : interfaces) out.write_line("     " + name);
    if (!first.empty() || !interfaces.empty()) out.write_line("-- output omitted for brevity --");
}

// The prefix of a connected route: the entered prefix of an EUI-64 address,
// else the address's first groups, one per 16 bits of the prefix length.
std::string route_prefix(const std::string& full, const std::string& entered, const std::string& length,
                         const std::string& identifier) {
    if (identifier != "UA") return entered;
    const auto bits = core::read_number(length);
    const long count = bits ? core::round_half_even(std::clamp(*bits, 0.0, 128.0) / 16) : 0;
    const auto groups = core::split(full, ':');
    std::string prefix;
    for (long i = 0; i < count && i < static_cast<long>(groups.size()); ++i) prefix += (i ? ":" : "") + groups[i];
    return prefix;
}

}  // namespace

void show_ipv6_rip(Sim& sim, const std::string& key) {
    sim.show_scratch.open_for_writing();
    const std::int64_t device = ipv6::current_device_number(sim);
    if (key == "show Router ipv6 rip") show_rip_processes(sim, device);
    if (key == "show Router ipv6 protocols") show_protocols(sim, device);
}

void show_ipv6_ospf(Sim& sim) {
    auto& out = sim.show_scratch;
    out.open_for_writing();
    const std::int64_t device = ipv6::current_device_number(sim);
    std::vector<std::string> areas;
    std::size_t with_area = 0;
    // The row of no interface only keeps the process's router ID.
    auto st = sim.db.query("SELECT proc_id, router_id, int_area_num FROM IPV6_OSPF_Info WHERE ref = ?"
                           " AND int_name <> 'UA' ORDER BY rowid",
                           {device});
    while (st.next()) {
        out.write_line("Routing Process \"ospfv3 " + st.text(0) + "\" with ID " + st.text(1));
        out.write_line(" It is an autonomous system boundary router");
        out.write_line("   -- output omitted for brevity --");
        if (!st.is_null(2)) ++with_area;
        areas.push_back(st.text(2));
    }
    if (with_area == 0) return;
    // The count is of the interfaces in OSPFv3, not of distinct areas.
    out.write_line("Number of areas in this router is " + std::to_string(with_area) + ". 1 normal 0 stub 0 nssa");
    for (const auto& area : areas) out.write_line("   Area is " + area + kCrLf);
    out.write_line(" -- output omitted for brevity --");
}

void show_ipv6_route(Sim& sim) {
    auto& out = sim.show_scratch;
    out.open_for_writing();
    const std::int64_t device = ipv6::current_device_number(sim);
    const bool routing = ipv6::get_unicast_routing(sim, sim.interp.cur_device_name) == "enable";
    out.write_line(std::string("Codes: C - Connected, L - Local, S - Static, R - RIP, B - BGP") + kCrLf +
                   "       U - Per-user Static route" + kCrLf + "       I1 - ISIS L1, I2 - ISIS L2, IA - ISIS interarea" +
                   kCrLf + "       O - OSPF intra, OI - OSPF inter, OE1 - OSPF ext 1, OE2 - OSPF ext 2");
    out.write_line(kCrLf);
    if (routing) {
        // A shut-down interface has no connected route.
        auto st = sim.db.query("SELECT int_name, ip_fulladd, ip_entadd, subnet_mask, interface_id FROM IPV_Info v"
                               " WHERE ref = ? AND ip_fulladd <> 'UA' AND NOT EXISTS (SELECT 1 FROM " +
                                   db::quote_ident(sim.tables.tbl_route_ip) +
                                   " r WHERE r.ref = v.ref AND r.int_name = v.int_name COLLATE NOCASE AND NOT " +
                                   core::interface_up_sql(sim.tables.tbl_route_ip, "r") + ") ORDER BY rowid",
                               {device});
        while (st.next()) {
            const std::string via = "      via ::, " + st.text(0);
            out.write_line("C    " + route_prefix(st.text(1), st.text(2), st.text(3), st.text(4)) + "::/" +
                           st.text(3) + " [0/0]" + kCrLf + via + kCrLf + "L    " + st.text(1) + "/128 [0/0]" + kCrLf +
                           via);
        }
    }
    out.write_line(std::string("L    FE80::/10 [0/0]") + kCrLf + "      via ::, NULL0" + kCrLf + "L    FF00::/8 [0/0]" +
                   kCrLf + "      via ::, NULL0");
}

}  // namespace tw::sim
