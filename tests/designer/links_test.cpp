// Cabling two devices: the interfaces offered and chosen, the rows of both
// ends, the line and its labels, and every way a cable is abandoned.
#include "design_fixture.h"

namespace tw::test {
namespace {

// A cable takes two actions: a drop on the first device starts it and a left press on the second
// completes it. At both ends the scripted port records the interfaces offered and answers with the
// next prepared choice.
class LinksTest : public DesignTest {
protected:
    LinksTest() {
        // The corners set here explain the click points in the tests: 15 pixels in from each
        // corner gives 115,115 for R1, 315,115 for R2 and 215,265 for SW1.
        place("2501", 100, 100, "R1");
        place("2501", 300, 100, "R2");
        place("2950", 200, 250, "SW1");
    }
    std::string end(const std::string& host, const std::string& interface) {
        // Puts the five link columns into one string, so a single comparison covers the whole end.
        // A free interface reads 0|||0|UA.
        return text("SELECT connected || '|' || todevice || '|' || tointerface || '|' || lineno || '|' || conn_type "
                    "FROM ip WHERE hostname = ? AND interfacetype = ?",
                    {host, interface});
    }
};

TEST_F(LinksTest, ASerialCableRecordsBothEndsWithTheirOwnConnectionType) {
    // With the last argument true, the second end is recorded as DCE while the first stays DTE.
    cable("Serial", "R1", "Serial1", "R2", "Serial0", true);
    EXPECT_EQ(port.offered[0], (std::vector<std::string>{"Serial0", "Serial1"}));
    EXPECT_EQ(end("R1", "Serial1"), "-1|R2|Serial0|1|DTE (Data Terminal Equipment):Serial");
    EXPECT_EQ(end("R2", "Serial0"), "-1|R1|Serial1|1|DCE (Data Circuit-Terminating Equipment):Serial");
    ASSERT_EQ(design.lines.size(), 1u);
    const designer::Line& line = design.lines[0];
    EXPECT_EQ(line.color, 0xFF);
    EXPECT_EQ(line.width, 2);
    // The line joins the two icons 15 pixels in from their corners, not the corners themselves.
    EXPECT_EQ(std::vector<double>({line.x1, line.y1, line.x2, line.y2}), std::vector<double>({115, 115, 315, 115}));
    EXPECT_FALSE(design.connection.conn_pending);
    // Labels: the second end's 14 pixels left of the click, towards R1; the
    // first end's 44 right of R1's corner, towards R2.
    EXPECT_EQ(text("SELECT label_x || ',' || label_y FROM ip WHERE hostname = 'R2' AND interfacetype = 'Serial0'"),
              "301.0,115.0");
    EXPECT_EQ(text("SELECT label_x || ',' || label_y FROM ip WHERE hostname = 'R1' AND interfacetype = 'Serial1'"),
              "144.0,100.0");
    std::vector<std::string> labels;
    for (const auto& l : design.picture().labels) labels.push_back(l.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"S1", "S0"}));
}

