// What the routing commands leave in the lab where no console output shows
// it: the redistribution records and the metric each carries, the
// virtual-link fields and backbone flags,
// the interface state read as up whatever non-zero value it holds, and a
// neighbour's typed password kept exactly through Save Config and Load Config.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_fixture.h"
#include "sim/cli/device_switch.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/labfiles/save_config.h"
#include "sim/routing/handlers.h"
#include "sim/routing/redistribution.h"

namespace tw::test {
namespace {

// Three routers in a chain: R1 (192.168.1.1 on a LAN, 10.1.1.1), R2
// (10.1.1.2, 10.1.2.1) and R3 (10.1.2.2, 192.168.3.1).
struct ChainLab : CliFixture {
    // Loading goes through a separate void method because ASSERT_TRUE returns from the function it
    // is in, which a constructor does not allow. A failed load therefore fails the test but does
    // not stop the code after the construction.
    ChainLab() { load(std::filesystem::path(TW_FIXTURES_DIR) / "routing" / "three_routers.con"); }
    void load(const std::filesystem::path& path) {
        sim::labfiles::NoProgress progress;
        ASSERT_TRUE(sim::labfiles::load_config(sim, path, progress)) << ui.last_message;
    }
    // Types the lines at the device, starting in privileged mode.
    void at(const std::string& device, std::initializer_list<const char*> lines) {
        // The switch is given a hostname, so the device name is looked up first. The tests that
        // switch to "R1" directly rely on the two being the same in this lab.
        sim::switch_console_device(sim, sim::hostname_of_device(sim, device));
        type("enable");
        for (const char* l : lines) type(l);
        // Leaves configuration mode, so that a later call for this or another device does not
        // begin inside a router process.
        type("end");
    }
    // Gives a single value as text. A query without a result gives "(none)", so a missing row
    // shows up as a readable mismatch instead of an empty optional being dereferenced.
    std::string value(const std::string& sql, const std::vector<db::Value>& params = {}) {
        auto v = sim.db.scalar(sql, params);
        return v ? db::to_text(*v) : std::string("(none)");
    }
    // The redistribution records as "letter:flag device" texts, in stored
    // order.
    std::vector<std::string> records() {
        // The names follow the column order of redist_tbl: flags[i] names column i + 1, after the
        // process letter in column 0. A column added or moved in the table must be followed here.
        static const char* flags[] = {"eigrptorip",    "ospftorip", "statictorip", "riptoeigrp", "ospftoeigrp",
                                      "statictoeigrp", "riptoospf", "eigrptoospf", "statictoospf"};
        std::vector<std::string> out;
        // The device name is read as column 11, which holds only while r.* yields eleven columns.
        // The LEFT JOIN keeps a record whose ref matches no device, so a stray record still
        // appears in the comparison.
        auto st = sim.db.query("SELECT r.*, d.dev_name FROM redist_tbl r LEFT JOIN rout_dev d ON d.dev_no = r.ref"
                               " ORDER BY r.rowid");
        // One record gives as many texts as it has flags set, and a flag counts as set at any
        // non-zero value.
        while (st.next())
            for (int i = 0; i < 9; ++i)
                if (st.integer(i + 1) != 0) out.push_back(st.text(0) + ":" + flags[i] + " " + st.text(11));
        return out;
    }
};

TEST(RedistributionTest, BareLinesWaitForDefaultMetricAndFullLinesRecordAtOnce) {
    // A RIP or EIGRP line without a full metric is held until default-metric is typed, and typing
    // that again records the held lines again: two lines and two default-metrics give four texts.
    // EIGRP needs all five values, so "metric 10000" alone records nothing. Under OSPF,
    // default-metric records nothing, and under BGP not even a line with a metric does. The
    // capitalised and the shortened keyword leave no record either.
    const struct {
        const char* process;
        std::vector<const char*> lines;
        std::vector<std::string> expected;
    } cases[] = {
        {"router rip", {"redistribute static"}, {}},
        {"router rip", {"redistribute static", "default-metric 3"}, {"r:statictorip R1"}},
        {"router rip", {"redistribute eigrp 100 metric 3"}, {"r:eigrptorip R1"}},
        {"router rip", {"redistribute static", "redistribute ospf 1", "default-metric 3", "default-metric 3"},
         {"r:statictorip R1", "r:ospftorip R1", "r:statictorip R1", "r:ospftorip R1"}},
        {"router rip", {"Redistribute static metric 1", "redist static metric 1"}, {}},
        {"router eigrp 10", {"redistribute ospf 1", "redistribute ospf 1 metric 10000"}, {}},
        {"router eigrp 10", {"redistribute ospf 1", "default-metric 10000 100 255 1 1500"}, {"e:ospftoeigrp R1"}},
        {"router eigrp 10", {"redistribute rip metric 1544 2000 255 1 1500"}, {"e:riptoeigrp R1"}},
        {"router ospf 1", {"redistribute rip subnets", "redistribute static", "default-metric 5"}, {}},
        {"router ospf 1", {"redistribute rip metric 20 subnets", "redistribute eigrp 10 metric 20"},
         {"o:riptoospf R1", "o:eigrptoospf R1"}},
        {"router ospf 1", {"redistribute eigrp 10 subnets", "redistribute rip metric 100", "redistribute static metric 5"},
         {"o:riptoospf R1", "o:statictoospf R1"}},
        {"router bgp 100", {"redistribute static metric 1", "redistribute rip"}, {}},
    };
    for (const auto& c : cases) {
        // A new lab for each case keeps records and held lines of one case out of the next.
        ChainLab lab;
        std::vector<const char*> lines{"configure terminal", c.process};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        // The lines are typed by hand here because at() takes an initializer list, not a vector.
        // No "end" follows, so the records are read while the console is still in the router
        // process.
        sim::switch_console_device(lab.sim, "R1");
        lab.type("enable");
        for (const char* l : lines) lab.type(l);
        // The message uses the first line, so a case must have at least one.
        EXPECT_EQ(lab.records(), c.expected) << c.process << " / " << c.lines.front();
    }
}

// The metric of a redistribution is the one on its line, else the process's
// default-metric, whichever came first.
TEST(RedistributionTest, ALineKeepsItsOwnMetricAndOtherwiseTakesTheDefaultMetric) {
    using Metric = std::vector<std::int64_t>;
    // The target is the letter of the process that receives the routes. An expected metric has one
    // value for RIP and OSPF, five for EIGRP and none where nothing matches. A later line for the
    // same source replaces the earlier one: ospf at 2, then at 7, gives 7.
    const struct {
        const char* process;
        std::vector<const char*> lines;
        char target;
        const char* source;
        Metric expected;
    } cases[] = {
        {"router rip", {"redistribute eigrp 100 metric 3"}, 'r', "eigrp", {3}},
        {"router rip", {"redistribute static", "default-metric 5"}, 'r', "static", {5}},
        {"router rip", {"default-metric 5", "redistribute static metric 2"}, 'r', "static", {2}},
        {"router rip", {"redistribute ospf 1 metric 2", "redistribute ospf 1 metric 7"}, 'r', "ospf", {7}},
        {"router eigrp 10", {"redistribute rip", "default-metric 10000 100 255 1 1500"}, 'e', "rip",
         {10000, 100, 255, 1, 1500}},
        {"router eigrp 10", {"redistribute static metric 1544 2000 255 1 1500"}, 'e', "static", {1544, 2000, 255, 1, 1500}},
        {"router ospf 1", {"redistribute rip metric 100 subnets"}, 'o', "rip", {100}},
        {"router ospf 1", {"redistribute eigrp 10 metric 30"}, 'o', "eigrp", {30}},
        {"router rip", {"redistribute eigrp 100 metric 3"}, 'e', "rip", {}},  // another process
    };
    for (const auto& c : cases) {
        ChainLab lab;
        sim::switch_console_device(lab.sim, "R1");
        lab.type("enable");
        for (const char* l : {"configure terminal", c.process}) lab.type(l);
        for (const char* l : c.lines) lab.type(l);
        EXPECT_EQ(sim::redistribution_metric(lab.sim, "R1", c.target, c.source), c.expected)
            << c.process << " / " << c.lines.front();
        // The same question about a router where nothing was typed shows that the metric belongs
        // to the device, not to the whole lab.
        EXPECT_TRUE(sim::redistribution_metric(lab.sim, "R2", c.target, c.source).empty()) << "R2 typed nothing";
    }
}

// show running-config prints the keywords in full, whatever was typed.
TEST(RedistributionTest, ALineIsShownWithItsKeywordsInFull) {
    // The parser works on the text alone, with no lab or process. Shortened keywords after the
    // first word are completed, and repeated spaces shrink to one.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"redistribute eigrp 100 metric 3", "redistribute eigrp 100 metric 3"},
        {"redistribute rip met 100 sub", "redistribute rip metric 100 subnets"},
        {"redistribute static", "redistribute static"},
        {"redistribute ospf 1  metric 10000 100 255 1 1500", "redistribute ospf 1 metric 10000 100 255 1 1500"},
        {"redistribute eigrp 10 subnets", "redistribute eigrp 10 subnets"},
    };
    for (const auto& c : cases) {
        const auto line = sim::parse_redistribute_line(c.typed);
        // This must be an ASSERT, since the next line dereferences the result.
        ASSERT_TRUE(line) << c.typed;
        EXPECT_EQ(line->text(), c.shown);
    }
    // A line without a source, or of another command, gives no result at all.
    EXPECT_FALSE(sim::parse_redistribute_line("redistribute"));
    EXPECT_FALSE(sim::parse_redistribute_line("network 10.0.0.0"));
}

// A held line carries neither its router nor its process. The static line typed under RIP on R1 is
// recorded with letter e and device R2, because the default-metric that completes it was typed
// there under EIGRP.
TEST(RedistributionTest, NotesTakenOnOneRouterAreRecordedWhereDefaultMetricIsTyped) {
    ChainLab lab;
    lab.at("R1", {"configure terminal", "router rip", "redistribute static"});
    lab.at("R2", {"configure terminal", "router eigrp 10", "default-metric 10000 100 255 1 1500"});
    EXPECT_EQ(lab.records(), std::vector<std::string>{"e:statictoeigrp R2"});
}

// R1 joins area 0 (its LAN) and area 1 (the link to R2); R2 joins area 1 and
// area 2 (the link to R3). The virtual link through area 1 completes on the
// second end, whichever it is.
TEST(VirtualLinkTest, CompletesOnTheSecondEndInEitherOrder) {
    for (const bool backbone_router_first : {true, false}) {
        ChainLab lab;
        lab.at("R1", {"configure terminal", "router ospf 1", "network 192.168.1.0 0.0.0.255 area 0",
                      "network 10.1.1.0 0.0.0.3 area 1"});
        lab.at("R2", {"configure terminal", "router ospf 1", "network 10.1.1.0 0.0.0.3 area 1",
                      "network 10.1.2.0 0.0.0.3 area 2"});
        // Gives the routers the ids R1-id and R2-id. Neither equals an address typed below, so the
        // later checks can tell a typed id from a router's own.
        lab.sim.db.exec("UPDATE ospf_dev SET device_id = dev_name || '-id'");
        const auto r1 = {"configure terminal", "router ospf 1", "area 1 virtual-link 192.168.1.2"};
        const auto r2 = {"configure terminal", "router ospf 1", "area 1 virtual-link 192.168.1.1"};
        lab.at(backbone_router_first ? "R1" : "R2", backbone_router_first ? r1 : r2);
        // The first end is kept only in the pending list in memory; the table stays untouched
        // until the second end arrives.
        EXPECT_EQ(lab.value("SELECT count(*) FROM ospf_dev WHERE virtual_link <> 0"), "0") << "one end only is pending";
        EXPECT_EQ(lab.sim.protocols.pending_virtual_links.size(), 1u);
        lab.at(backbone_router_first ? "R2" : "R1", backbone_router_first ? r2 : r1);
        EXPECT_TRUE(lab.sim.protocols.pending_virtual_links.empty());
        for (const char* device : {"R1", "R2"})
            EXPECT_EQ(lab.value("SELECT virtual_link || ' ' || transit_area FROM ospf_dev WHERE dev_name = ?",
                                {std::string(device)}),
                      "-1 1");
        // The second end writes the typed id on its own row and its own id
        // on the far row.
        const std::string second = backbone_router_first ? "R2" : "R1", first = backbone_router_first ? "R1" : "R2";
        EXPECT_EQ(lab.value("SELECT vlink_to_router FROM ospf_dev WHERE dev_name = ?", {second}),
                  backbone_router_first ? "192.168.1.1" : "192.168.1.2");
        EXPECT_EQ(lab.value("SELECT vlink_to_router FROM ospf_dev WHERE dev_name = ?", {first}), second + "-id");
        // Only a second end away from the backbone joins its areas to it.
        EXPECT_EQ(lab.value("SELECT count(*) FROM ospf_ip WHERE int_area_num = 2 AND con_to_backbone <> 0"),
                  backbone_router_first ? "1" : "0");
    }
}

// The lab-load clean-up writes 1 for an up interface, the interface writer
// -1 for a new one: both are up.
TEST(InterfaceStateTest, AnyNonZeroStateIsUp) {
    ChainLab lab;
    lab.at("R1", {"configure terminal", "router rip", "network 10.1.1.0", "network 192.168.1.0"});
    lab.at("R2", {"configure terminal", "router rip", "network 10.1.1.0", "network 10.1.2.0"});
    // Turns the up states into -1 and leaves 0, the down state, as it is, so a test for exactly 1
    // would now lose the routes.
    lab.sim.db.exec("UPDATE route_ip SET int_status = -1 WHERE int_status <> 0");
    // The table is printed for the selected device, which is still R2 after the commands above.
    sim::switch_console_device(lab.sim, "R1");
    const std::string table = sim::ip_route_lines(lab.sim);
    EXPECT_NE(table.find("C        10.1.1.0 is directly connected, Serial0"), std::string::npos) << table;
    // R1 learns this network from R2 at one hop, hence 120/1, so the interfaces of both routers
    // must be read as up. The spacing is part of the match.
    EXPECT_NE(table.find("R         10.1.2.0       [120/1] via 10.1.1.2"), std::string::npos) << table;
}

TEST(SavedLabTest, NeighboursRedistributionAndVirtualLinksSurviveSaveAndLoad) {
    ChainLab lab;
    lab.at("R1", {"configure terminal", "router bgp 100", "network 10.1.1.0"});
    lab.at("R2", {"configure terminal", "router bgp 200", "network 10.1.1.0"});
    // The quotes in the password would end an SQL text literal if it were pasted into a statement
    // unescaped.
    lab.at("R1", {"configure terminal", "router bgp 100", "neighbor 10.1.1.2 password it's'q[x]", "exit",
                  "router rip", "redistribute eigrp 10 metric 3"});
    EXPECT_EQ(lab.value("SELECT neg_pass FROM bgp_negtbl"), "it's'q[x]") << "stored as typed";
    // The fields are set directly, without typing both ends. R1 must already have a row, or the
    // last check would read "(none)".
    lab.sim.db.exec("UPDATE ospf_dev SET virtual_link = -1, transit_area = 1, vlink_to_router = '10.1.1.2'"
                    " WHERE dev_name = 'R1'");
    const auto path = lab.folder.path() / "saved.con";
    ASSERT_TRUE(sim::labfiles::save_config(lab.sim, path));
    // With both tables emptied, the neighbour and the redistribution record found after the load
    // can only come from the saved file.
    lab.sim.db.exec("DELETE FROM bgp_negtbl");
    lab.sim.db.exec("DELETE FROM redist_tbl");
    lab.load(path);
    EXPECT_EQ(lab.value("SELECT neg_ip || ' ' || neg_pass FROM bgp_negtbl"), "10.1.1.2 it's'q[x]");
    // Exactly one record is expected, so a load that stored it twice would fail as well.
    EXPECT_EQ(lab.records(), std::vector<std::string>{"r:eigrptorip R1"});
    // The records show only which flags are set, so the metric is asked for separately.
    EXPECT_EQ(sim::redistribution_metric(lab.sim, "R1", 'r', "eigrp"), std::vector<std::int64_t>{3});
    EXPECT_EQ(lab.value("SELECT virtual_link || ' ' || transit_area || ' ' || vlink_to_router FROM ospf_dev"
                        " WHERE dev_name = 'R1'"),
              "-1 1 10.1.1.2");
}

}  // namespace
}  // namespace tw::test
