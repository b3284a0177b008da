// The routing table of every router (routing_table.h) on the three-router
// lab with RIP on the left, OSPF on the right and mutual redistribution on
// R2: the routes each router forwards by, as a table of cases, and for every
// route a router lists, the lookup of its network gives that route (what
// show ip route prints is what the walk uses).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/app/sim.h"
#include "sim/cli/console.h"
#include "sim/cli/device_switch.h"
#include "sim/cli/window_load.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/routing/routing_table.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

class RoutingTableTest : public ::testing::Test {
protected:
    RoutingTableTest() : sim(folder.db(), folder.path(), ui) {
        sim::load_simulator_window(sim);
        sim::labfiles::NoProgress progress;
        loaded = sim::labfiles::load_config(sim, std::string(TW_FIXTURES_DIR) + "/routing/three_routers.con", progress);
        at("R1", {"router rip", "network 10.0.0.0", "network 192.168.1.0"});
        at("R2", {"router rip", "network 10.1.1.0", "redistribute ospf 1 metric 2", "exit", "router ospf 1",
                  "network 10.1.2.0 0.0.0.255 area 0", "redistribute rip metric 20 subnets"});
        at("R3", {"router ospf 1", "network 0.0.0.0 255.255.255.255 area 0"});
    }

    void at(const std::string& device, const std::vector<std::string>& lines) {
        sim::switch_console_device(sim, device);
        auto console = std::make_unique<sim::cli::Console>(sim);
        for (const std::string& line : std::vector<std::string>{"enable", "configure terminal"}) type(*console, line);
        for (const std::string& line : lines) type(*console, line);
        type(*console, "end");
    }
    static void type(sim::cli::Console& console, const std::string& line) {
        console.paste(line);
        console.key(sim::cli::Console::kEnter);
    }

    std::optional<sim::RouteEntry> lookup(const std::string& router, const std::string& dest) {
        sim::switch_console_device(sim, router);
        const sim::OwnRoutingTable own(sim);
        return own.tables().lookup(router, dest);
    }

    ProgramFolder folder;
    sim::ScriptedUi ui;
    sim::Sim sim;
    bool loaded = false;
};

TEST_F(RoutingTableTest, EachRouterForwardsByItsOwnTable) {
    ASSERT_TRUE(loaded) << ui.last_message;
    struct Case {
        const char* router;
        const char* dest;
        const char* code;  // "" for no route
        const char* next_hop;
        int distance;
        std::int64_t metric;
    };
    const Case cases[] = {
        {"R1", "10.1.1.2", "C", "", 0, 0},                 // a connected network needs no protocol
        {"R1", "10.1.2.2", "R", "10.1.1.2", 120, 3},       // OSPF into RIP at R2 at 2 hops, one hop further
        {"R1", "192.168.3.1", "R", "10.1.1.2", 120, 3},    // the same
        {"R3", "10.1.1.1", "O E2", "10.1.2.1", 110, 20},   // RIP into OSPF at R2 at the cost typed
        {"R2", "192.168.3.1", "O", "10.1.2.2", 110, 74},   // serial 64 plus Ethernet 10
        {"R1", "172.31.1.1", "", "", 0, 0},                // no route, no default
    };
    for (const Case& c : cases) {
        const auto route = lookup(c.router, c.dest);
        SCOPED_TRACE(std::string(c.router) + " to " + c.dest);
        if (!*c.code) {
            EXPECT_FALSE(route.has_value());
            continue;
        }
        ASSERT_TRUE(route.has_value());
        EXPECT_EQ(route->code, c.code);
        EXPECT_EQ(route->next_hop, c.next_hop);
        EXPECT_EQ(route->distance, c.distance);
        EXPECT_EQ(route->metric, c.metric);
    }
    // A static route is no last resort; a default route is.
    at("R1", {"ip route 172.16.0.0 255.255.0.0 10.1.1.2"});
    EXPECT_FALSE(lookup("R1", "172.31.1.1").has_value());
    at("R1", {"ip route 0.0.0.0 0.0.0.0 10.1.1.2"});
    const auto last_resort = lookup("R1", "172.31.1.1");
    ASSERT_TRUE(last_resort.has_value());
    EXPECT_EQ(last_resort->code, "S*");
    EXPECT_EQ(lookup("R1", "172.16.5.5")->code, "S");  // the longest network wins
}

TEST_F(RoutingTableTest, EveryListedRouteIsTheRouteTheLookupGives) {
    ASSERT_TRUE(loaded) << ui.last_message;
    for (const char* router : {"R1", "R2", "R3"}) {
        sim::switch_console_device(sim, router);
        const sim::OwnRoutingTable own(sim);
        const auto routes = own.routes();
        EXPECT_FALSE(routes.empty()) << router;
        for (const sim::RouteEntry& r : routes) {
            const auto used = own.tables().lookup(router, r.network);
            ASSERT_TRUE(used.has_value()) << router << " " << r.network;
            EXPECT_EQ(used->code, r.code) << router << " " << r.network;
            EXPECT_EQ(used->network, r.network) << router;
            EXPECT_EQ(used->mask, r.mask) << router;
        }
    }
}

}  // namespace
}  // namespace tw::test
