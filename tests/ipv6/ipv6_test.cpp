// The IPv6 commands on small labs built into the working tables: the path
// finder behind ping ipv6 and traceroute ipv6, the address rows, and the
// process commands fed words that are not numbers.
#include <gtest/gtest.h>

#include <optional>

#include "cli/cli_fixture.h"
#include "ipv6/ipv6_lab_builder.h"
#include "reach/lab_builder.h"
#include "sim/cli/device_switch.h"
#include "sim/app/sim.h"
#include "sim/ipv6/handlers.h"
#include "sim/labfiles/load_pipelines.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

const std::string kA = ipv6_of("10.0.1.1"), kB = ipv6_of("10.0.1.2"), kC = ipv6_of("10.0.2.1"), kD = ipv6_of("10.0.2.2");
const std::string kLan = "2001:0db8:00ff:0000:0000:0000:0000:0001";

class Ipv6Test : public ::testing::Test {
protected:
    Ipv6Test() : sim(folder.db(), folder.path(), ui) { sim::set_tablenames(sim.tables); }

    // R1 (A) -- (B) R2 (C) -- (D) R3 with a LAN, unicast routing on all,
    // the letter's protocol on every link end.
    void three_routers(const std::string& letter) {
        lab.emplace(folder.db());
        v6.emplace(folder.db());
        for (const char* r : {"R1", "R2", "R3"}) {
            lab->device(r);
            v6->unicast_routing(r);
        }
        const struct {
            const char* dev;
            const char* int_name;
            std::string address;
        } ends[] = {{"R1", "Serial0", kA}, {"R2", "Serial1", kB}, {"R2", "Serial0", kC},
                    {"R3", "Serial1", kD}, {"R3", "Ethernet0", kLan}};
        int n = 0;
        for (const auto& e : ends) {
            lab->interface(e.dev, e.int_name, "10.9.9." + std::to_string(++n));
            v6->address(e.dev, e.int_name, e.address);
        }
        v6->link(kA, kB);
        v6->link(kC, kD);
        if (!letter.empty())
            for (const std::string& a : {kA, kB, kC, kD}) v6->protocol(a, letter);
        at("R1");
    }
    void at(const std::string& dev) {
        sim.interp.cur_device_name = sim.interp.cur_hostname = dev;
        sim.interp.cur_device_type = 1;
        sim.interp.cur_prompt = "#";
    }
    bool ping(const std::string& dest) {
        sim.interp.cmd_line = "ping ipv6 " + dest;
        return sim::ping_ipv6_cmd(sim);
    }
    std::vector<std::string> trace(const std::string& dest) {
        sim.interp.cmd_line = "traceroute ipv6 " + dest;
        sim.interp.cmd_output = "nill";
        sim::traceroute_ipv6_cmd(sim);
        const auto& rs = sim.reach;
        if (rs.path_starts.size() < 2) return {};
        return {rs.path_hops.begin(), rs.path_hops.begin() + rs.path_starts[1]};
    }
    void sql(const std::string& statement) { folder.db().exec(statement); }

    ProgramFolder folder;
    std::optional<LabBuilder> lab;
    std::optional<Ipv6LabBuilder> v6;
    sim::ScriptedUi ui;
    sim::Sim sim;
};

TEST_F(Ipv6Test, BeyondTheNeighbourAPathNeedsTheSourceInterfacesProtocol) {
    three_routers("");
    EXPECT_TRUE(ping(kB));
    EXPECT_TRUE(ping(kC)) << "another interface of the neighbour";
    EXPECT_FALSE(ping(kD));
    EXPECT_FALSE(ping(kLan));
    for (const char* letter : {"r", "o", "e"}) {
        sql("UPDATE IPV_Info SET nw_protocol = 'd'");
        for (const std::string& a : {kA, kB, kC, kD}) v6->protocol(a, letter);
        EXPECT_TRUE(ping(kLan)) << letter;
    }
    // The far router's arrival address ends the path: the LAN address is not
    // one of its entries.
    EXPECT_EQ(trace(kLan), (std::vector<std::string>{kA, kB, kC, kD}));
}

