// Host address storage and the DHCP client, driven without windows on small
// labs built into the working tables: the server search over one to four
// links, the choice of the scope and of the lowest free address, the rows a
// lease and a typed address leave behind, and the OK of the IPv4 dialog.
#include <gtest/gtest.h>

#include "reach/lab_builder.h"
#include "sim/app/sim.h"
#include "sim/hosts/dhcp_client.h"
#include "sim/hosts/host_addresses.h"
#include "sim/hosts/ipv4_settings.h"
#include "sim/hosts/server_settings.h"
#include "sim/interfaces/mac_address.h"
#include "sim/interfaces/taken_addresses.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

namespace hosts = tw::sim::hosts;

// Gives each test an empty lab and the means to build one. The helpers write devices, cables and
// server rows straight into the working tables, the tests call the host functions on the same
// database through sim, and interface_ip and rows read back the two places where an address is
// kept.
class HostStorageTest : public ::testing::Test {
protected:
    // Both tables are emptied because the tests compare their rows exactly and count them.
    HostStorageTest() : lab(folder.db()), sim(folder.db(), folder.path(), ui) {
        sim::set_tablenames(sim.tables);
        for (const char* t : {"pcipv4prop", "dhcpserver_tbl"}) folder.db().exec(std::string("DELETE FROM ") + t);
        int n = 0;
        // The numbers repeat with a period of seven: 1/7, 2/7 and so on to 6/7, then 0. They stay
        // below 1, two draws in a row differ, and each test starts the series afresh.
        sim::set_mac_random_source([n]() mutable { return (++n % 7) / 7.0; });
    }
    // The random source is set by a free function and not held in sim, so it would outlast this
    // test if it were not cleared here.
    ~HostStorageTest() override { sim::set_mac_random_source({}); }

    // A device with one unaddressed interface per name.
    void device(const std::string& name, int type, const std::string& kind, std::vector<std::string> interfaces) {
        lab.device(name, type, kind);
        for (const auto& i : interfaces) lab.interface(name, i, "UA", "UA");
    }
    // A cable between two interfaces.
    void cable(const std::string& a, const std::string& a_if, const std::string& b, const std::string& b_if) {
        // Records the far end on one interface, in all three tables that keep a copy of the link.
        // It is an UPDATE, so the interface must already exist or nothing is written.
        auto end = [&](const std::string& dev, const std::string& i, const std::string& far, const std::string& far_if) {
            for (const char* t : {"route_ip", "ospf_ip", "eigrp_ip"})
                folder.db().exec(std::string("UPDATE ") + t +
                                     " SET next_hop_devname = ?, next_hop_intname = ? WHERE ref = ? AND int_name = ?",
                                 {far, far_if, lab.dev_no(dev), i});
        };
        // Both directions are stored, so that the link can be followed from either device.
        end(a, a_if, b, b_if);
        end(b, b_if, a, a_if);
    }
    void server_row(const std::string& server, const std::string& ip, const std::string& mask,
                    const std::string& start, const std::string& end, const std::string& scope_mask,
                    const std::string& gateway = "192.168.1.1") {
        folder.db().exec("INSERT INTO dhcpserver_tbl (servipadd, servsubnetmask, dhcpstartadd, dhcpendadd, dhcpsubnetmask,"
                         " dhcpdefgateway, dhcpdns1add, dhcpdns2add, hostname) VALUES (?, ?, ?, ?, ?, ?, '10.9.9.9', 'UA', ?)",
                         {ip, mask, start, end, scope_mask, gateway, server});
    }
    // PC1 -- SW1 -- SR1 with the scope 192.168.1.100 to .110.
    void small_lan() {
        // SR1's address stands just in its server row, and its interface is left at UA. A test
        // that needs the interface to hold the address sets it itself.
        device("PC1", 3, "PC", {"Ethernet0"});
        device("SW1", 2, "2950", {"FastEthernet0/1", "FastEthernet0/2", "FastEthernet0/3"});
        device("SR1", 3, "Server", {"Ethernet0"});
        cable("PC1", "Ethernet0", "SW1", "FastEthernet0/1");
        cable("SR1", "Ethernet0", "SW1", "FastEthernet0/2");
        server_row("SR1", "192.168.1.2", "255.255.255.0", "192.168.1.100", "192.168.1.110", "255.255.255.0");
    }
    std::string interface_ip(const std::string& dev, const std::string& i = "Ethernet0") {
        // Joins address, mask and MAC address with spaces, such as "UA UA UA" for a cleared
        // interface. The result is empty if the device has no such interface.
        auto v = folder.db().scalar("SELECT ip || ' ' || mask || ' ' || mac_addr FROM route_ip WHERE ref = ? AND int_name = ?",
                                    {lab.dev_no(dev), i});
        return v ? db::to_text(*v) : "";
    }
    // The host's pcipv4prop rows, one text per row.
    std::vector<std::string> rows(const std::string& host) {
        // The MAC address comes last in the text because it is drawn at random: tests cut it off
        // at the last bar and compare the rest literally.
        std::vector<std::string> out;
        auto st = folder.db().query(
            "SELECT interfacetype || '|' || ipadd || '|' || maskadd || '|' || defgateway || '|' || pref_dns || '|' ||"
            " alt_dns || '|' || ipautomatic || '|' || dnsautomatic || '|' || macaddr FROM pcipv4prop"
            " WHERE hostname = ? ORDER BY rowid",
            {host});
        while (st.next()) out.push_back(st.text(0));
        return out;
    }
    hosts::Ipv4Choice automatic() {
        hosts::Ipv4Choice c;
        c.address = c.dns = hosts::Choice::automatic;
        return c;
    }

