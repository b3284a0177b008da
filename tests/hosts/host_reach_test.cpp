// The host side of ping, trace and telnet on small labs built into the
// working tables: the subnet and default-gateway tests, a LAN that no router
// serves, and the wireless road through access points.
#include <gtest/gtest.h>

#include "reach/lab_builder.h"
#include "sim/app/sim.h"
#include "sim/hosts/access_point_settings.h"
#include "sim/hosts/handlers.h"
#include "sim/hosts/wireless_reach.h"
#include "sim/reach/handlers.h"
#include "sim/core/reply_texts.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

const std::string kUnreachable = "% Destination unreachable; gateway or host down";

class HostTest : public ::testing::Test {
protected:
    HostTest() : lab(folder.db()), sim(folder.db(), folder.path(), ui) {
        sim::set_tablenames(sim.tables);
        for (const char* t : {"pcipv4prop", "pcwirelessconf", "accpoint_wireless", "dhcpserver_tbl"})
            folder.db().exec(std::string("DELETE FROM ") + t);
    }

    void at(const std::string& dev, int type = 3) {
        sim.interp.cur_device_name = sim.interp.cur_hostname = dev;
        sim.interp.cur_device_type = type;
        sim.interp.cur_prompt = ":";
    }
    std::string run(void (*cmd)(sim::Sim&), const std::string& line) {
        sim.interp.cmd_line = line;
        sim.interp.cmd_output = "nill";
        cmd(sim);
        return sim.interp.cmd_output;
    }
    void wireless_pc(const std::string& pc, const std::string& netname, const std::string& key) {
        folder.db().exec("INSERT INTO pcwirelessconf (interfacetype, hostname, netname, password) VALUES ('Wireless0', ?, ?, ?)",
                         {pc, netname, key});
    }
    void access_point(const std::string& ap, const std::string& netname, const std::string& key) {
        sim::hosts::save_wireless_page(sim, ap, {"Manual", "G-only", netname, "6- 2.437GHz", "Enable", "WEP", "Disable", key});
    }

    ProgramFolder folder;
    LabBuilder lab;
    sim::ScriptedUi ui;
    sim::Sim sim;
};

// PC1 (10.1.1.5/24), PC2 (10.1.2.7/16), SW1 (10.1.1.2/24) and R1 (10.1.1.1/24,
// Serial0 10.2.2.1 to R2) each on a port of the switch SW9; no gateways.
class HostOnALan : public HostTest {
protected:
    HostOnALan() {
        lab.device("SW9", 2, "2950");
        lab.device("SW1", 2, "2950");
        lab.set("SW1", "FastEthernet1_ip_address", "10.1.1.2");
        lab.set("SW1", "FastEthernet1_dec_mask", "255.255.255.0");
        for (const char* d : {"PC1", "PC2"}) lab.device(d, 3, "PC");
        lab.device("R1");
        lab.device("R2");
        lab.interface("PC1", "Ethernet0", "10.1.1.5");
        lab.interface("PC2", "Ethernet0", "10.1.2.7", "255.255.0.0");
        lab.interface("R1", "Ethernet0", "10.1.1.1");
        lab.interface("R1", "Serial0", "10.2.2.1");
        lab.interface("R2", "Serial0", "10.2.2.2");
        lab.link("10.2.2.1", "10.2.2.2");
        lab.interface("SW1", "FastEthernet0/24", "UA");
        int port = 0;
        for (const auto& [dev, dev_port] : {std::pair{"PC1", "Ethernet0"}, {"PC2", "Ethernet0"}, {"R1", "Ethernet0"},
                                            {"SW1", "FastEthernet0/24"}}) {
            const std::string sw_port = "FastEthernet0/" + std::to_string(++port);
            lab.interface("SW9", sw_port, "UA");
            lab.cable(dev, dev_port, "SW9", sw_port);
        }
        // R1 serves PC1's LAN, as a lab load records.
        folder.db().exec("INSERT INTO eth_iplist (sub_ip, master_ip) VALUES ('10.1.1.5', '10.1.1.1')");
    }
    bool pings(const std::string& from, int type, const std::string& target) {
        at(from, type);
        return run(sim::ping_cmd, "ping " + target) == sim::ping_success_text(target);
    }
};

