// Removing devices and links: far ends reset, lines closed up and every
// stored line number kept equal to the position of the line that draws it.
#include "design_fixture.h"

namespace tw::test {
namespace {

// Builds three routers, links them in various ways and checks what removing a device or a single
// link leaves behind. A stored lineno is one more than the line's position in design.lines, with 0
// for no line, so taking out a line must lower the higher numbers in both ip and sub_int_det.
// Cables keep their far end in ip; sub-interface links keep theirs in sub_int_det, and several may
// share one line.
class RemovalTest : public DesignTest {
protected:
    RemovalTest() {
        place("2501", 100, 100, "R1");
        place("2501", 300, 100, "R2");
        place("2501", 500, 100, "R3");
    }
    // A frame-relay link between sub-interfaces, as a design file brings it.
    void subinterface_link(const std::string& a, const std::string& if_a, int sub_a, const std::string& b,
                           const std::string& if_b, int sub_b, int lineno) {
        // Both interfaces become connected = -1 without a far end. A cabled interface is -1 too
        // but names its far device, and that is what tells the two apart.
        for (const auto& [host, interface] : {std::pair{a, if_a}, std::pair{b, if_b}})
            db().exec("UPDATE ip SET connected = -1, todevice = '', tointerface = '', lineno = 0 WHERE hostname = ? "
                      "AND interfacetype = ?",
                      {host, interface});
        auto index = [&](const std::string& host, const std::string& interface) {
            return db().scalar("SELECT \"index\" FROM ip WHERE hostname = ? AND interfacetype = ?", {host, interface})
                .value();
        };
        const std::string insert =
            "INSERT INTO sub_int_det (sun_int_num, todevice, tointerface, lineno, ref, to_sub_int_num) "
            "VALUES (?, ?, ?, ?, ?, ?)";
        // One link is two mirrored rows, each tied by ref to the ip index of its own interface, so
        // a removal has to delete both.
        db().exec(insert, {std::int64_t(sub_a), b, if_b, std::int64_t(lineno), index(a, if_a), std::int64_t(sub_b)});
        db().exec(insert, {std::int64_t(sub_b), a, if_a, std::int64_t(lineno), index(b, if_b), std::int64_t(sub_a)});
        // Repeating a lineno already in use adds no line, which lets two links share one. A new
        // number must be exactly one above the current count to match the line added here.
        if (lineno > static_cast<int>(design.lines.size())) design.add_line({0, 0, 1, 1, 0xFF, 2});
    }
    // Follows the device menu: press, select, remove. remove_device takes no name, so
    // select_for_menu must come before it. A failed ASSERT leaves only this helper and not the
    // calling test.
    void remove(const std::string& host) {
        ASSERT_EQ(design.right_press(device(host).x + 5, device(host).y + 5).size(), 1u);
        design.select_for_menu(host);
        design.remove_device();
    }
    std::string end(const std::string& host, const std::string& interface) {
        return text("SELECT connected || '|' || todevice || '|' || tointerface || '|' || lineno || '|' || label_x "
                    "FROM ip WHERE hostname = ? AND interfacetype = ?",
                    {host, interface});
    }
    // The inner ORDER BY passes the numbers on in insertion order; a single link shows up as two
    // equal numbers.
    std::string sub_lines() {
        return text("SELECT group_concat(lineno) FROM (SELECT lineno FROM sub_int_det ORDER BY rowid)");
    }
};

TEST_F(RemovalTest, ADeviceGoesWithItsCablesAndTheOtherLinesMoveDown) {
    cable("Serial", "R1", "Serial0", "R2", "Serial0");
    cable("Ethernet", "R2", "Ethernet0", "R3", "Ethernet0");
    cable("Serial", "R1", "Serial1", "R3", "Serial1");
    place("2501", 500, 300, "R4");
    subinterface_link("R3", "Serial0", 1, "R4", "Serial0", 1, 4);
    const designer::Line last = design.lines[2];
    remove("R2");
    EXPECT_EQ(port.messages.back(), "Device Removal Success: The device and all its connections have been removed "
                                    "successfully");
    EXPECT_EQ(end("R1", "Serial0"), "0|UA|UA|0|0.0");
    EXPECT_EQ(end("R3", "Ethernet0"), "0|UA|UA|0|0.0");
    EXPECT_EQ(end("R1", "Serial1"), "-1|R3|Serial1|1|144.0");
    EXPECT_EQ(sub_lines(), "2,2");
    ASSERT_EQ(design.lines.size(), 2u);
    EXPECT_EQ(design.lines[0].x2, last.x2);
    EXPECT_EQ(count("SELECT count(*) FROM ip WHERE hostname = 'R2'"), 0);
    EXPECT_EQ(design.canvas_devices.size(), 3u);
    EXPECT_TRUE(design.network_designed);
}

TEST_F(RemovalTest, NoAnswerKeepsEverything) {
    cable("Serial", "R1", "Serial0", "R2", "Serial0");
    port.confirms = {false};
    remove("R2");
    // The question is still the last message, so nothing was reported after the answer no.
    EXPECT_EQ(port.messages.back(), "Confirm Remove Device: Are you sure you want to remove the Device");
    EXPECT_EQ(design.lines.size(), 1u);
    EXPECT_EQ(design.canvas_devices.size(), 3u);
}

TEST_F(RemovalTest, SubinterfaceLinksSharingALineTakeItWithTheLastOfThem) {
    subinterface_link("R1", "Serial0", 1, "R2", "Serial0", 1, 1);
    subinterface_link("R1", "Serial0", 2, "R2", "Serial0", 2, 1);
    cable("Serial", "R2", "Serial1", "R3", "Serial0");
    EXPECT_EQ(end("R2", "Serial1"), "-1|R3|Serial0|2|344.0");
    remove("R1");
    EXPECT_EQ(count("SELECT count(*) FROM sub_int_det"), 0);
    // With its last link gone the interface is free again. Its far end stays empty, as
    // subinterface_link left it, where a freed cable end would read UA.
    EXPECT_EQ(end("R2", "Serial0"), "0|||0|0.0");
    EXPECT_EQ(end("R2", "Serial1"), "-1|R3|Serial0|1|344.0");
    EXPECT_EQ(design.lines.size(), 1u);
}

TEST_F(RemovalTest, RemovingTheLastDeviceResetsTheRouterSwitchAndPcCountersOnly) {
    place("Server", 100, 300, "SR1");
    for (const char* host : {"R1", "R2", "R3", "SR1"}) remove(host);
    EXPECT_FALSE(design.network_designed);
    EXPECT_EQ(design.counters.router, 0);
    EXPECT_EQ(design.counters.server, 1);
    // Empty answers get both drops refused, so the proposals can be read without placing anything
    // and the second drop finds the point free.
    port.hostnames = {"", ""};
    design.drop(10, 10, "2501");
    design.drop(10, 10, "Server");
    EXPECT_EQ(port.proposals[port.proposals.size() - 2], "R1");
    EXPECT_EQ(port.proposals.back(), "SR2");
}

TEST_F(RemovalTest, ARemovedDeviceTakesItsHostAndSwitchRowsWithIt) {
    place("PC", 100, 300, "PC1");
    place("2950", 300, 300, "SW1");
    db().exec("INSERT INTO pcipv4prop (interfacetype, hostname, ipadd) VALUES ('Ethernet0', 'PC1', '10.0.0.2')");
    // PC2 is not on the canvas; its row is there to show that the deletion goes by hostname.
    db().exec("INSERT INTO dhcpserver_tbl (hostname) VALUES ('PC2')");
    remove("PC1");
    remove("SW1");
    EXPECT_EQ(count("SELECT count(*) FROM pcipv4prop"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM switch_macaddr"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM dhcpserver_tbl"), 1) << "another device's row stays";
}

TEST_F(RemovalTest, RemoveConnectionClosesTheGapForCablesAndSubinterfaceLinks) {
    cable("Serial", "R1", "Serial0", "R2", "Serial0");
    cable("Ethernet", "R1", "Ethernet0", "R3", "Ethernet0");
    subinterface_link("R2", "Serial1", 1, "R3", "Serial0", 1, 3);
    const designer::Line second = design.lines[1];
    // Serial0 was cabled first, yet Ethernet0 leads, so the list does not follow the order of
    // cabling.
    EXPECT_EQ(design.connected_interfaces("R1"), (std::vector<std::string>{"Ethernet0", "Serial0"}));

    port.confirms = {false};
    EXPECT_FALSE(design.remove_connection("R1", "Serial0"));
    port.confirms = {true};
    EXPECT_FALSE(design.remove_connection("R1", ""));
    EXPECT_EQ(port.messages.back(), "Plovane: please select the interface to be removed");

    EXPECT_TRUE(design.remove_connection("R1", "Serial0"));
    EXPECT_EQ(port.messages.back(), "Connection Removal Success: The Connection has been removed successfully");
    EXPECT_EQ(end("R1", "Serial0"), "0|UA|UA|0|0.0");
    EXPECT_EQ(end("R2", "Serial0"), "0|UA|UA|0|0.0");
    EXPECT_EQ(text("SELECT group_concat(lineno) FROM ip WHERE interfacetype = 'Ethernet0' AND lineno > 0"), "1,1");
    EXPECT_EQ(sub_lines(), "2,2");
    ASSERT_EQ(design.lines.size(), 2u);
    EXPECT_EQ(design.lines[0].x2, second.x2);
}

TEST_F(RemovalTest, RemoveConnectionOnAnInterfaceWithOnlySubinterfaceLinksChangesNothing) {
    cable("Serial", "R1", "Serial1", "R3", "Serial1");
    subinterface_link("R1", "Serial0", 1, "R2", "Serial0", 1, 2);
    // Serial0 has no far device in ip, so there is no cable to remove; such links go through
    // remove_subinterface_link.
    EXPECT_FALSE(design.remove_connection("R1", "Serial0"));
    EXPECT_EQ(design.lines.size(), 2u);
    EXPECT_EQ(end("R1", "Serial0"), "-1|||0|0.0");
    EXPECT_EQ(end("R1", "Serial1"), "-1|R3|Serial1|1|144.0");
    EXPECT_EQ(sub_lines(), "2,2");
}

TEST_F(RemovalTest, SubinterfaceLinksAreRemovedOneAtATime) {
    cable("Serial", "R1", "Serial1", "R3", "Serial1");
    // Near and far numbers differ (1 to 3, 2 to 4), so mixing up the two sides would show in
    // links[1].
    subinterface_link("R1", "Serial0", 1, "R2", "Serial0", 3, 2);
    subinterface_link("R1", "Serial0", 2, "R2", "Serial0", 4, 2);
    subinterface_link("R1", "Ethernet0", 1, "R3", "Ethernet0", 1, 3);
    const auto links = design.subinterface_links("R1", "Serial0");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[1].to_sub_int_num, 4);

    EXPECT_FALSE(design.remove_subinterface_link("R1", "Serial0", ""));
    EXPECT_EQ(port.messages.back(), "Plovane: Please Select SubInterface to remove");

    // The first of two links on line 2 keeps the line; the second takes it.
    EXPECT_TRUE(design.remove_subinterface_link("R1", "Serial0", "Serial0.1"));
    EXPECT_EQ(design.lines.size(), 3u);
    // R2's Serial0 still carries the second link, so removing the first must not free it.
    EXPECT_TRUE(design.interface_connected("R2", "Serial0"));
    EXPECT_TRUE(design.remove_subinterface_link("R1", "Serial0", "Serial0.2"));
    EXPECT_EQ(design.lines.size(), 2u);
    EXPECT_FALSE(design.interface_connected("R1", "Serial0"));
    EXPECT_FALSE(design.interface_connected("R2", "Serial0"));
    EXPECT_EQ(sub_lines(), "2,2");
    EXPECT_EQ(port.messages.back(), "Connection Removal Success: The Connection has been removed successfully");
}

}  // namespace
}  // namespace tw::test
