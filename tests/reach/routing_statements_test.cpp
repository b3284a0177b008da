// Routing-process and static-route lines typed at R1's console of the
// two-router lab, checked in the tables the path search reads: the protocol
// letters of the interface tables, the EIGRP AS rows, the OSPF areas and the
// static routes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/cli/device_switch.h"
#include "sim/app/sim.h"
#include "sim/cli/window_load.h"
#include "sim/cli/console.h"
#include "sim/labfiles/load_pipelines.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

class RoutingStatementsTest : public ::testing::Test {
protected:
    RoutingStatementsTest() : sim(folder.db(), folder.path(), ui) {
        sim::load_simulator_window(sim);
        sim::labfiles::NoProgress progress;
        loaded = sim::labfiles::load_config(sim, std::string(TW_FIXTURES_DIR) + "/reach/two_routers_lan.con", progress);
        sim::switch_console_device(sim, "R1");
        console = std::make_unique<sim::cli::Console>(sim);
        for (const char* line : {"enable", "configure terminal"}) type(line);
    }

    void type(const std::string& line) {
        console->paste(line);
        console->key(sim::cli::Console::kEnter);
    }
    void type_all(const std::vector<std::string>& lines) {
        for (const auto& l : lines) type(l);
    }

    std::string letter(const std::string& table, const std::string& ip) {
        auto v = folder.db().scalar("SELECT nw_protocol FROM " + table + " WHERE ip = ?", {ip});
        return v ? db::to_text(*v) : "(none)";
    }
    std::int64_t count(const std::string& sql, const std::vector<db::Value>& args = {}) {
        auto v = folder.db().scalar(sql, args);
        return v ? std::get<std::int64_t>(*v) : -1;
    }
    std::int64_t dev_no(const std::string& dev) {
        return count("SELECT dev_no FROM rout_dev WHERE dev_name = ?", {dev});
    }
    std::int64_t static_routes_of(const std::string& dev) {
        return count("SELECT count(*) FROM staticroutedet WHERE refdev = ?", {dev_no(dev)});
    }

    ProgramFolder folder;
    sim::ScriptedUi ui;
    sim::Sim sim;
    std::unique_ptr<sim::cli::Console> console;
    bool loaded = false;
};

TEST_F(RoutingStatementsTest, NetworkMarksTheInterfacesOfTheTypedSubnetOrClassfulNetwork) {
    ASSERT_TRUE(loaded) << ui.last_message;
    type_all({"router rip", "network 10.0.0.0"});
    EXPECT_EQ(letter("route_ip", "10.1.1.1"), "r") << "the classful network takes every interface in 10.0.0.0/8";
    EXPECT_EQ(letter("route_ip", "192.168.1.1"), "d");
    type_all({"exit", "no router rip", "router rip"});
    EXPECT_EQ(letter("route_ip", "10.1.1.1"), "d");
    type("network 10.1.1.0");
    EXPECT_EQ(letter("route_ip", "10.1.1.1"), "r");
    EXPECT_EQ(letter("route_ip", "192.168.1.1"), "d");
    EXPECT_EQ(letter("route_ip", "10.1.1.2"), "d") << "the far end keeps its own letter";
    type("network 192.168.1.0");
    EXPECT_EQ(letter("route_ip", "192.168.1.1"), "r");
    // A wildcard is refused under RIP and marks nothing.
    type_all({"exit", "no router rip", "router rip", "network 10.1.1.0 0.0.0.3"});
    EXPECT_EQ(letter("route_ip", "10.1.1.1"), "d");
}

TEST_F(RoutingStatementsTest, NoNetworkWithdrawsItsOwnInterfacesAndNoRouterTheWholeProcess) {
    ASSERT_TRUE(loaded) << ui.last_message;
    type_all({"router rip", "network 10.1.1.0", "network 192.168.1.0", "no network 192.168.9.0"});
    EXPECT_EQ(letter("route_ip", "10.1.1.1"), "r") << "a network the process does not have changes nothing";
    EXPECT_EQ(letter("route_ip", "192.168.1.1"), "r");
    type("no network 192.168.1.0");
    EXPECT_EQ(letter("route_ip", "10.1.1.1"), "r");
    EXPECT_EQ(letter("route_ip", "192.168.1.1"), "d");

    type_all({"exit", "no router rip"});
    EXPECT_EQ(letter("route_ip", "10.1.1.1"), "d");

    type_all({"router eigrp 0", "network 10.1.1.0", "exit", "router eigrp 0"});
    EXPECT_EQ(letter("eigrp_ip", "10.1.1.1"), "e");
    EXPECT_EQ(count("SELECT count(*) FROM eigrp_asnum WHERE dev_no = ?", {dev_no("R1")}), 2);
    type_all({"exit", "no router eigrp 0"});
    EXPECT_EQ(letter("eigrp_ip", "10.1.1.1"), "d");
    EXPECT_EQ(count("SELECT count(*) FROM eigrp_asnum WHERE dev_no = ?", {dev_no("R1")}), 0);
}

