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
    // the letter's protocol on every link end and on the LAN.
    void three_routers(const std::string& letter) {
        routers({"R1", "R2", "R3"}, {}, {{"R1", "Serial0", kA}, {"R2", "Serial1", kB}, {"R2", "Serial0", kC},
                                         {"R3", "Serial1", kD}, {"R3", "Ethernet0", kLan}});
        v6->link(kA, kB);
        v6->link(kC, kD);
        if (!letter.empty())
            for (const std::string& a : {kA, kB, kC, kD, kLan}) v6->protocol(a, letter);
        at("R1");
    }
    struct End {
        const char* dev;
        const char* int_name;
        std::string address;
    };
    // A fresh lab of routers with unicast routing, switches, and up
    // interfaces with their IPv6 addresses.
    void routers(std::initializer_list<const char*> names, std::initializer_list<const char*> switches,
                 std::initializer_list<End> ends) {
        lab.emplace(folder.db());
        v6.emplace(folder.db());
        for (const char* r : names) lab->device(r);
        for (const char* s : switches) lab->device(s, 2, "2950");
        for (const char* r : names) v6->unicast_routing(r);
        int n = 0;
        for (const auto& e : ends) {
            lab->interface(e.dev, e.int_name, "10.9.9." + std::to_string(++n));
            v6->address(e.dev, e.int_name, e.address);
        }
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

// Only the facing prefix is connected: every other one, even another
// interface of the neighbour, needs a route that a protocol learned from an
// interface running it.
TEST_F(Ipv6Test, BeyondTheFacingPrefixAPathNeedsARoute) {
    three_routers("");
    EXPECT_TRUE(ping(kB));
    EXPECT_FALSE(ping(kC)) << "another interface of the neighbour";
    EXPECT_FALSE(ping(kD));
    EXPECT_FALSE(ping(kLan));
    for (const char* letter : {"r", "o", "e"}) {
        sql("UPDATE IPV_Info SET nw_protocol = 'd'");
        for (const std::string& a : {kA, kB, kC, kD}) v6->protocol(a, letter);
        EXPECT_TRUE(ping(kC)) << letter;
        EXPECT_TRUE(ping(kD)) << letter;
        EXPECT_FALSE(ping(kLan)) << letter << ": the LAN runs no protocol";
        v6->protocol(kLan, letter);
        EXPECT_TRUE(ping(kLan)) << letter;
    }
    // A protocol on the facing link alone carries nothing beyond it.
    sql("UPDATE IPV_Info SET nw_protocol = 'd'");
    for (const std::string& a : {kA, kB}) v6->protocol(a, "r");
    EXPECT_FALSE(ping(kC));
    EXPECT_FALSE(ping(kLan));
    // Routes of one protocol are not handed to another on the middle router.
    for (const std::string& a : {kC, kD, kLan}) v6->protocol(a, "o");
    EXPECT_FALSE(ping(kLan));
    // The far router's arrival address ends the path: the LAN address is not
    // one of its entries.
    three_routers("r");
    EXPECT_EQ(trace(kLan), (std::vector<std::string>{kA, kB, kC, kD}));
}

// Each case spoils one condition of a link of the chain, without a
// protocol or under RIPng, OSPFv3 or EIGRP; the target is then out of reach
// or not. A shut-down end stops every link whatever the protocol, and the
// neighbour across a link answers without any protocol.
TEST_F(Ipv6Test, EachLinkConditionDecidesReachability) {
    const auto shut = [](const char* int_name, int ref) {
        return "UPDATE route_ip SET int_status = 0 WHERE int_name = '" + std::string(int_name) +
               "' AND ref = " + std::to_string(ref);
    };
    const auto no_protocol = [](const std::string& address) {
        return "UPDATE IPV_Info SET nw_protocol = 'd' WHERE ip_fulladd = '" + address + "'";
    };
    const struct Case {
        const char* letter;
        std::string change;
        std::string target;
        bool reachable;
    } cases[] = {
        {"", "", kB, true},
        {"", shut("Serial0", 1), kB, false},
        {"", shut("Serial1", 2), kB, false},
        {"r", "", kC, true},
        {"r", shut("Serial0", 2), kC, false},
        {"r", "", kLan, true},
        // R3's end takes a /65 of the same prefix, which R2's end learns.
        {"r", "UPDATE IPV_Info SET subnet_mask = '65' WHERE ip_fulladd = '" + kD +
                  "'; UPDATE IPV_Info SET next_hopmask = '65' WHERE ip_fulladd = '" + kC + "'",
         kLan, false},
        {"r", "UPDATE IPV6_rip_info SET rip_name = 'OTHER' WHERE int_name = 'Serial1' AND ref = 3", kLan, false},
        {"r", shut("Serial1", 3), kLan, false},
        {"r", shut("Ethernet0", 3), kLan, false},
        {"r", "UPDATE IPV_Info SET nw_protocol = 'o' WHERE ip_fulladd = '" + kD + "'", kLan, false},
        {"r", "UPDATE routervariables SET R3 = 'nill' WHERE Config_Variable = 'unicast_routing'", kLan, false},
        {"r", "UPDATE routervariables SET R1 = 'nill' WHERE Config_Variable = 'unicast_routing'", kLan, true},
        // RIPng on R1's end only: its neighbour still answers, nothing beyond.
        {"r", no_protocol(kB), kB, true},
        {"r", no_protocol(kB), kD, false},
        // R3's end runs nothing: R2 delivers the packet on the link, but R3
        // learns no way back to R1.
        {"r", no_protocol(kD), kC, true},
        {"r", no_protocol(kD), kD, false},
        {"o", "UPDATE IPV6_OSPF_Info SET int_area_num = 1 WHERE ref = 3", kLan, false},
        {"o", "UPDATE ospf_ip SET int_status = 0", kLan, true},
        {"o", shut("Serial0", 2), kLan, false},
        {"o", shut("Serial0", 2), kB, true},
        {"o", no_protocol(kA), kB, true},
        {"e", "UPDATE IPV6_eigrp_info SET shut_down = 0 WHERE ref = 3", kLan, false},
        {"e", "UPDATE IPV6_eigrp_info SET router_id = 'UA' WHERE ref = 2", kLan, false},
        {"e", "UPDATE IPV6_eigrp_info SET eigrp_num = 20 WHERE ref = 3", kLan, false},
        {"e", "UPDATE eigrp_ip SET int_status = 0 WHERE int_name = 'Serial1' AND ref = 3", kLan, false},
        {"e", shut("Serial1", 3), kLan, false},
        {"e", "DELETE FROM IPV6_eigrp_info", kLan, true},
    };
    for (const Case& c : cases) {
        db::Transaction undone_after_the_case(folder.db());
        three_routers(c.letter);
        if (!c.change.empty()) folder.db().exec_script(c.change);
        EXPECT_EQ(ping(c.target), c.reachable) << c.letter << ": " << c.change << " -> " << c.target;
    }
}

// R1 and R2 share SW1; R3 hangs off SW2, which a link joins to SW1; R3's
// serial link leads on to R4. OSPFv3 runs on every interface.
TEST_F(Ipv6Test, RoutersOnASwitchedLanReachEachOther) {
    const std::string k1 = ipv6_of("10.0.5.1"), k2 = ipv6_of("10.0.5.2"), k3 = ipv6_of("10.0.5.3"),
                      kSerial3 = ipv6_of("10.0.6.1"), kSerial4 = ipv6_of("10.0.6.2");
    const auto build = [&] {
        routers({"R1", "R2", "R3", "R4"}, {"SW1", "SW2"},
                {{"R1", "Ethernet0", k1}, {"R2", "Ethernet0", k2}, {"R3", "Ethernet0", k3},
                 {"R3", "Serial0", kSerial3}, {"R4", "Serial1", kSerial4}});
        v6->cable("R1", "Ethernet0", "SW1", "FastEthernet0/1");
        v6->cable("R2", "Ethernet0", "SW1", "FastEthernet0/2");
        v6->cable("SW1", "FastEthernet0/24", "SW2", "FastEthernet0/24");
        v6->cable("R3", "Ethernet0", "SW2", "FastEthernet0/1");
        v6->link(kSerial3, kSerial4);
        for (const std::string& a : {k1, k2, k3, kSerial3, kSerial4}) v6->protocol(a, "o");
        at("R1");
    };
    const auto port = [](const char* sw, const char* port, const char* setting, const char* value) {
        const std::string variable = std::string(port) + "_" + setting;
        return "INSERT INTO routervariables (Config_Variable) SELECT '" + variable +
               "' WHERE NOT EXISTS (SELECT 1 FROM routervariables WHERE Config_Variable = '" + variable +
               "'); UPDATE routervariables SET " + sw + " = '" + value + "' WHERE Config_Variable = '" + variable + "'";
    };
    const struct Case {
        std::string change;
        std::string target;
        bool reachable;
    } cases[] = {
        {"", k2, true},
        {"", k3, true},
        {"", kSerial4, true},
        {port("SW1", "FastEthernet0/2", "shutdown", "down"), k2, false},
        {port("SW1", "FastEthernet0/2", "shutdown", "down"), k3, true},
        {port("SW2", "FastEthernet0/24", "shutdown", "down"), k3, false},
        {"UPDATE route_ip SET int_status = 0 WHERE int_name = 'Ethernet0' AND ref = 2", k2, false},
        {port("SW2", "FastEthernet0/1", "vlan", "10"), k3, false},
        // R1 and R3 in VLAN 10: the link between the switches carries VLAN 1
        // until both its ends are trunks.
        {port("SW2", "FastEthernet0/1", "vlan", "10") + ";" + port("SW1", "FastEthernet0/1", "vlan", "10"), k3, false},
        {port("SW2", "FastEthernet0/1", "vlan", "10") + ";" + port("SW1", "FastEthernet0/1", "vlan", "10") + ";" +
             port("SW1", "FastEthernet0/24", "trunk_opmode", "trunk") + ";" +
             port("SW2", "FastEthernet0/24", "trunk_opmode", "trunk"),
         k3, true},
        {"UPDATE IPV_Info SET nw_protocol = 'd' WHERE ip_fulladd = '" + k3 + "'", kSerial4, false},
    };
    for (const Case& c : cases) {
        db::Transaction undone_after_the_case(folder.db());
        build();
        if (!c.change.empty()) folder.db().exec_script(c.change);
        EXPECT_EQ(ping(c.target), c.reachable) << c.change << " -> " << c.target;
    }
    build();
    EXPECT_EQ(trace(kSerial4), (std::vector<std::string>{k1, k3, kSerial3, kSerial4}));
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
    // EUI-64 identifiers come from Ethernet0's MAC address, on Serial1 too.
    const std::string mac_id = "02A0:C9FF:FE14:0001";
    EXPECT_EQ(row("ip_fulladd, ip_entadd, interface_id, int_index", "R1", "Ethernet0"),
              "2001:0db8:0001:0000:" + mac_id + "|2001:0db8:0001:0000|" + mac_id + "|0");
    EXPECT_EQ(row("interface_id, int_index", "R1", "Serial1"), mac_id + "|0");
    // Serial1 is not linked: no row learns its address.
    EXPECT_EQ(f.sim.db.scalar("SELECT count(*) FROM IPV_Info WHERE next_hopip LIKE '2001:0db8:0005:%'").value(),
              db::Value{std::int64_t{0}});

    // Enabling again takes a number above the highest in use, while a
    // link-local address that shares a MAC identifier keeps it.
    for (const char* line : {"interface serial 0", "ipv6 enable", "ipv6 enable", "exit", "interface serial 1",
                             "ipv6 enable"})
        f.type(line);
    EXPECT_EQ(row("link_localaddr", "R1", "Serial0"), "FE80:0000:0000:0000:0000:FEFF:FE00:0003");
    EXPECT_EQ(row("link_localaddr", "R1", "Serial1"), "FE80:0000:0000:0000:" + mac_id);
    EXPECT_EQ(row("link_localaddr", "R1", "Ethernet0"), "FE80:0000:0000:0000:" + mac_id);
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
