// Picking up a device and dropping it elsewhere: the ends of its lines and
// the labels at both ends go with it; a drop near its own corner with a
// model selected in the palette is refused.
#include "design_fixture.h"

namespace tw::test {
namespace {

class MovingTest : public DesignTest {
protected:
    MovingTest() {
        place("2501", 100, 100, "R1");
        place("2501", 300, 100, "R2");
        cable("Serial", "R1", "Serial0", "R2", "Serial0");
    }
    void pick_up(const std::string& host) {
        design.left_press(device(host).x + 10, device(host).y + 10);
        ASSERT_TRUE(design.begin_device_drag());
    }
    std::string label(const std::string& host) {
        return text("SELECT label_x || ',' || label_y FROM ip WHERE hostname = ? AND lineno = 1", {host});
    }
};

TEST_F(MovingTest, AMovedDeviceCarriesItsLineEndAndBothLabels) {
    pick_up("R2");
    design.drop(300, 300, "");
    const designer::Line& line = design.lines[0];
    EXPECT_EQ(std::vector<double>({line.x1, line.y1, line.x2, line.y2}), std::vector<double>({115, 115, 315, 315}));
    EXPECT_EQ(text("SELECT xpos || ',' || ypos FROM devicenames WHERE hostname = 'R2'"), "300,300");
    EXPECT_EQ(device("R2").y, 300);
    // The moved end's label sits towards R1 from the new corner; the far
    // end's is placed against R2's old corner, level with R1, so it goes down.
    EXPECT_EQ(label("R2"), "286.0,291.0");
    EXPECT_EQ(label("R1"), "144.0,139.0");
    EXPECT_FALSE(design.selection.device_moving);
}

TEST_F(MovingTest, AModelSelectedInThePaletteRefusesADropNearTheDevicesOwnCorner) {
    pick_up("R1");
    design.drop(120, 120, "2501");
    EXPECT_EQ(device("R1").x, 100);
    EXPECT_FALSE(design.selection.device_moving);
    EXPECT_EQ(port.proposals.size(), 2u) << "nothing was placed either";

    pick_up("R1");
    design.drop(120, 120, "Serial");
    EXPECT_EQ(device("R1").x, 120);
    EXPECT_EQ(design.lines[0].x1, 135);
    EXPECT_TRUE(port.offered.size() == 2u) << "a move starts no cable";

    pick_up("R1");
    design.drop(90, 90, "2501");  // up and to the left is never refused by its own corner
    EXPECT_EQ(device("R1").x, 90);
}

TEST_F(MovingTest, PressesSelectOnlyInsideAnIconAndALeftPressKeepsTheModel) {
    design.left_press(100, 110);
    EXPECT_FALSE(design.selection.device_pressed);
    EXPECT_FALSE(design.begin_device_drag());
    EXPECT_TRUE(design.right_press(300, 110).empty());

    place("PC", 100, 300, "PC1");
    EXPECT_EQ(design.right_press(310, 110), std::vector<std::string>{"R2"});
    design.select_for_menu("R2");
    design.left_press(110, 310);
    EXPECT_EQ(design.selection.sel_hostname, "PC1");
    EXPECT_EQ(design.selection.drag_item, "PC");
    EXPECT_EQ(design.selection.sel_device_model, "2501");
}

TEST_F(MovingTest, OverlappingIconsAreAllFoundByARightPressAndTheFirstByALeftOne) {
    place("2501", 80, 80, "R3");  // up and left of R1: allowed, and overlapping it
    EXPECT_EQ(design.right_press(105, 105), (std::vector<std::string>{"R1", "R3"}));
    design.left_press(105, 105);
    EXPECT_EQ(design.selection.sel_hostname, "R1");
}

}  // namespace
}  // namespace tw::test
