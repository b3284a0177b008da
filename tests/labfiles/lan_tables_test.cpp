// The derived LAN tables: gateway pairs of eth_iplist and the serving
// router map sw_riplist, on small topologies written straight into the
// working tables.
#include "labfiles/lab_fixture.h"
#include "sim/interfaces/lan_tables.h"
#include "sim/labfiles/lab_sql.h"

namespace tw::test {
namespace {

// Checks two tables derived from the cabling: gateway and host address pairs in eth_iplist, and
// the routers that serve each switch and host in sw_riplist. Each test describes a small network
// with device, port and link, which write rows to the working tables, then runs the builder under
// test and compares the derived rows. The helpers depend on order: a port finds its device's
// number by name, and a cable copies addresses from ports already stored. SetUp empties the source
// and derived tables, so the expected lists hold just what a test wrote.
struct LanTablesTest : LabFixture {
    int next_dev = 0;
    void SetUp() override {
        sim::set_tablenames(sim.tables);
        for (const char* t : {"device", "rout_dev", "route_ip", "eth_iplist", "sw_riplist"})
            sim.db.exec(std::string("DELETE FROM ") + t);
    }
    // The type goes into the column named index, so devices of one type share that value; what
    // tells them apart is dev_no, counted from 1 in order of creation. In these topologies 1 is a
    // router, 2 a switch and 3 a host.
    void device(const std::string& name, int type) {
        ++next_dev;
        sim.db.exec("INSERT INTO device (\"index\", Dev_cat, Device_Name) VALUES (?, 'x', ?)", {std::int64_t{type}, name});
        sim.db.exec("INSERT INTO rout_dev (dev_no, dev_name) VALUES (?, ?)", {std::int64_t{next_dev}, name});
    }
    std::int64_t dev_no(const std::string& name) {
        return std::get<std::int64_t>(*sim.db.scalar("SELECT dev_no FROM rout_dev WHERE dev_name = ?", {name}));
    }
    // The port belongs to its device through ref, the dev_no of a device that must already be
    // registered. The next-hop columns are not set here, so a port stays uncabled until link names
    // it.
    void port(const std::string& dev, const std::string& name, const std::string& ip, const std::string& mask) {
        sim.db.exec("INSERT INTO route_ip (int_name, ip, mask, ref) VALUES (?, ?, ?, ?)", {name, ip, mask, dev_no(dev)});
    }
    // A cable: each end records the other and its address.
    void link(const std::string& a, const std::string& ai, const std::string& b, const std::string& bi) {
        // Updates the row of port i on device d with the far port's name, address and mask. The
        // subqueries read the far row at this moment, so both ports must exist with their final
        // addresses first; a misspelt near port matches no row and changes nothing.
        auto end = [&](const std::string& d, const std::string& i, const std::string& fd, const std::string& fi) {
            sim.db.exec("UPDATE route_ip SET next_hop_devname = ?, next_hop_intname = ?,"
                        " next_hopip = (SELECT ip FROM route_ip WHERE ref = ? AND int_name = ?),"
                        " next_hopmask = (SELECT mask FROM route_ip WHERE ref = ? AND int_name = ?)"
                        " WHERE ref = ? AND int_name = ?",
                        {fd, fi, dev_no(fd), fi, dev_no(fd), fi, dev_no(d), i});
        };
        end(a, ai, b, bi);
        end(b, bi, a, ai);
    }
};

TEST_F(LanTablesTest, HostsBehindASwitchGetEveryRouterPortOfTheirSubnet) {
    device("R1", 1);
    device("R2", 1);
    device("SW1", 2);
    device("PC1", 3);
    port("R1", "Ethernet0", "10.1.1.1", "255.255.255.0");
    port("R2", "FastEthernet0/0", "10.1.1.2", "255.255.255.0");
    port("SW1", "FastEthernet0/1", "UA", "UA");
    port("SW1", "FastEthernet0/2", "UA", "UA");
    port("SW1", "FastEthernet0/3", "UA", "UA");
    port("PC1", "Ethernet0", "10.1.1.5", "255.255.255.0");
    link("SW1", "FastEthernet0/1", "R1", "Ethernet0");
    link("SW1", "FastEthernet0/2", "R2", "FastEthernet0/0");
    link("SW1", "FastEthernet0/3", "PC1", "Ethernet0");
    sim::refresh_eth_iplist(sim, sim::EthRefresh::AnyRouterEthernet);
    // Rows read gateway, then host. PC1 is cabled to neither router, so both pairs come from
    // following SW1's other ports.
    EXPECT_EQ(dump("eth_iplist"), (std::vector<std::string>{"10.1.1.1|10.1.1.5", "10.1.1.2|10.1.1.5"}));
    sim::build_eth_iplist(sim);
    EXPECT_EQ(dump("eth_iplist").size(), 2u) << "a second rebuild adds nothing";
}

TEST_F(LanTablesTest, SubinterfacesOfTheLinkedPortAreGatewaysOfTheirSubnets) {
    // A saved router on a stick: Ethernet0 itself unaddressed, one
    // sub-interface per VLAN sharing its link to the switch.
    device("R1", 1);
    device("SW1", 2);
    device("PC1", 3);
    device("PC2", 3);
    port("R1", "Ethernet0", "UA", "UA");
    port("R1", "ethernet0.10", "192.168.10.1", "255.255.255.0");
    port("R1", "ethernet0.20", "192.168.20.1", "255.255.255.0");
    port("SW1", "FastEthernet0/1", "UA", "UA");
    port("SW1", "FastEthernet0/2", "UA", "UA");
    port("SW1", "FastEthernet0/3", "UA", "UA");
    port("PC1", "Ethernet0", "192.168.10.10", "255.255.255.0");
    port("PC2", "Ethernet0", "192.168.20.10", "255.255.255.0");
    link("SW1", "FastEthernet0/1", "R1", "Ethernet0");
    link("SW1", "FastEthernet0/2", "PC1", "Ethernet0");
    link("SW1", "FastEthernet0/3", "PC2", "Ethernet0");
    // link cabled Ethernet0 alone, so the sub-interfaces get the same far end here. The dot in the
    // pattern keeps Ethernet0 itself, on the router and the PCs, out of the update.
    sim.db.exec("UPDATE route_ip SET next_hop_devname = 'SW1', next_hop_intname = 'FastEthernet0/1'"
                " WHERE int_name LIKE 'ethernet0.%'");
    sim::build_eth_iplist(sim);
    EXPECT_EQ(dump("eth_iplist"), (std::vector<std::string>{"192.168.10.1|192.168.10.10", "192.168.20.1|192.168.20.10"}));
}

TEST_F(LanTablesTest, EachSideOfALinkUsesItsOwnMask) {
    device("R1", 1);
    device("PC1", 3);
    port("R1", "Ethernet0", "10.1.1.1", "255.255.0.0");
    port("PC1", "Ethernet0", "10.1.1.5", "255.255.255.0");
    link("PC1", "Ethernet0", "R1", "Ethernet0");
    sim::build_eth_iplist(sim);
    EXPECT_TRUE(dump("eth_iplist").empty());
}

TEST_F(LanTablesTest, RoutersWithoutEthernetLeaveTheAddressMapEmpty) {
    device("R1", 1);
    device("PC1", 3);
    // The addresses share a subnet and the cable is direct, so the serial port type is what keeps
    // the pair out.
    port("R1", "Serial0", "10.1.1.1", "255.255.255.0");
    port("PC1", "Ethernet0", "10.1.1.5", "255.255.255.0");
    link("PC1", "Ethernet0", "R1", "Serial0");
    sim::refresh_eth_iplist(sim, sim::EthRefresh::AnyRouterEthernet);
    EXPECT_TRUE(dump("eth_iplist").empty());
}

TEST_F(LanTablesTest, ServingRouterMapWalksSwitchesDepthFirst) {
    for (auto [n, t] : {std::pair{"R1", 1}, {"R2", 1}, {"SW1", 2}, {"SW2", 2}, {"PC1", 3}, {"PC2", 3}, {"PC3", 3}})
        device(n, t);
    port("R1", "Ethernet0", "10.1.1.1", "255.255.255.0");
    port("R2", "Ethernet0", "10.1.1.2", "255.255.255.0");
    for (int k = 1; k <= 4; ++k) port("SW1", "Fa0/" + std::to_string(k), "UA", "UA");
    for (int k = 1; k <= 3; ++k) port("SW2", "Fa0/" + std::to_string(k), "UA", "UA");
    // The hosts have no usable address, so the map has to come from the cabling and not from
    // subnets.
    for (const char* pc : {"PC1", "PC2", "PC3"}) port(pc, "Ethernet0", "UA", "UA");
    link("SW1", "Fa0/1", "R1", "Ethernet0");
    link("SW1", "Fa0/2", "PC1", "Ethernet0");
    link("SW1", "Fa0/3", "PC2", "Ethernet0");
    link("SW1", "Fa0/4", "SW2", "Fa0/1");
    link("SW2", "Fa0/2", "PC3", "Ethernet0");
    link("SW2", "Fa0/3", "R2", "Ethernet0");
    sim::build_sw_riplist(sim);
    // Order counts in this comparison. Each router contributes five rows, one for each switch and
    // host, and routers get none. A switch's neighbours come in port order before those of the
    // next switch: from R2, SW2 lists SW1 and PC3, and then SW1 adds PC1 and PC2.
    EXPECT_EQ(dump("sw_riplist"),
              (std::vector<std::string>{"SW1|10.1.1.1|Ethernet0|R1", "PC1|10.1.1.1|Ethernet0|R1",
                                        "PC2|10.1.1.1|Ethernet0|R1", "SW2|10.1.1.1|Ethernet0|R1",
                                        "PC3|10.1.1.1|Ethernet0|R1", "SW2|10.1.1.2|Ethernet0|R2",
                                        "SW1|10.1.1.2|Ethernet0|R2", "PC3|10.1.1.2|Ethernet0|R2",
                                        "PC1|10.1.1.2|Ethernet0|R2", "PC2|10.1.1.2|Ethernet0|R2"}));
}

TEST_F(LanTablesTest, ARingOfSwitchesEndsWithOneRowEach) {
    for (auto [n, t] : {std::pair{"R1", 1}, {"SW1", 2}, {"SW2", 2}, {"SW3", 2}}) device(n, t);
    port("R1", "Ethernet0", "10.1.1.1", "255.255.255.0");
    for (const char* sw : {"SW1", "SW2", "SW3"})
        for (int k = 1; k <= 3; ++k) port(sw, "Fa0/" + std::to_string(k), "UA", "UA");
    link("SW1", "Fa0/1", "R1", "Ethernet0");
    link("SW1", "Fa0/2", "SW2", "Fa0/1");
    link("SW2", "Fa0/2", "SW3", "Fa0/1");
    // Closes the ring, so SW3 can be reached from SW1 directly or by way of SW2. A walk that did
    // not remember visited switches would circle without end or write a switch twice.
    link("SW3", "Fa0/2", "SW1", "Fa0/3");
    sim::build_sw_riplist(sim);
    for (const char* sw : {"SW1", "SW2", "SW3"})
        EXPECT_EQ(count("SELECT count(*) FROM sw_riplist WHERE sub_dev = ?", {std::string(sw)}), 1) << sw;
}

}  // namespace
}  // namespace tw::test