    // Members are constructed in this order. The folder comes first because lab and sim both take
    // its database, and ui stands before sim, which is handed a reference to it.
    ProgramFolder folder;
    LabBuilder lab;
    sim::ScriptedUi ui;
    sim::Sim sim;
};

// Builds a chain from PC1 to SR1 for each case and searches it. No server row is written, so the
// result rests on devices and cables alone.
TEST_F(HostStorageTest, TheServerIsFoundUpToThreeLinksAwayAndNoFurther) {
    struct Case {
        // Links are one more than the devices between: no device is one link, two switches make
        // three links and are still within reach, and three devices make four and are not.
        std::vector<std::string> between;  // devices between PC1 and SR1, in a row
        bool found;
    } cases[] = {{{}, true}, {{"SW1"}, true}, {{"SW1", "SW2"}, true}, {{"SW1", "R1", "SW2"}, false}};
    for (const auto& c : cases) {
        LabBuilder{folder.db()};  // empties the lab
        device("PC1", 3, "PC", {"Ethernet0"});
        std::string previous = "PC1", previous_if = "Ethernet0";
        for (const auto& d : c.between) {
            // The first letter of the name picks the kind of device: R gives a router, anything
            // else a switch.
            device(d, d[0] == 'R' ? 1 : 2, d[0] == 'R' ? "2501" : "2950", {"Port1", "Port2"});
            // previous and previous_if name the free end of the chain, which moves on to Port2 of
            // the device just added.
            cable(previous, previous_if, d, "Port1");
            previous = d;
            previous_if = "Port2";
        }
        device("SR1", 3, "Server", {"Ethernet0"});
        // With nothing in between, this cables PC1 straight to the server.
        cable(previous, previous_if, "SR1", "Ethernet0");
        EXPECT_EQ(hosts::find_dhcp_server(sim, "PC1"), c.found) << c.between.size() << " devices between";
    }
}

