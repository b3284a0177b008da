// The stores of the designer's host dialogs: where a typed address goes,
// and the DHCP emulation over the design's cables.
#include "designer/core/host_stores.h"
#include "designer/design_fixture.h"
#include "designer/scripted_lab.h"
#include "sim/app/ui_port.h"
#include "sim/hosts/dhcp_client.h"

namespace tw::test {
namespace {

namespace hosts = sim::hosts;

// Each test starts from this one small lab, applies choices through the stores and reads the
// result back from two tables: pcipv4prop, which keeps what a dialog stored, and ip, which keeps
// the address of an interface in the design. PC3 and WP1 start without a cable.
class HostStoresTest : public DesignTest {
protected:
    HostStoresTest() {
        ScriptedLab lab(design, port);
        lab.place("2950", 100, 100, "SW1");
        lab.place("Server", 20, 200, "SR1");
        lab.place("PC", 100, 200, "PC1");
        lab.place("PC", 180, 200, "PC2");
        lab.place("PC", 260, 200, "PC3");
        lab.place("Wireless PC", 340, 200, "WP1");
        lab.cable("Ethernet", "SR1", "Ethernet0", "SW1", "FastEthernet0/1");
        lab.cable("Ethernet", "PC1", "Ethernet0", "SW1", "FastEthernet0/2");
        lab.cable("Ethernet", "PC2", "Ethernet0", "SW1", "FastEthernet0/3");
        hosts::ServerRow row;
        row.servipadd = "10.0.0.1";
        row.servsubnetmask = "255.255.255.0";
        row.dhcpstartadd = "10.0.0.1";
        row.dhcpendadd = "10.0.0.3";
        row.dhcpsubnetmask = "255.255.255.0";
        row.dhcpdefgateway = "10.0.0.254";
        row.dhcpdns1add = "10.0.0.1";
        stores.server("SR1")->save(row);
    }

    hosts::Ipv4Outcome obtain(const std::string& host, const std::string& model = "PC") {
        hosts::Ipv4Choice choice;
        choice.address = choice.dns = hosts::Choice::automatic;
        return stores.ipv4({host, model})->apply(choice);
    }
    std::string stored(const std::string& host) {
        return text("SELECT ipadd || ' ' || maskadd || ' ' || defgateway || ' ' || pref_dns || ' ' || ipautomatic "
                    "FROM pcipv4prop WHERE hostname = ?",
                    {host});
    }
    std::string design_address(const std::string& host, const std::string& interface = "Ethernet0") {
        return text("SELECT ipadd FROM ip WHERE hostname = ? AND interfacetype = ?", {host, interface});
    }

    sim::ScriptedUi ui;
    // Built from db() and ui, so ui has to be declared above it. It is ready when the constructor
    // body saves the server's row.
    designer::DesignHostStores stores{db(), ui};
};

TEST_F(HostStoresTest, DhcpLeasesTheFirstFreePoolAddressOverTheDesignsCables) {
    EXPECT_EQ(design_address("SR1"), "10.0.0.1") << "the server's own address";
    EXPECT_TRUE(obtain("PC1").message.empty());
    EXPECT_EQ(stored("PC1"), "10.0.0.2 255.255.255.0 10.0.0.254 10.0.0.1 -1");
    EXPECT_EQ(design_address("PC1"), "10.0.0.2");
    // Its own address counts as taken: a second lease gives the next one.
    obtain("PC1");
    EXPECT_EQ(design_address("PC1"), "10.0.0.3");
    obtain("PC2");
    EXPECT_EQ(design_address("PC2"), "10.0.0.2") << "given up by PC1";
    // A PC with no cable to the server gets nothing and no message.
    EXPECT_TRUE(obtain("PC3").message.empty());
    EXPECT_EQ(stored("PC3"), "");
    // Every address taken: nothing is stored and the person is told.
    ScriptedLab(design, port).cable("Ethernet", "PC3", "Ethernet0", "SW1", "FastEthernet0/4");
    // PC3 now reaches the server, but .1 belongs to SR1, .2 to PC2 and .3 to PC1, so the
    // three-address pool has nothing left.
    const auto full = obtain("PC3");
    EXPECT_EQ(full.message, hosts::kScopeExhaustedMessage);
    EXPECT_TRUE(full.close);
    EXPECT_EQ(stored("PC3"), "");
    EXPECT_EQ(design_address("PC3"), "");
}

TEST_F(HostStoresTest, AnAccessPointsLocalAddressIsTakenToo) {
    db().exec("UPDATE dhcpserver_tbl SET dhcpendadd = '10.0.0.9'");
    // AP1 is not placed in the design: its row alone makes .2 count as taken. With .1 held by the
    // server, PC1 gets .3.
    db().exec("INSERT INTO accpoint_setup_autoconfdhcp (localip_add, hostname) VALUES ('10.0.0.2', 'AP1')");
    obtain("PC1");
    EXPECT_EQ(design_address("PC1"), "10.0.0.3");
    // The client table lists hosts whose address was obtained, stored as -1.
    const auto clients = stores.access_point("AP1")->clients();
    ASSERT_EQ(clients.size(), 1u);
    EXPECT_EQ(clients[0].hostname, "PC1");
    EXPECT_EQ(clients[0].ipadd, "10.0.0.3");
}

TEST_F(HostStoresTest, TypedAddressesGoToTheHostsAddressInterface) {
    hosts::Ipv4Choice typed;
    typed.address = typed.dns = hosts::Choice::typed;
    typed.ip = octets("10.0.0.2");
    auto pc = stores.ipv4({"PC3", "PC"});
    // The mask is still empty here, so the choice is refused and the dialog stays open. Applying
    // it again on the next line gives the same refusal.
    EXPECT_EQ(pc->apply(typed).message, "Please enter the subnet mask");
    EXPECT_FALSE(pc->apply(typed).close);
    typed.ip = octets("10.0.0.1");  // the server's: not the designer's to refuse
    typed.mask = octets("255.255.255.0");
    typed.preferred = octets("10.0.0.1");
    EXPECT_TRUE(pc->apply(typed).message.empty());
    // The gateway was left untyped and is stored as UA. The closing 0 marks a typed address, where
    // an obtained one has -1.
    EXPECT_EQ(stored("PC3"), "10.0.0.1 255.255.255.0 UA 10.0.0.1 0");
    EXPECT_EQ(design_address("PC3"), "10.0.0.1");
    ASSERT_TRUE(pc->load());
    EXPECT_EQ(pc->load()->ipadd, "10.0.0.1");

    auto wireless = stores.ipv4({"WP1", "Wireless PC"});
    // Only the address changes; the mask and DNS server typed for PC3 are used again. For this
    // model the address belongs to Wireless0 instead of Ethernet0.
    typed.ip = octets("10.0.0.7");
    wireless->apply(typed);
    EXPECT_EQ(design_address("WP1", "Wireless0"), "10.0.0.7");
    EXPECT_EQ(text("SELECT interfacetype FROM pcipv4prop WHERE hostname = 'WP1'"), "Wireless0");
    EXPECT_EQ(wireless->load()->ipadd, "10.0.0.7");
}

TEST_F(HostStoresTest, AServerKeepsItsOwnAddress) {
    auto server = stores.server("SR1");
    EXPECT_FALSE(server->address_in_use("10.0.0.1")) << "its own address";
    obtain("PC1");
    // PC1 holds .2 after its lease, so the server sees it as in use, while its own .1 is not
    // reported against itself.
    EXPECT_TRUE(server->address_in_use("10.0.0.2"));
    EXPECT_EQ(server->load()->servpass, "UA");
}

}  // namespace
}  // namespace tw::test