// The interface table keeps one EIGRP letter per interface, not the AS that
// set it: an AS ends alone while another remains, and EIGRP with the last.
TEST_F(RoutingStatementsTest, NoRouterEigrpEndsOnlyTheNamedAutonomousSystem) {
    ASSERT_TRUE(loaded) << ui.last_message;
    type_all({"router eigrp 100", "network 10.1.1.0", "exit", "no router eigrp 200"});
    EXPECT_EQ(letter("eigrp_ip", "10.1.1.1"), "e");
    EXPECT_EQ(count("SELECT As_Num FROM eigrp_asnum WHERE dev_no = ?", {dev_no("R1")}), 100);

    type_all({"router eigrp 300", "exit", "no router eigrp 100"});
    EXPECT_EQ(letter("eigrp_ip", "10.1.1.1"), "e");
    EXPECT_EQ(count("SELECT count(*) FROM eigrp_asnum WHERE dev_no = ?", {dev_no("R1")}), 1);
    EXPECT_EQ(count("SELECT As_Num FROM eigrp_asnum WHERE dev_no = ?", {dev_no("R1")}), 300);

    type("no router eigrp 300");
    EXPECT_EQ(letter("eigrp_ip", "10.1.1.1"), "d");
    EXPECT_EQ(count("SELECT count(*) FROM eigrp_asnum WHERE dev_no = ?", {dev_no("R1")}), 0);
}

TEST_F(RoutingStatementsTest, OspfNetworkSetsTheAreaHereAndTellsTheFarEnd) {
    ASSERT_TRUE(loaded) << ui.last_message;
    type_all({"router ospf 1", "network 10.1.1.0 0.0.0.3"});
    EXPECT_EQ(letter("ospf_ip", "10.1.1.1"), "d") << "an OSPF network needs its area";
    type("network 10.1.1.0 0.0.0.3 area 2");
    EXPECT_EQ(letter("ospf_ip", "10.1.1.1"), "o");
    EXPECT_EQ(count("SELECT int_area_num FROM ospf_ip WHERE ip = '10.1.1.1'"), 2);
    EXPECT_EQ(count("SELECT nxt_int_area_num FROM ospf_ip WHERE ip = '10.1.1.2'"), 2);
    EXPECT_EQ(letter("ospf_ip", "10.1.1.2"), "d");
    type_all({"exit", "no router ospf 1"});
    EXPECT_EQ(letter("ospf_ip", "10.1.1.1"), "d");
    EXPECT_EQ(count("SELECT int_area_num FROM ospf_ip WHERE ip = '10.1.1.1'"), 2) << "the area stays";
}

TEST_F(RoutingStatementsTest, IpRouteStoresEachRouteOnceAndNoIpRouteRemovesTheOneItNames) {
    ASSERT_TRUE(loaded) << ui.last_message;
    type_all({"ip route 192.168.2.0 255.255.255.0 10.1.1.2", "ip route 192.168.2.0 255.255.255.0 10.1.1.2",
              "ip route 172.16.0.0 255.255.0.0 10.1.1.2", "ip route 0.0.0.0 0.0.0.0 10.1.1.2",
              "ip route 10.0.0.0 0.0.0.0 10.1.1.2"});
    // The default route is kept; an address that does not fit its mask is
    // not; a route typed twice is one route.
    EXPECT_EQ(static_routes_of("R1"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM staticroutedet WHERE dest_ipadd = '192.168.2.0' AND"
                    " dest_mask = '255.255.255.0' AND nexthop_ipadd = '10.1.1.2'"),
              1);

    // R2's routes are its own.
    type_all({"end", "telnet 10.1.1.2"});
    for (char c : std::string("amber\r")) console->key(c);
    type_all({"enable", "configure terminal", "ip route 192.168.3.0 255.255.255.0 10.1.1.1", "end"});
    console->key(30);  // Ctrl+^ and x leave the session
    console->key('x');
    ASSERT_EQ(sim.interp.cur_device_name, "R1");
    EXPECT_EQ(static_routes_of("R2"), 1);

    // A no line removes only the route it names: destination, mask and next
    // hop all agree, whatever leading zeros the addresses are typed with.
    type_all({"configure terminal", "no ip route 172.16.0.0 255.255.0.0 10.1.1.9",
              "no ip route 192.168.3.0 255.255.255.0 10.1.1.1"});
    EXPECT_EQ(static_routes_of("R1"), 3);
    EXPECT_EQ(static_routes_of("R2"), 1);
    type("no ip route 172.016.0.0 255.255.0.0 10.1.1.2");
    EXPECT_EQ(static_routes_of("R1"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM staticroutedet WHERE dest_ipadd = '172.16.0.0'"), 0);
    type("no ip route 0.0.0.0 0.0.0.0 10.1.1.2");
    EXPECT_EQ(static_routes_of("R1"), 1);

    // Removing the banner leaves the routes alone.
    type("no banner motd");
    EXPECT_EQ(static_routes_of("R1"), 1);
}

}  // namespace
}  // namespace tw::test