// The first three addresses of the scope are held in three different ways: .100 on R1's interface,
// .101 in the record of taken addresses, .102 in PC2's stored settings. The lease must therefore
// be .103. R1 and PC2 have no cable, so a holder counts without being linked to the host.
TEST_F(HostStorageTest, ALeaseTakesTheLowestAddressThatNobodyHolds) {
    small_lan();
    device("R1", 1, "2501", {"Ethernet0"});
    device("PC2", 3, "Work Station", {"Ethernet0"});
    folder.db().exec("UPDATE route_ip SET ip = '192.168.1.100' WHERE ref = ?", {lab.dev_no("R1")});
    sim::record_taken_address(sim, "192.168.1.101");
    // A work station's lease stands only in its stored settings; it counts all the same.
    folder.db().exec("INSERT INTO pcipv4prop (hostname, interfacetype, ipadd, ipautomatic) VALUES ('PC2', '', '192.168.1.102', -1)");
    ASSERT_EQ(hosts::apply_ipv4_settings(sim, "PC1", automatic()).message, "");
    // at(0) throws if no row was stored, which fails the test cleanly before the row is cut up.
    // The random MAC address found here is then expected in the stored row and on the interface
    // alike.
    const std::string mac = rows("PC1").at(0).substr(rows("PC1")[0].rfind('|') + 1);
    EXPECT_EQ(rows("PC1"), std::vector<std::string>{"Ethernet0|192.168.1.103|255.255.255.0|192.168.1.1|10.9.9.9|UA|-1|-1|" + mac});
    EXPECT_EQ(interface_ip("PC1"), "192.168.1.103 255.255.255.0 " + mac);
    EXPECT_EQ(mac.substr(0, 10), "00A0.c914.");
    // Leasing again gives the same address back (the host's own holding does
    // not count) with a new MAC address.
    hosts::apply_ipv4_settings(sim, "PC1", automatic());
    // The 14 characters take in the space after the address, so a longer address beginning the
    // same way would not match.
    EXPECT_EQ(interface_ip("PC1").substr(0, 14), "192.168.1.103 ");
    EXPECT_NE(interface_ip("PC1"), "192.168.1.103 255.255.255.0 " + mac);
}

// Runs one server row through good and bad scopes and tells two failures apart: no_scope for a
// scope that cannot be used, scope_exhausted for one that has no free address.
TEST_F(HostStorageTest, AScopeThatGivesNoAddressLeasesNothing) {
    struct Case {
        const char *server, *server_mask, *start, *end, *scope_mask;
        hosts::LeaseOutcome outcome;
    } cases[] = {
        {"10.0.0.1", "255.0.0.0", "10.0.0.100", "10.0.0.110", "255.255.255.0", hosts::LeaseOutcome::leased},
        {"192.168.2.1", "255.255.255.0", "192.168.1.100", "192.168.1.110", "255.255.255.0", hosts::LeaseOutcome::no_scope},
        {"UA", "255.255.255.0", "192.168.1.100", "192.168.1.110", "255.255.255.0", hosts::LeaseOutcome::no_scope},
        {"192.168.1.2", "255.255.255.0", "192.168.1.100", "UA", "255.255.255.0", hosts::LeaseOutcome::no_scope},
        {"192.168.1.2", "255.255..", "192.168.1.100", "192.168.1.110", "255.255.255.0", hosts::LeaseOutcome::no_scope},
        {"192.168.1.2", "255.255.255.0", "192.168.1.1.5", "192.168.1.110", "255.255.255.0", hosts::LeaseOutcome::no_scope},
        {"192.168.1.2", "255.255.255.0", "192.168.1.120", "192.168.1.110", "255.255.255.0",
         hosts::LeaseOutcome::scope_exhausted},
        {"192.168.1.2", "255.255.255.0", "192.168.1.2", "192.168.1.2", "255.255.255.0",
         hosts::LeaseOutcome::scope_exhausted},
    };
    small_lan();
    // The last case's scope consists of .2 alone, and this makes the server's own interface its
    // holder.
    folder.db().exec("UPDATE route_ip SET ip = '192.168.1.2' WHERE ref = ?", {lab.dev_no("SR1")});
    for (const auto& c : cases) {
        folder.db().exec("UPDATE dhcpserver_tbl SET servipadd = ?, servsubnetmask = ?, dhcpstartadd = ?, dhcpendadd = ?,"
                         " dhcpsubnetmask = ?",
                         {c.server, c.server_mask, c.start, c.end, c.scope_mask});
        // The lease of the first round would otherwise still be stored and make the empty-row
        // check of the later rounds fail.
        folder.db().exec("DELETE FROM pcipv4prop");
        EXPECT_EQ(hosts::obtain_ip_automatically(sim, "PC1"), c.outcome) << c.start << " - " << c.end;
        if (c.outcome != hosts::LeaseOutcome::leased) {
            EXPECT_TRUE(rows("PC1").empty()) << c.start;
        }
    }
    // The learner hears of an exhausted scope; the dialog still closes and
    // the host, which got no lease, keeps no address.
    ASSERT_NE(interface_ip("PC1").substr(0, 2), "UA");
    // The scope is still the taken .2 of the last case. PC1's interface kept an address through
    // the failed rounds, as asserted above, so the UA values below show that applying the settings
    // is what clears it.
    const auto said = hosts::apply_ipv4_settings(sim, "PC1", automatic());
    EXPECT_EQ(said.message, hosts::kScopeExhaustedMessage);
    EXPECT_TRUE(said.close);
    EXPECT_EQ(interface_ip("PC1"), "UA UA UA");
}

