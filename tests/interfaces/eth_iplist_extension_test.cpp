// The Ethernet address map extended for one address typed at a switch or
// host: every router Ethernet interface on the address's subnet, linked or
// not, each side under its own mask; repeated typing repeats the pairs.
#include <gtest/gtest.h>

#include "interfaces/iface_lab.h"

using tw::test::IfaceLab;

namespace {

std::vector<std::string> pairs(IfaceLab& lab) {
    std::vector<std::string> out;
    auto s = lab.db().query("SELECT master_ip || ' ' || sub_ip FROM eth_iplist ORDER BY rowid");
    while (s.next()) out.push_back(s.text(0));
    return out;
}

// R1's Ethernet0 and an unlinked FastEthernet0/0 of R2 serve 10.1.1.0/24;
// the other rows are on the subnet too but no router Ethernet interface.
void address_the_lab(IfaceLab& lab) {
    auto& d = lab.db();
    const struct {
        int ref;
        const char* name;
        const char* ip;
        const char* mask;
    } rows[] = {{1, "Ethernet0", "10.1.1.1", "255.255.255.0"},
                {2, "FastEthernet0/0", "10.1.1.2", "255.255.255.0"},
                {2, "Serial0", "10.1.1.3", "255.255.255.0"},         // not Ethernet
                {3, "FastEthernet0/1", "10.1.1.9", "255.255.255.0"},  // a switch
                {2, "ethernet1", "10.1.1.4", "255.255.0.0"},          // its own mask gives 10.1.0.0
                {2, "Ethernet2", "UA", "255.255.255.0"},
                {2, "Ethernet3", "10.1.1.5", "UA"}};
    for (const auto& r : rows) {
        d.exec("DELETE FROM route_ip WHERE int_name = ? AND ref = ?", {std::string(r.name), std::int64_t(r.ref)});
        d.exec("INSERT INTO route_ip (int_name, ip, mask, next_hop_devname, ref) VALUES (?, ?, ?, 'UA', ?)",
               {std::string(r.name), std::string(r.ip), std::string(r.mask), std::int64_t(r.ref)});
    }
}

}  // namespace

TEST(EthIplistExtension, PairsEveryRouterEthernetOfTheSubnetAndRepeatsOnRetyping) {
    IfaceLab lab;
    address_the_lab(lab);
    tw::sim::add_eth_iplist(lab.sim(), "10.1.1.10", "255.255.255.0");
    EXPECT_EQ(pairs(lab), (std::vector<std::string>{"10.1.1.1 10.1.1.10", "10.1.1.2 10.1.1.10"}));
    tw::sim::add_eth_iplist(lab.sim(), "10.1.1.10", "255.255.255.0");
    EXPECT_EQ(pairs(lab).size(), 4u);
}

TEST(EthIplistExtension, EachSideUsesItsOwnMask) {
    IfaceLab lab;
    address_the_lab(lab);
    // Under 255.255.0.0 the typed address is on 10.1.0.0, which only the
    // router interface with that mask shares.
    tw::sim::add_eth_iplist(lab.sim(), "10.1.200.7", "255.255.0.0");
    EXPECT_EQ(pairs(lab), (std::vector<std::string>{"10.1.1.4 10.1.200.7"}));
}

TEST(EthIplistExtension, AnAddressWithoutASubnetPairsWithNothing) {
    IfaceLab lab;
    address_the_lab(lab);
    for (const char* bad : {"UA", "10.1.1", "10.1.1.300"}) tw::sim::add_eth_iplist(lab.sim(), bad, "255.255.255.0");
    tw::sim::add_eth_iplist(lab.sim(), "10.1.1.10", "NA");
    EXPECT_TRUE(pairs(lab).empty());
}