TEST_F(HostOnALan, EachSideMasksWithItsOwnMask) {
    // PC2's /16 holds PC1, but PC1's /24 does not hold PC2: the reply needs
    // a gateway PC1 does not have, as does the request from PC1.
    EXPECT_FALSE(pings("PC2", 3, "10.1.1.5"));
    EXPECT_FALSE(pings("PC1", 3, "10.1.2.7"));
    // A switch's management address has its own mask.
    EXPECT_TRUE(pings("SW1", 2, "10.1.1.5"));
    EXPECT_TRUE(pings("PC1", 3, "10.1.1.2"));
}

TEST_F(HostOnALan, PastItsSubnetOnlyByItsGateway) {
    struct Case {
        const char* gateway_variable;
        const char* stored_gateway;  // pcipv4prop; nullptr for no row
        bool reaches;
    } cases[] = {
        {"10.1.1.1", nullptr, true}, {"10.1.1.254", nullptr, false},  // no device holds it
        {"UA", nullptr, false},      {"UA", "10.1.1.1", true},        // the dialog's gateway
        {"nill", "10.1.1.1", true},  {"10.1.1.2", nullptr, false},    // a switch is no router
    };
    for (const auto& c : cases) {
        folder.db().exec("DELETE FROM pcipv4prop");
        lab.set("PC1", "default_gateway", c.gateway_variable);
        if (c.stored_gateway)
            folder.db().exec("INSERT INTO pcipv4prop (hostname, defgateway) VALUES ('PC1', ?)", {std::string(c.stored_gateway)});
        EXPECT_EQ(pings("PC1", 3, "10.2.2.1"), c.reaches) << c.gateway_variable;
        // R2 has no route back to PC1's LAN.
        EXPECT_FALSE(pings("PC1", 3, "10.2.2.2")) << c.gateway_variable;
    }
    // A gateway off the host's own subnet is no gateway.
    lab.set("PC2", "default_gateway", "10.1.1.1");
    EXPECT_FALSE(pings("PC2", 3, "10.2.2.1"));
    // The reply leaves by the target's own gateway: a ping from another
    // subnet reaches PC1 only while its gateway is R1.
    lab.set("PC1", "default_gateway", "10.1.1.254");
    EXPECT_TRUE(pings("R1", 1, "10.1.1.5"));
    lab.static_route("R2", "10.1.1.0", "255.255.255.0", "10.2.2.1");
    EXPECT_FALSE(pings("R2", 1, "10.1.1.5"));
    lab.set("PC1", "default_gateway", "10.1.1.1");
    EXPECT_TRUE(pings("R2", 1, "10.1.1.5"));
}

TEST_F(HostTest, HostWithoutARouterReachesItsSubnetOnItsLan) {
    // PC1, PC2, PC3 and PC4 on SW1; PC3's row is stored down, as the reset
    // and older lab files leave host rows: a cabled host's interface is up
    // all the same. PC5 holds an address of the subnet but no cable.
    lab.device("SW1", 2, "2950");
    for (const char* pc : {"PC1", "PC2", "PC3", "PC4", "PC5"}) lab.device(pc, 3, "PC");
    lab.interface("PC1", "Ethernet0", "10.1.1.5");
    lab.interface("PC2", "Ethernet0", "10.1.1.6");
    lab.interface("PC3", "Ethernet0", "10.1.1.7", "255.255.255.0", false);
    lab.interface("PC4", "Ethernet0", "10.1.2.8");
    lab.interface("PC5", "Ethernet0", "10.1.1.9");
    int port = 0;
    for (const char* pc : {"PC1", "PC2", "PC3", "PC4"}) {
        const std::string sw_port = "FastEthernet0/" + std::to_string(++port);
        lab.interface("SW1", sw_port, "UA");
        lab.cable(pc, "Ethernet0", "SW1", sw_port);
    }
    at("PC1");
    struct Case {
        std::string line;
        bool reached;
    } cases[] = {{"ping 10.1.1.6", true},   {"ping 10.1.1.7", true},  {"ping 10.1.2.8", false},
                 {"ping 10.1.1.99", false}, {"ping 10.1.1.9", false}, {"ping 10.1.1.5", true}};
    for (const auto& c : cases) {
        const std::string target = c.line.substr(5);
        EXPECT_EQ(run(sim::ping_cmd, c.line), c.reached ? sim::ping_success_text(target) : "Trying " + target + "\r\n" + kUnreachable)
            << c.line;
        EXPECT_EQ(run(sim::tracert_cmd, "tracert " + target),
                  c.reached ? sim::trace_block(target, sim::TraceBlock::final_form) : "\r\nTrying " + target + "\r\n" + kUnreachable)
            << c.line;
    }
}