// PC1 is cabled to SR1, but the row of SR9, a name without a device in this lab, was inserted
// first and supplies the lease.
TEST_F(HostStorageTest, TheScopeOfTheFirstServerRowServesWhicheverServerWasReached) {
    small_lan();
    // The row that small_lan wrote has to go, or SR1's scope would come first.
    folder.db().exec("DELETE FROM dhcpserver_tbl");
    server_row("SR9", "10.0.0.1", "255.0.0.0", "10.0.0.50", "10.0.0.60", "255.0.0.0", "10.0.0.1");
    server_row("SR1", "192.168.1.2", "255.255.255.0", "192.168.1.100", "192.168.1.110", "255.255.255.0");
    hosts::apply_ipv4_settings(sim, "PC1", automatic());
    // 19 characters cover the address and mask and stop before the random MAC address.
    EXPECT_EQ(interface_ip("PC1").substr(0, 19), "10.0.0.50 255.0.0.0");
}

// PC1 becomes a wireless host while two rows under wired names remain. Saving must leave a single
// row under the current interface name, whichever choices the dialog made.
TEST_F(HostStorageTest, ARowUnderAnotherInterfaceNameIsTakenOverNotDoubled) {
    small_lan();
    folder.db().exec("UPDATE device SET Dev_cat = 'Wireless PC' WHERE Device_Name = 'PC1'");
    folder.db().exec("UPDATE route_ip SET int_name = 'Wireless0' WHERE ref = ?", {lab.dev_no("PC1")});
    for (const char* i : {"Ethernet0", "Ethernet1"})
        folder.db().exec("INSERT INTO pcipv4prop (interfacetype, hostname, ipadd, pref_dns) VALUES (?, 'PC1', '10.1.1.1', '10.2.2.2')",
                         {std::string(i)});
    // The settings are found although neither row carries the name Wireless0.
    ASSERT_TRUE(hosts::load_ipv4_settings(sim, "PC1"));
    hosts::Ipv4Choice c = automatic();
    c.dns = hosts::Choice::typed;
    c.preferred = {"8", "8", "8", "8"};
    hosts::apply_ipv4_settings(sim, "PC1", c);
    ASSERT_EQ(rows("PC1").size(), 1u);
    EXPECT_EQ(rows("PC1")[0].substr(0, 50), "Wireless0|192.168.1.100|255.255.255.0|192.168.1.1|");
    EXPECT_EQ(interface_ip("PC1", "Wireless0").substr(0, 14), "192.168.1.100 ");
    // The same holds for a typed address and for DNS servers obtained automatically.
    folder.db().exec("INSERT INTO pcipv4prop (interfacetype, hostname) VALUES ('Ethernet0', 'PC1')");
    // No gateway is typed here, so the one from the lease before must give way to UA.
    hosts::Ipv4Choice typed;
    typed.address = hosts::Choice::typed;
    typed.ip = {"192", "168", "1", "50"};
    typed.mask = {"255", "255", "255", "0"};
    typed.dns = hosts::Choice::automatic;
    hosts::apply_ipv4_settings(sim, "PC1", typed);
    ASSERT_EQ(rows("PC1").size(), 1u);
    EXPECT_EQ(rows("PC1")[0].substr(0, 54), "Wireless0|192.168.1.50|255.255.255.0|UA|10.9.9.9|UA|0|");
}