// Each case spoils one condition of the R2 -- R3 link of a RIPng, OSPFv3 or
// EIGRP chain; the LAN behind R3 is then out of reach or not.
TEST_F(Ipv6Test, EachLinkConditionDecidesReachability) {
    const struct Case {
        const char* letter;
        std::string change;
        bool reachable;
    } cases[] = {
        {"r", "", true},
        // R3's end takes a /65 of the same prefix, which R2's end learns.
        {"r", "UPDATE IPV_Info SET subnet_mask = '65' WHERE ip_fulladd = '" + kD +
                  "'; UPDATE IPV_Info SET next_hopmask = '65' WHERE ip_fulladd = '" + kC + "'",
         false},
        {"r", "UPDATE IPV6_rip_info SET rip_name = 'OTHER' WHERE int_name = 'Serial1' AND ref = 3", false},
        {"r", "UPDATE route_ip SET int_status = 0 WHERE int_name = 'Serial1' AND ref = 3", false},
        {"r", "UPDATE IPV_Info SET nw_protocol = 'o' WHERE ip_fulladd = '" + kD + "'", false},
        {"r", "UPDATE routervariables SET R3 = 'nill' WHERE Config_Variable = 'unicast_routing'", false},
        {"r", "UPDATE routervariables SET R1 = 'nill' WHERE Config_Variable = 'unicast_routing'", true},
        {"o", "UPDATE IPV6_OSPF_Info SET int_area_num = 1 WHERE ref = 3", false},
        {"o", "UPDATE ospf_ip SET int_status = 0", true},
        {"e", "UPDATE IPV6_eigrp_info SET shut_down = 0 WHERE ref = 3", false},
        {"e", "UPDATE IPV6_eigrp_info SET router_id = 'UA' WHERE ref = 2", false},
        {"e", "UPDATE IPV6_eigrp_info SET eigrp_num = 20 WHERE ref = 3", false},
        {"e", "UPDATE eigrp_ip SET int_status = 0 WHERE int_name = 'Serial1' AND ref = 3", false},
        {"e", "DELETE FROM IPV6_eigrp_info", true},
    };
    for (const Case& c : cases) {
        db::Transaction undone_after_the_case(folder.db());
        three_routers(c.letter);
        if (!c.change.empty()) folder.db().exec_script(c.change);
        EXPECT_EQ(ping(kLan), c.reachable) << c.letter << ": " << c.change;
    }
}

// Words that are not numbers reach the process commands only when called
// directly; they change nothing.
TEST_F(Ipv6Test, ProcessCommandsIgnoreWordsThatAreNotNumbers) {
    three_routers("");
    sim.interp.cur_interface = "Serial0";
    sql("INSERT INTO IPV6_riprouter_info (rip_name, ref) VALUES ('RIPNG', 1)");
    sql("INSERT INTO IPV6_eigrp_info (int_name, eigrp_num, ref) VALUES ('Serial0', 10, 1)");
    const auto state = [&] {
        std::string all;
        for (const char* t : {"IPV6_riprouter_info", "IPV6_OSPF_Info", "IPV6_eigrp_info", "IPV_Info"}) {
            auto st = folder.db().query(std::string("SELECT * FROM ") + t + " ORDER BY rowid");
            while (st.next())
                for (int c = 0; c < st.column_count(); ++c) all += st.text(c) + "|";
        }
        return all;
    };
    const std::string before = state();
    const struct Case {
        const char* prompt;
        std::array<const char*, 4> words;
        const char* line;
        void (*handler)(sim::Sim&);
    } cases[] = {
        {"(config-if)#", {"ipv6", "ospf", "", "area"}, "ipv6 ospf one area 0", sim::ipv6_ospf_cmd},
        {"(config-if)#", {"ipv6", "ospf", "", "area"}, "ipv6 ospf 1 area zero", sim::ipv6_ospf_cmd},
        {"(config)#", {"ipv6", "router", "ospf", ""}, "ipv6 router ospf x", sim::ipv6_ospf_cmd},
        {"(config-if)#", {"ipv6", "eigrp", "", ""}, "ipv6 eigrp ten", sim::ipv6_eigrp_cmd},
        {"(config)#", {"ipv6", "router", "eigrp", ""}, "ipv6 router eigrp 1e999", sim::ipv6_eigrp_cmd},
        {"(config-router)#", {"maximum-paths", "", "", ""}, "maximum-paths many", sim::ipv6_rip_params_cmd},
        {"(config-router)#", {"timers", "", "", ""}, "timers 30 180 0 soon", sim::ipv6_rip_params_cmd},
        {"(config-router)#", {"timers", "", "", ""}, "timers 30", sim::ipv6_rip_params_cmd},
    };
    for (const Case& c : cases) {
        sim.interp.cur_prompt = c.prompt;
        sim.interp.cmd_words.fill("");
        for (std::size_t i = 0; i < c.words.size(); ++i) sim.interp.cmd_words[i] = c.words[i];
        sim.interp.cmd_line = c.line;
        c.handler(sim);
        EXPECT_EQ(state(), before) << c.line;
    }
}

