// IP Address Assign: its checks in their order, where a switch's address
// goes, and what the dialog's lists show.
#include "designer/core/address_assign.h"
#include "designer/design_fixture.h"

namespace tw::test {
namespace {

using designer::assign_address;

// Every test starts with two routers of the same model, R1 and R2, so that an address can clash
// within one device and between two devices with equal interface names.
class AddressAssignTest : public DesignTest {
protected:
    AddressAssignTest() {
        place("2501", 10, 10, "R1");
        place("2501", 100, 10, "R2");
    }
    // Joins address and mask with one blank, so an interface with nothing assigned reads as " ".
    // SQL's || yields NULL if either side is NULL, so that result also shows both columns hold
    // empty text.
    std::string address_of(const std::string& host, const std::string& interface) {
        return text("SELECT ipadd || ' ' || maskadd FROM ip WHERE hostname = ? AND interfacetype = ?", {host, interface});
    }
};

// Rows wrong in two ways fix the order: "x" with empty boxes gets the fill-in message, and only
// with both boxes filled does it get the one about the interface. The count of parts comes before
// their values: "10.0.0" has three and is a wrong format, while "10..0.1" has four with one empty
// and is an invalid address. "-0" is refused although its value would be 0.
TEST_F(AddressAssignTest, ChecksInTheirOrder) {
    const struct {
        const char* chosen;
        const char* ip;
        const char* mask;
        const char* message;
        bool cleared;
    } cases[] = {
        {"Serial0", "", "255.0.0.0", "Please fill in the IP and MASK address fields", false},
        {"x", "", "", "Please fill in the IP and MASK address fields", false},
        {"x", "10.0.0.1", "255.0.0.0", "Please select the Interface Name\r\nfor which IP Address to be assigned", true},
        {"Serial0", "10.0.0", "255.0.0.0", "wrong IP address format", false},
        {"Serial0", "10.0.0.1.5", "255.0.0.0", "wrong IP address format", false},
        {"Serial0", "10.0.0.256", "255.0.0.0", "Invalid IP address", false},
        {"Serial0", "10.300.0.1", "255.0.0.0", "Invalid IP address", false},
        {"Serial0", "10.a.0.1", "255.0.0.0", "Invalid IP address", false},
        {"Serial0", "10..0.1", "255.0.0.0", "Invalid IP address", false},
        {"Serial0", "10.0.0.-0", "255.0.0.0", "Invalid IP address", false},
        {"Serial0", "10.0.0.1", "255.-0.0.0", "Invalid Subnet mask address", false},
        {"Serial0", "10.0.0.1", "255.255.255.0.0", "wrong subnet mask address format", false},
        {"Serial0", "10.0.0.1", "255.255.256.0", "Invalid Subnet mask address", false},
    };
    // All cases run against the same router without resetting it, which works only because a
    // refused address leaves nothing behind; the check after the loop confirms that.
    for (const auto& c : cases) {
        const auto outcome = assign_address(db(), "R1", "2501", c.chosen, c.ip, c.mask);
        EXPECT_FALSE(outcome.stored) << c.ip << " " << c.mask;
        EXPECT_EQ(outcome.message, c.message) << c.ip << " " << c.mask;
        EXPECT_EQ(outcome.clear_boxes, c.cleared) << c.ip << " " << c.mask;
    }
    EXPECT_EQ(address_of("R1", "Serial0"), " ") << "nothing stored";
    // Any four numbers pass as a mask.
    EXPECT_TRUE(assign_address(db(), "R1", "2501", "Serial0", "10.0.0.1", "1.2.3.4").stored);
    EXPECT_EQ(address_of("R1", "Serial0"), "10.0.0.1 1.2.3.4");
}

TEST_F(AddressAssignTest, AnAddressIsHeldByOneInterfaceOnly) {
    ASSERT_TRUE(assign_address(db(), "R1", "2501", "Serial0", "10.0.0.1", "255.0.0.0").stored);
    EXPECT_TRUE(assign_address(db(), "R1", "2501", "Serial0", "10.0.0.1", "255.255.0.0").stored) << "its own again";
    // One pair shares the host and the other shares the interface name, so an exemption that
    // looked at only one of the two would let a duplicate through.
    for (auto [host, interface] : {std::pair{"R1", "Serial1"}, std::pair{"R2", "Serial0"}}) {
        const auto outcome = assign_address(db(), host, "2501", interface, "10.0.0.1", "255.0.0.0");
        EXPECT_EQ(outcome.message, "this IP address is already assigned");
        EXPECT_TRUE(outcome.clear_boxes && outcome.focus_address);
    }
    // Texts compare as typed.
    EXPECT_TRUE(assign_address(db(), "R2", "2501", "Serial0", "10.0.0.01", "255.0.0.0").stored);
}

TEST_F(AddressAssignTest, AnInterfaceWithSubinterfaceLinksTakesNoAddress) {
    // The link's ref is selected from R1's Serial0 row instead of being written as a number. If
    // that row were missing, nothing would be inserted and the expected refusal would not come.
    db().exec("INSERT INTO sub_int_det (sun_int_num, todevice, tointerface, ref, to_sub_int_num) "
              "SELECT 1, 'R2', 'Serial0', \"index\", 1 FROM ip WHERE hostname = 'R1' AND interfacetype = 'Serial0'");
    EXPECT_EQ(assign_address(db(), "R1", "2501", "Serial0", "10.0.0.1", "255.0.0.0").message,
              "Please remove the subinterfaces to assign I.P address");
}

// The same port, FastEthernet0/1, is passed for every model, yet the address must turn up on the
// interface listed beside the model.
TEST_F(AddressAssignTest, ASwitchsAddressGoesToItsManagementInterface) {
    const struct {
        const char* model;
        const char* interface;
    } cases[] = {{"1912", "Ethernet0"}, {"2950", "FastEthernet1"}, {"2960-8TC-L", "FastEthernet1"},
                 {"2970G-24T", "GigabitEthernet1"}};
    int n = 0;
    for (const auto& c : cases) {
        // Host, position and address all follow n: the first switch is SW1 at x 70 with
        // 192.168.0.1. The addresses have to differ, since a repeated one is refused even on
        // another device.
        const std::string host = "SW" + std::to_string(++n);
        place(c.model, 10.0 + 60 * n, 100, host);
        const std::string ip = "192.168.0." + std::to_string(n);
        EXPECT_TRUE(assign_address(db(), host, c.model, "FastEthernet0/1", ip, "255.255.255.0").stored);
        EXPECT_EQ(address_of(host, c.interface), ip + " 255.255.255.0") << c.model;
    }
}

TEST_F(AddressAssignTest, TheListsShowEveryAddressableInterface) {
    assign_address(db(), "R1", "2501", "Serial1", "10.0.0.1", "255.0.0.0");
    const auto rows = designer::interface_addresses(db(), "R1");
    // Stops the test on a wrong count, because rows[2] is read below.
    ASSERT_EQ(rows.size(), 3u) << "the console port takes no address";
    EXPECT_EQ(rows[0].interface, "Ethernet0");
    // The list shows a word where the table itself holds an empty text.
    EXPECT_EQ(rows[0].address, "Unassigned");
    EXPECT_EQ(rows[2].address + " " + rows[2].mask, "10.0.0.1 255.0.0.0");
}

}  // namespace
}  // namespace tw::test