// Each case goes through the dialog's OK. A refusal must leave the dialog open and store nothing,
// and an accepted address must appear alike in the stored row and on the interface.
TEST_F(HostStorageTest, ATypedAddressIsCheckedThenStoredWithWholeFieldsOnly) {
    small_lan();
    device("R1", 1, "2501", {"Ethernet0"});
    // R1 holds .1 so that the second case meets a taken address.
    folder.db().exec("UPDATE route_ip SET ip = '192.168.1.1' WHERE ref = ?", {lab.dev_no("R1")});
    // The first two cases leave the mask empty as well, yet the message is about the address, so
    // the address is checked for completeness and for other holders before the mask is looked at.
    // An incomplete gateway is no error and is stored as UA.
    struct Case {
        hosts::Octets ip, mask, gateway;
        std::string message, stored;  // stored: ipadd|maskadd|defgateway
    } cases[] = {
        {{"192", "168", "", "10"}, {}, {}, hosts::kEnterValidAddress, ""},
        {{"192", "168", "1", "1"}, {}, {}, hosts::kAddressTaken, ""},
        // An address without its whole mask reaches nobody.
        {{"192", "168", "1", "10"}, {"255", "255", "", ""}, {}, hosts::kEnterValidMask, ""},
        {{"192", "168", "1", "10"}, {}, {}, hosts::kEnterValidMask, ""},
        // Addresses are compared as text: a leading zero makes another address.
        {{"192", "168", "1", "001"}, {"255", "255", "255", "0"}, {"192", "168", "1", "1"}, "",
         "192.168.1.001|255.255.255.0|192.168.1.1"},
        {{"192", "168", "1", "10"}, {"255", "255", "255", "0"}, {"192", "168", "", "1"}, "", "192.168.1.10|255.255.255.0|UA"},
        // The host's own address is no other device's.
        {{"192", "168", "1", "10"}, {"255", "255", "255", "0"}, {}, "", "192.168.1.10|255.255.255.0|UA"},
    };
    // PC1's row is not cleared between rounds. The refused cases must therefore stay ahead of the
    // accepted ones, or their check for an empty table would find an earlier row. The last case
    // types the .10 that PC1 already holds from the round before.
    for (const auto& c : cases) {
        hosts::Ipv4Choice choice;
        choice.address = choice.dns = hosts::Choice::typed;
        choice.ip = c.ip;
        choice.mask = c.mask;
        choice.gateway = c.gateway;
        const auto outcome = hosts::apply_ipv4_settings(sim, "PC1", choice);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.close, c.message.empty());
        const auto stored = rows("PC1");
        if (c.stored.empty()) {
            EXPECT_TRUE(stored.empty());
            continue;
        }
        ASSERT_EQ(stored.size(), 1u);
        // The text searched for is both DNS fields and both automatic flags, so the cut falls
        // right after the gateway. With a gateway of UA the row has three UA in a row, and the
        // match begins at the second, which keeps the gateway in the compared part.
        EXPECT_EQ(stored[0].substr(0, stored[0].find("|UA|UA|0|0|")), "Ethernet0|" + c.stored);
        const std::string mac = stored[0].substr(stored[0].rfind('|') + 1);
        const std::string mask = c.stored.substr(c.stored.find('|') + 1, c.stored.rfind('|') - c.stored.find('|') - 1);
        EXPECT_EQ(interface_ip("PC1"), c.stored.substr(0, c.stored.find('|')) + " " + mask + " " + mac);
    }
}

// SR1 already has a row from small_lan, so this also shows that a save replaces a row and does not
// add one.
TEST_F(HostStorageTest, AServerSaveWritesItsRowAndItsInterfaceWithOneMacAddress) {
    small_lan();
    hosts::ServerRow row;
    row.servipadd = "192.168.1.2";
    row.servsubnetmask = "255.255.255.0";
    row.servuname = "admin";
    row.servpass = "Secret.1";
    hosts::save_server_settings(sim, "SR1", row);
    // The second save of the same settings must leave one row as well, which the count below
    // confirms.
    hosts::save_server_settings(sim, "SR1", row);
    EXPECT_EQ(db::to_text(*folder.db().scalar("SELECT count(*) FROM dhcpserver_tbl WHERE hostname = 'SR1'")), "1");
    const auto stored = hosts::load_server_settings(sim, "SR1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->servpass, "Secret.1");
    EXPECT_EQ(stored->dhcpstartadd, "UA");
    // The MAC address is read from the stored row and expected on the interface, which ties the
    // two places together.
    EXPECT_EQ(interface_ip("SR1"), "192.168.1.2 255.255.255.0 " + stored->macaddr);
    // Whether an address is in use depends on who asks: SR1's own address is taken for PC1 but
    // free for SR1, so a host can save its address again.
    EXPECT_TRUE(hosts::is_address_in_use(sim, "PC1", "192.168.1.2"));
    EXPECT_FALSE(hosts::is_address_in_use(sim, "SR1", "192.168.1.2"));
}

}  // namespace
}  // namespace tw::test