// The two-router lab typed at from R1: R1 Serial0 is linked to R2 Serial1.
class Ipv6ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::labfiles::NoProgress progress;
        ASSERT_TRUE(sim::labfiles::load_config(f.sim, std::filesystem::path(TW_FIXTURES_DIR) / "reach/two_routers_lan.con",
                                               progress));
        sim::switch_console_device(f.sim, "R1");
        for (const char* line : {"", "enable", "configure terminal"}) f.type(line);
    }
    // The row's columns joined by "|".
    std::string row(const std::string& columns, const std::string& dev, const std::string& int_name) {
        auto st = f.sim.db.query("SELECT " + columns +
                                     " FROM IPV_Info WHERE int_name = ? AND ref = (SELECT dev_no FROM rout_dev"
                                     " WHERE dev_name = ?)",
                                 {int_name, dev});
        std::string text;
        if (st.next())
            for (int c = 0; c < st.column_count(); ++c) text += (c ? "|" : "") + st.text(c);
        return text;
    }
    // The reply of the last line: the console line before the new prompt.
    std::string reply() {
        std::vector<std::string> lines;
        std::string text = f.console.text();
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos; text.erase(0, at + 2))
            lines.push_back(text.substr(0, at));
        lines.push_back(text);
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines.size() < 2 ? std::string() : lines[lines.size() - 2];
    }

    CliFixture f;
};

TEST_F(Ipv6ConsoleTest, AnAddressReachesTheFarEndAndIdentifiersStayDistinct) {
    for (const char* line : {"interface serial 0", "ipv6 address 2001:db8:12::1/64", "exit", "interface ethernet 0",
                             "ipv6 address 2001:db8:1::/64 eui-64", "exit", "interface serial 1",
                             "ipv6 address 2001:db8:5::/64 eui-64", "exit"})
        f.type(line);
    EXPECT_EQ(row("ip_fulladd, ip_entadd, subnet_mask, interface_id, int_index", "R1", "Serial0"),
              "2001:0db8:0012:0000:0000:0000:0000:0001|2001:0db8:0012:0000:0000:0000:0000:0001|64|UA|0");
    EXPECT_EQ(row("next_hopip, next_hopmask", "R2", "Serial1"), "2001:0db8:0012:0000:0000:0000:0000:0001|64");
    EXPECT_EQ(row("ip_fulladd, ip_entadd, interface_id, int_index", "R1", "Ethernet0"),
              "2001:0db8:0001:0000:0000:FEFF:FE00:0001|2001:0db8:0001:0000|0000:FEFF:FE00:0001|1");
    EXPECT_EQ(row("int_index", "R1", "Serial1"), "2");
    // Serial1 is not linked: no row learns its address.
    EXPECT_EQ(f.sim.db.scalar("SELECT count(*) FROM IPV_Info WHERE next_hopip LIKE '2001:0db8:0005:%'").value(),
              db::Value{std::int64_t{0}});

    // Enabling again takes a number above the highest in use: counting the
    // link-local addresses would give Ethernet0's 0002 to the next one.
    for (const char* line : {"interface serial 0", "ipv6 enable", "exit", "interface serial 1", "ipv6 enable"})
        f.type(line);
    EXPECT_EQ(row("link_localaddr", "R1", "Serial0"), "FE80:0000:0000:0000:0000:FEFF:FE00:0004");
    EXPECT_EQ(row("link_localaddr", "R1", "Serial1"), "FE80:0000:0000:0000:0000:FEFF:FE00:0005");
    EXPECT_EQ(row("link_localaddr", "R1", "Ethernet0"), "FE80:0000:0000:0000:0000:FEFF:FE00:0002");
}

TEST_F(Ipv6ConsoleTest, AnInterfaceLeasedByDhcpTakesNoIpv6Address) {
    f.sim.db.exec("INSERT INTO dhcp_info_tbl (int_name, ip_add, ref) SELECT 'Serial0', '10.5.5.5', dev_no FROM rout_dev"
                  " WHERE dev_name = 'R1'");
    f.type("interface serial 0");
    f.type("ipv6 address 2001:db8:12::1/64");
    EXPECT_EQ(reply(), "Address is already assigned to this interface through DHCP server,first remove that"
                           " address using no ip address dhcp command");
    EXPECT_EQ(row("ip_fulladd, link_localaddr, ipv6_enable", "R1", "Serial0"), "UA|UA|0");
}

}  // namespace
}  // namespace tw::test
