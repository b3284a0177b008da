// What Device Properties shows of routers and switches.
#include "design_fixture.h"

#include "designer/core/properties.h"

namespace tw::test {
namespace {

using namespace tw::designer;

// Checks the texts shown for the rows that placing and cabling leave in the database. Each test
// sets up devices through the design, alters single ip rows with SQL to bring about special
// states, then calls the view functions on the same database. The router view words a stored UA
// mask as unassigned, while the switch view passes it through unchanged.
TEST_F(DesignTest, TheRouterViewShowsAddressesAndLinks) {
    place("2501", 100, 100, "R1");
    place("2501", 300, 100, "R2");
    cable("Serial", "R1", "Serial1", "R2", "Serial0");
    db().exec("UPDATE ip SET ipadd = '10.0.0.1', maskadd = 'UA' WHERE hostname = 'R1' AND interfacetype = 'Ethernet0'");
    // A frame-relay interface joined only through sub-interfaces.
    db().exec("UPDATE ip SET connected = -1 WHERE hostname = 'R1' AND interfacetype = 'Serial0'");
    std::vector<std::string> rows;
    for (const auto& r : router_properties(db(), "R1"))
        rows.push_back(r.interface + "|" + r.address + "|" + r.mask + "|" + r.connection);
    // Serial0 is marked connected but names no far device, which brings the sub-interface hint;
    // Serial1 names one, so the device and its interface are shown. The untouched addresses are
    // empty in the table and read unassigned.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Ethernet0|10.0.0.1|unassigned|not connected",
                        "Serial0|unassigned|unassigned|Please Click on the interface to view Subinterface details,",
                        "Serial1|unassigned|unassigned|R2,Serial0",
                        "Console0|unassigned|unassigned|not connected",
                    }));
    EXPECT_EQ(router_view_title("R1", "2501"), "R1(2501) Interface Configuration Details ");
    EXPECT_EQ(device_kind("2501"), DeviceKind::Router);
    EXPECT_EQ(device_kind("Wireless PC"), DeviceKind::PC);
}

TEST_F(DesignTest, TheSwitchViewShowsTheManagementAddressApartFromThePorts) {
    place("2970G-24T", 100, 100, "SW1");
    place("2950", 300, 100, "SW2");
    cable("Ethernet", "SW1", "GigabitEthernet0/2", "SW2", "FastEthernet0/3");
    db().exec("UPDATE ip SET maskadd = 'UA', ipadd = '' WHERE interfacetype = 'GigabitEthernet1'");
    const SwitchProperties sw = switch_properties(db(), "SW1");
    EXPECT_EQ(sw.address, "unassigned");
    EXPECT_EQ(sw.mask, "UA") << "a stored UA shows as it is";
    // Just the ports count here: GigabitEthernet1, the management row altered above, supplies the
    // address and mask and must not be among the twelve.
    ASSERT_EQ(sw.ports.size(), 12u);
    EXPECT_EQ(sw.ports[0].port + "|" + sw.ports[0].status + "|" + sw.ports[0].host, "GigabitEthernet0/1|Not Connected|");
    EXPECT_EQ(sw.ports[1].port + "|" + sw.ports[1].status + "|" + sw.ports[1].host,
              "GigabitEthernet0/2|Connected|SW2,FastEthernet0/3");
    EXPECT_EQ(switch_view_title("SW1", "2970G-24T"), "SW1(2970G-24T) Properties ");
}

}  // namespace
}  // namespace tw::test