TEST_F(HostTest, WirelessAssociationWantsOneNetworkNameAndKeyExactly) {
    lab.device("WL1", 3, "Wireless PC");
    lab.device("WL2", 3, "Wireless PC");
    lab.device("AP1", 0, "AccessPoint");
    lab.device("R1");
    struct Case {
        const char *pc_name, *pc_key;  // nullptr: the PC has no settings
        const char* peer;
        const char *peer_name, *peer_key;  // nullptr: the peer has no settings
        bool associated;
    } cases[] = {
        {"Lab", "k3y", "AP1", "Lab", "k3y", true},
        {"Lab", "k3y", "AP1", "lab", "k3y", false},
        {"Lab", "k3y", "AP1", "Lab", "K3Y", false},
        {"Lab", "UA", "AP1", "Lab", "UA", true},  // security off on both sides
        {nullptr, nullptr, "AP1", "Lab", "k3y", false},
        {"Lab", "k3y", "AP1", nullptr, nullptr, false},
        {"", "", "AP1", "", "", false},  // an empty network name is no network
        {"Lab", "k3y", "WL2", "Lab", "k3y", true},
        {"Lab", "k3y", "WL2", "Lab", "other", false},
        {"", "", "R1", nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        for (const char* t : {"pcwirelessconf", "accpoint_wireless"}) folder.db().exec(std::string("DELETE FROM ") + t);
        if (c.pc_name) wireless_pc("WL1", c.pc_name, c.pc_key);
        if (c.peer_name) {
            if (std::string(c.peer) == "AP1") access_point("AP1", c.peer_name, c.peer_key);
            else wireless_pc(c.peer, c.peer_name, c.peer_key);
        }
        EXPECT_EQ(sim::hosts::is_wireless_associated(sim, c.peer, "WL1"), c.associated)
            << (c.pc_name ? c.pc_name : "-") << " " << c.peer << " " << (c.peer_name ? c.peer_name : "-");
    }
}

TEST_F(HostTest, AssociatedWirelessPcIsAHostOfItsAccessPointsLan) {
    // WL1 hangs off AP2 (its network) and AP1 (another); AP2 -- SW1 -- R1 -- R2.
    lab.device("WL1", 3, "Wireless PC");
    lab.interface("WL1", "Wireless0", "192.168.1.50");
    lab.interface("WL1", "Wireless1", "UA");
    for (const char* ap : {"AP1", "AP2"}) {
        lab.device(ap, 0, "AccessPoint");
        lab.interface(ap, "Ethernet0", "UA");
        lab.interface(ap, "Wireless1", "UA");
    }
    lab.device("SW1", 2, "2950");
    lab.interface("SW1", "FastEthernet0/1", "UA");
    lab.interface("SW1", "FastEthernet0/2", "UA");
    lab.device("R1");
    lab.interface("R1", "Ethernet0", "192.168.1.1");
    lab.interface("R1", "Serial0", "10.0.0.1");
    lab.device("R2");
    lab.interface("R2", "Serial0", "10.0.0.2");
    lab.link("10.0.0.1", "10.0.0.2");
    lab.cable("WL1", "Wireless0", "AP2", "Wireless1");
    lab.cable("WL1", "Wireless1", "AP1", "Wireless1");
    lab.cable("AP2", "Ethernet0", "SW1", "FastEthernet0/1");
    lab.cable("SW1", "FastEthernet0/2", "R1", "Ethernet0");
    wireless_pc("WL1", "Lab", "k3y");
    access_point("AP2", "Lab", "k3y");
    access_point("AP1", "Other", "k3y");
    at("WL1");
    struct Case {
        std::string target, reply;
    } cases[] = {
        // The associated access point answers even though a later one does not.
        {"192.168.1.1", sim::ping_success_text("192.168.1.1")},
        {"R1", sim::ping_success_text("192.168.1.1")},
        {"192.168.1.50", sim::ping_success_text("192.168.1.50")},
        // Off its subnet it needs a gateway.
        {"10.0.0.1", "Trying 10.0.0.1\r\n" + kUnreachable},
    };
    for (const auto& c : cases) EXPECT_EQ(run(sim::ping_cmd, "ping " + c.target), c.reply) << c.target;
    // With one, the router's far address answers; R2 has no route back.
    lab.set("WL1", "default_gateway", "192.168.1.1");
    EXPECT_EQ(run(sim::ping_cmd, "ping 10.0.0.1"), sim::ping_success_text("10.0.0.1"));
    EXPECT_EQ(run(sim::ping_cmd, "ping 10.0.0.2"), "Trying 10.0.0.2\r\n" + kUnreachable);
    // Associated with no access point.
    access_point("AP2", "Lab", "changed");
    EXPECT_EQ(run(sim::ping_cmd, "ping 192.168.1.1"), "\r\nTrying 192.168.1.1\r\n" + kUnreachable);
    EXPECT_EQ(run(sim::telnet_cmd, "telnet 192.168.1.1"), sim::kTelnetFailure);
}

TEST_F(HostTest, IpconfigOfAHostWithoutAddressAndOfOtherDevices) {
    lab.device("PC1", 3, "PC");
    lab.interface("PC1", "Ethernet0", "UA");
    lab.set("PC1", "default_gateway", "10.1.1.1");
    lab.device("AP1", 0, "AccessPoint");
    at("PC1");
    EXPECT_EQ(sim::ipconfig_all_cmd(sim),
              "Ethernet adapter Local Area Connection:\r\n"
              "Host Name .....................: PC1\r\n"
              "Connection-specific DNS Suffix.: \r\n"
              "Description ...................: Wired Network Adapter\r\n"
              "Physical Address ..............: -\r\n"
              "DHCP Enabled ..................: No\r\n"
              "IPv4 Address ..................: -\r\n"
              "Subnet Mask ...................: -\r\n"
              "Default Gateway ...............: -\r\n"
              "DHCP Server ...................: -\r\n"
              "DNS Server1 ...................: -\r\n"
              "DNS Server2 ...................: -");
    EXPECT_TRUE(sim.show_scratch.take_lines().empty()) << "nothing is left for the next command";
    at("AP1", 0);
    EXPECT_EQ(sim::ipconfig_all_cmd(sim), "");
}

TEST_F(HostTest, AccessPointSettingsKeepOneRowPerAccessPoint) {
    const std::string name = "AP'1 [lab]";
    EXPECT_FALSE(sim::hosts::load_wireless_page(sim, name));
    access_point(name, "Lab", "k'3y]");
    access_point(name, "Lab2", "k'3y]2");
    access_point("AP2", "Other", "UA");
    const auto got = sim::hosts::load_wireless_page(sim, name);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->wireless_netname, "Lab2");
    EXPECT_EQ(got->wireless_secpass, "k'3y]2");
    EXPECT_EQ(got->wireless_channel, "6- 2.437GHz");
    auto n = folder.db().scalar("SELECT count(*) FROM accpoint_wireless WHERE hostname = ?", {name});
    EXPECT_EQ(std::get<std::int64_t>(*n), 1);
}

}  // namespace
}  // namespace tw::test