TEST_F(LinksTest, EachCableKindTakesItsCategoryAndLineLook) {
    struct Case {
        const char* kind;
        const char* interface;
        std::int64_t color;
        int width;
    };
    const Case cases[] = {{"Ethernet", "Ethernet0", 0, 2},
                          {"Gigabit Ethernet", "Ethernet0", designer::kTemplateLineColor, 1},
                          {"Console", "Console0", designer::kTemplateLineColor, 1}};
    for (const Case& c : cases) {
        port.interfaces = {InterfaceChoice{c.interface, false}};
        // The same first end is clicked for the three kinds and no cable is completed, so each
        // drop after the first finds one pending. Gigabit Ethernet is offered the plain Ethernet0
        // as well: the category of the interface decides, not its speed.
        design.drop(115, 115, c.kind);
        ASSERT_EQ(port.offered.back(), std::vector<std::string>{c.interface}) << c.kind;
        EXPECT_EQ(design.lines.back().color, c.color) << c.kind;
        EXPECT_EQ(design.lines.back().width, c.width) << c.kind;
        EXPECT_EQ(design.lines.size(), 1u) << "a new cable replaces the pending one";
    }
    // A switch has no console port: the pending console cable waits on.
    design.left_press(215, 265);
    // Guards the index of the last but one message below. One press gives two messages: first that
    // nothing is free, then that the place is improper.
    ASSERT_GE(port.messages.size(), 2u);
    EXPECT_EQ(port.messages[port.messages.size() - 2], "Plovane: There are no free interfaces for this device");
    EXPECT_EQ(port.messages.back(), "Improper Selection: Please select the appropriate place to make the Connection.\r\n"
                                    "Click on Cancel to cancel this connection");
    EXPECT_TRUE(design.connection.conn_pending);
    // Answering Cancel to the improper click gives up the cable, and its line is removed with it.
    port.oks = {false};
    design.left_press(5, 5);
    EXPECT_TRUE(design.lines.empty());
    EXPECT_FALSE(design.connection.conn_pending);

    // One answer for each end: the drop takes Ethernet0, the press on the switch takes
    // FastEthernet0/3.
    port.interfaces = {InterfaceChoice{"Ethernet0", false}, InterfaceChoice{"FastEthernet0/3", false}};
    design.drop(115, 115, "Fast Ethernet");
    design.left_press(215, 265);
    EXPECT_EQ(port.offered.back().size(), 12u) << "the ports, never the management interface";
    // The line number is 1 again, so the abandoned cables left no gap in the numbering.
    EXPECT_EQ(end("SW1", "FastEthernet0/3"), "-1|R1|Ethernet0|1|DTE (Data Terminal Equipment):Fast Ethernet");
}

TEST_F(LinksTest, CancelledDialogsAndImproperClicks) {
    // Cancel at the first end: no line.
    port.interfaces = {std::nullopt};
    // An empty choice stands for Cancel. At the first end nothing has been drawn yet, so nothing
    // is left waiting.
    design.drop(115, 115, "Serial");
    EXPECT_TRUE(design.lines.empty());
    EXPECT_FALSE(design.connection.conn_pending);

    // Cancel at the second end: the cable still waits.
    port.interfaces = {InterfaceChoice{"Serial0", false}, std::nullopt};
    design.drop(115, 115, "Serial");
    design.left_press(315, 115);
    EXPECT_TRUE(design.connection.conn_pending);
    // Cancelling at the second end leaves R2's row untouched, and the first end chosen earlier is
    // kept for another try.
    EXPECT_EQ(end("R2", "Serial0"), "0|||0|UA");

    // The first device again, then no device: "Improper Selection", OK waits.
    port.oks = {true, true};
    design.left_press(115, 115);
    design.left_press(600, 600);
    EXPECT_TRUE(design.connection.conn_pending);
    EXPECT_EQ(design.lines.size(), 1u);

    // The rubber band follows the pointer; a device then completes the cable.
    design.pointer_moved(250, 90);
    EXPECT_EQ(design.lines[0].x2, 250);
    port.interfaces = {InterfaceChoice{"Serial1", false}};
    design.left_press(315, 115);
    // The near end is still the Serial0 chosen at the drop, before the cancelled dialog and the
    // two improper clicks.
    EXPECT_EQ(end("R1", "Serial0"), "-1|R2|Serial1|1|DTE (Data Terminal Equipment):Serial");
}

TEST_F(LinksTest, ADeviceWithoutAFreeInterfaceOffersNothing) {
    cable("Serial", "R1", "Serial0", "R2", "Serial0");
    cable("Serial", "R1", "Serial1", "R2", "Serial1");
    // Both serial interfaces of R1 are in use, so the drop ends before a line is added and the
    // count stays at two.
    design.drop(115, 115, "Serial");
    EXPECT_EQ(port.messages.back(), "Plovane: There are no free interfaces for this device");
    EXPECT_EQ(design.lines.size(), 2u);
    // The switch has no serial interface at all, and gets the same message as a router whose
    // interfaces are used up.
    design.drop(215, 265, "Serial");
    EXPECT_EQ(port.messages.back(), "Plovane: There are no free interfaces for this device");
}

TEST_F(LinksTest, AnEdgeOfTheIconIsNoHit) {
    design.drop(100, 115, "Serial");
    // The right edge is excluded like the left one, so a hit must lie strictly between the two.
    // Neither drop gets as far as offering an interface.
    design.drop(100 + designer::kIconSize, 115, "Serial");
    EXPECT_TRUE(port.offered.empty());
    EXPECT_TRUE(design.lines.empty());
}

}  // namespace
}  // namespace tw::test
