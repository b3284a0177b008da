// A router's whole table (show ip route) and a walk's lookup (ping) work a
// route out in two ways: from passes out of the router's neighbours, and from
// one pass back from the destination's network. On generated labs of rings
// with chords, links of mixed kinds, bandwidths and delays, under each
// protocol, every route a router lists is the route its lookup gives.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "reach/lab_builder.h"
#include "sim/app/sim.h"
#include "sim/routing/routing_table.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

void put_in_area(db::Db& db, const std::vector<std::string>& ends, int area) {
    for (const std::string& ip : ends) {
        db.exec("UPDATE ospf_ip SET int_area_num = ? WHERE ip = ?", {std::int64_t(area), ip});
        db.exec("UPDATE ospf_ip SET nxt_int_area_num = ? WHERE next_hopip = ?", {std::int64_t(area), ip});
    }
}

// A random lab of `routers` routers in a ring with a few chords, each with a
// LAN of its own; some link ends get a bandwidth and a delay of their own.
// The first seeds keep every link a default serial line, where equal ways
// abound. Under OSPF, with `areas`, each link and LAN is in area 0, 1 or 2,
// so that some areas are reached only through others and some not at all.
void build_lab(db::Db& db, unsigned seed, const std::string& letter, int routers, bool areas) {
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const bool plain = seed < 3;
    LabBuilder lab(db);
    db.exec("DELETE FROM int_device");
    db.exec("DELETE FROM int_det");
    for (int i = 0; i < routers; ++i) {
        const std::string name = "R" + std::to_string(i);
        lab.device(name);
        db.exec("INSERT INTO int_device (\"index\", dev_name) VALUES (?, ?)", {std::int64_t(i), name});
    }
    std::vector<std::pair<int, int>> links;
    for (int i = 0; i < routers; ++i) links.push_back({i, (i + 1) % routers});
    for (int k = 0; k < routers / 2; ++k) {
        const int a = pick(routers), b = pick(routers);
        if (a != b) links.push_back({a, b});
    }
    const char* kinds[] = {"Serial", "Ethernet", "FastEthernet"};
    const char* bandwidths[] = {"64", "1544", "10000", "100000"};
    const char* delays[] = {"10", "100", "2000", "0"};
    for (std::size_t n = 0; n < links.size(); ++n) {
        const std::string kind = plain ? "Serial" : kinds[pick(3)];
        const std::string ends[] = {link_ip(static_cast<int>(n), 1), link_ip(static_cast<int>(n), 2)};
        const int devices[] = {links[n].first, links[n].second};
        for (int end = 0; end < 2; ++end) {
            const std::string int_name = kind + std::to_string(n);
            lab.interface("R" + std::to_string(devices[end]), int_name, ends[end]);
            if (!plain && pick(3) == 0)
                db.exec("INSERT INTO int_det (int_name, line, prot, bandwidth, delay, ref) VALUES (?, 'up', 'up', ?, ?, ?)",
                        {int_name, std::string(bandwidths[pick(4)]), std::string(delays[pick(4)]),
                         std::int64_t(devices[end])});
        }
        lab.link(ends[0], ends[1]);
        lab.protocol(ends[0], letter);
        lab.protocol(ends[1], letter);
        if (areas) put_in_area(db, {ends[0], ends[1]}, pick(3));
    }
    for (int i = 0; i < routers; ++i) {
        const std::string lan = "192.168." + std::to_string(i) + ".1";
        lab.interface("R" + std::to_string(i), plain || pick(2) ? "Loopback0" : "Ethernet9", lan);
        lab.protocol(lan, letter);
        if (areas) put_in_area(db, {lan}, pick(3));
    }
}

TEST(RoutingTablePasses, EveryListedRouteIsTheRouteItsLookupGives) {
    ProgramFolder folder;
    sim::ScriptedUi ui;
    sim::Sim sim(folder.db(), folder.path(), ui);
    sim::set_tablenames(sim.tables);
    const int routers = 9;
    for (unsigned seed = 0; seed < 15; ++seed)
        for (const char* letter : {"r", "o", "e", "areas"}) {
            const bool areas = std::string(letter) == "areas";
            if (areas) letter = "o";
            build_lab(folder.db(), seed, letter, routers, areas);
            // Two snapshots, so that neither computation reads the other's
            // passes.
            const sim::OwnRoutingTable listed(sim), looked_up(sim);
            for (int i = 0; i < routers; ++i) {
                const std::string router = "R" + std::to_string(i);
                SCOPED_TRACE(std::string(letter) + (areas ? " in areas" : "") + " seed " + std::to_string(seed) + " at " +
                             router);
                std::string previous;
                int learned = 0;
                for (const sim::RouteEntry& listed_route : listed.tables().table(router)) {
                    if (listed_route.connected() || listed_route.network == previous) continue;
                    previous = listed_route.network;
                    ++learned;
                    const auto route = looked_up.tables().lookup(router, listed_route.network);
                    ASSERT_TRUE(route) << listed_route.network;
                    EXPECT_EQ(route->code, listed_route.code) << listed_route.network;
                    EXPECT_EQ(route->next_hop, listed_route.next_hop) << listed_route.network;
                    EXPECT_EQ(route->metric, listed_route.metric) << listed_route.network;
                }
                // Every other router's LAN and every link the router is not
                // on, where one area holds them all.
                if (!areas) {
                    EXPECT_GE(learned, routers - 1);
                }
            }
        }
}

}  // namespace
}  // namespace tw::test
