// BGP routes flow only over a session: R1 (AS 100) and R2 (AS 200) of the
// three-router lab, both running BGP on their serial link, learn each other's
// networks (R1 learns R2's 10.1.2.0; R2 holds R1's LAN as connected) only
// when each names the other with neighbor ... remote-as and the other's AS,
// neither shuts the other down and the link is up. show ip route, show ip
// bgp, its summary and its neighbour list agree in every case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/cli/device_switch.h"
#include "sim/routing/handlers.h"
#include "sim/routing/routing_table.h"
#include "support/lab_console.h"

namespace tw::test {
namespace {

class BgpSessionTest : public ::testing::Test, protected LabConsole {
protected:
    BgpSessionTest() {
        loaded = load("routing/three_routers.con");
        at("R1", {"router bgp 100", "network 192.168.1.0", "network 10.1.1.0"});
        at("R2", {"router bgp 200", "network 10.1.1.0", "network 10.1.2.0"});
    }

    // Types the lines at the router, from global configuration mode.
    void at(const std::string& device, const Lines& lines) {
        Lines all{"{click:" + device + "}", "enable", "configure terminal"};
        all.insert(all.end(), lines.begin(), lines.end());
        all.push_back("end");
        EXPECT_EQ(type(all), "");
    }

    // The router's BGP routes in show ip route's table, as "network via hop".
    Lines table_routes(const std::string& router) {
        sim::switch_console_device(sim, router);
        Lines out;
        for (const sim::RouteEntry& r : sim::OwnRoutingTable(sim).routes())
            if (r.code == "B") out.push_back(r.network + " via " + r.next_hop);
        return out;
    }

    // The lines of a BGP show from line `from` on, each cut to its first
    // `columns` blank-separated fields.
    Lines show_rows(const std::string& router, void (*show)(sim::Sim&), std::size_t from, std::size_t columns) {
        sim::switch_console_device(sim, router);
        sim.show_scratch.open_for_writing();
        show(sim);
        const Lines lines = sim.show_scratch.take_lines();
        Lines out;
        for (std::size_t i = from; i < lines.size(); ++i) {
            std::string row;
            std::size_t at = 0;
            for (std::size_t c = 0; c < columns; ++c) {
                const std::size_t start = lines[i].find_first_not_of(' ', at);
                if (start == std::string::npos) break;
                at = lines[i].find(' ', start);
                row += (c ? " " : "") + lines[i].substr(start, at - start);
            }
            out.push_back(row);
        }
        return out;
    }

    bool loaded = false;
};

TEST_F(BgpSessionTest, RoutesFlowOnlyWhereBothRoutersNameEachOther) {
    ASSERT_TRUE(loaded) << ui.last_message;
    const Lines r1_names_r2{"router bgp 100", "neighbor 10.1.1.2 remote-as 200"};
    const Lines r2_names_r1{"router bgp 200", "neighbor 10.1.1.1 remote-as 100"};
    const auto with = [](Lines lines, const Lines& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    struct Case {
        const char* name;
        Lines r1, r2;
        bool session;
    };
    const Case cases[] = {
        {"no neighbor line", {}, {}, false},
        {"only R1 names R2", r1_names_r2, {}, false},
        {"only R2 names R1", {}, r2_names_r1, false},
        {"both name each other", r1_names_r2, r2_names_r1, true},
        {"R1 shuts R2 down", with(r1_names_r2, {"neighbor 10.1.1.2 shutdown"}), r2_names_r1, false},
        {"R2 shuts R1 down", r1_names_r2, with(r2_names_r1, {"neighbor 10.1.1.1 shutdown"}), false},
        {"R2 now runs AS 300, not the 200 R1 names",
         r1_names_r2,
         with(r2_names_r1, {"exit", "router bgp 300", "network 10.1.1.0", "network 10.1.2.0"}),
         false},
        {"R1's row for R2 names no AS (weight alone)", {"router bgp 100", "neighbor 10.1.1.2 weight 50"}, r2_names_r1,
         false},
        {"a password before remote-as still names the AS",
         {"router bgp 100", "neighbor 10.1.1.2 password x", "neighbor 10.1.1.2 remote-as 200"},
         r2_names_r1,
         true},
        {"R1 clears its neighbours", with(r1_names_r2, {"end", "clear ip bgp *"}), r2_names_r1, false},
        {"the link is shut", with(r1_names_r2, {"exit", "interface serial 0", "shutdown"}), r2_names_r1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            // Each case starts from the two routers running BGP, no neighbours.
            sim.db.exec("DELETE FROM bgp_negtbl");
            at("R1", {"interface serial 0", "no shutdown"});
            at("R2", {"router bgp 200", "network 10.1.1.0", "network 10.1.2.0"});
        }
        at("R1", c.r1);
        at("R2", c.r2);
        const Lines none;
        EXPECT_EQ(table_routes("R1"), c.session ? Lines{"10.1.2.0 via 10.1.1.2"} : none);
        EXPECT_EQ(show_rows("R1", sim::show_ip_bgp, 4, 2),
                  c.session ? (Lines{"10.1.1.0 10.1.1.2", "10.1.2.0 10.1.1.2"}) : none);
        EXPECT_EQ(show_rows("R2", sim::show_ip_bgp, 4, 2),
                  c.session ? Lines{"10.1.1.0 10.1.1.1"} : none);
        EXPECT_EQ(show_rows("R1", sim::show_ip_bgp_summary, 4, 3), c.session ? Lines{"10.1.1.2 4 200"} : none);
        const Lines r2_neighbours = show_rows("R2", sim::show_ip_bgp_neighbors, 0, 3);
        EXPECT_EQ(r2_neighbours.empty() ? "" : r2_neighbours.front(), c.session ? "BGP neighbor 10.1.1.1" : "");
        EXPECT_EQ(r2_neighbours.size(), c.session ? 8u : 0u) << "one block of seven lines and the omission line";
    }
}

// A route from a peer in another AS is external (distance 20); one from a
// peer of the router's own AS is internal and gives way to every interior
// protocol (distance 200).
TEST_F(BgpSessionTest, RoutesFromAPeerOfTheOwnAsAreInternal) {
    ASSERT_TRUE(loaded) << ui.last_message;
    const auto distances = [&] {
        sim::switch_console_device(sim, "R1");
        std::vector<int> out;
        for (const sim::RouteEntry& r : sim::OwnRoutingTable(sim).routes())
            if (r.code == "B") out.push_back(r.distance);
        return out;
    };
    at("R1", {"router bgp 100", "neighbor 10.1.1.2 remote-as 200"});
    at("R2", {"router bgp 200", "neighbor 10.1.1.1 remote-as 100"});
    EXPECT_EQ(distances(), std::vector<int>{20});
    sim.db.exec("DELETE FROM bgp_negtbl");
    at("R2", {"no router bgp 200", "router bgp 100", "network 10.1.1.0", "network 10.1.2.0",
              "neighbor 10.1.1.1 remote-as 100"});
    at("R1", {"router bgp 100", "neighbor 10.1.1.2 remote-as 100"});
    EXPECT_EQ(distances(), std::vector<int>{200});
}

}  // namespace
}  // namespace tw::test
