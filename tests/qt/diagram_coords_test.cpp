// The coordinates file of the diagram's icon view and the lab text split.
#include <gtest/gtest.h>

#include "sim/windows/diagram_coords.h"
#include "sim/windows/diagram_view.h"

namespace tw::ui {
namespace {

TEST(DiagramCoords, KeyAndValueAreCutAtTheFirstTwoColons) {
    EXPECT_EQ(coord_line_key("0Top:120"), "0Top");
    EXPECT_EQ(coord_line_value("0Top:120"), "120");
    EXPECT_EQ(coord_line_value("netpath:C:\\x.jpg"), "C");
    EXPECT_EQ(coord_line_key("no colon"), "");
    EXPECT_EQ(coord_line_value("no colon"), "");
}

TEST(DiagramCoords, EveryFifthKeywordLinePlacesAnIcon) {
    const std::vector<std::string> lines = {
        "PicUp:0", "PicWid:9000", "Number:2",
        "0Image Name:R1", "0Top:100", "0Left:200", "0Height:300", "0Width:400",
        "hostname:ignored",
        // Top twice and no Width: the fifth keyword line closes the icon,
        // which keeps the previous icon's width.
        "1Image Name:SW1", "1Top:10", "1Left:20", "1Top:30", "1Height:40",
        // An incomplete last block places nothing.
        "2Image Name:PC1", "2Top:5"};
    const auto icons = load_diagram_icons(lines);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].left, 200);
    EXPECT_EQ(icons[0].top, 100);
    EXPECT_EQ(icons[0].height, 300);
    EXPECT_EQ(icons[0].width, 400);
    EXPECT_EQ(icons[1].top, 30);
    EXPECT_EQ(icons[1].left, 20);
    EXPECT_EQ(icons[1].height, 40);
    EXPECT_EQ(icons[1].width, 400);
}

TEST(DiagramCoords, IconNameIsFoundByItsWholeNumber) {
    const std::vector<std::string> lines = {"1Image Name:R1", "11Image Name:R11", "1Image Name: R2 ", "Image Name:X"};
    EXPECT_EQ(icon_device_name(lines, 1), " R2 ");  // the later line counts, untrimmed
    EXPECT_EQ(icon_device_name(lines, 11), "R11");
    EXPECT_EQ(icon_device_name(lines, 0), "");
}

TEST(DiagramCoords, LabTextSplitsAtTheFirstHash) {
    EXPECT_EQ(split_lab_description("Desc#Title").description, "Desc");
    EXPECT_EQ(split_lab_description("Desc#Title").title, "Title");
    EXPECT_EQ(split_lab_description("#T#U").description, "");
    EXPECT_EQ(split_lab_description("#T#U").title, "T#U");
    EXPECT_EQ(split_lab_description("Only").title, "");
}

TEST(DiagramCoords, DeviceSpotHoldsItsBoundsAndTheFirstRowWins) {
    const std::vector<DeviceSpot> spots = {{"A", 10, 10}, {"B", 20, 20}};
    EXPECT_EQ(find_device_spot(spots, 40, 40)->name, "A");  // x + 30 is inside
    EXPECT_EQ(find_device_spot(spots, 41, 41)->name, "B");
    EXPECT_EQ(find_device_spot(spots, 25, 25)->name, "A");  // overlap: stored first
    EXPECT_EQ(find_device_spot(spots, 51, 20), nullptr);
    EXPECT_EQ(find_device_spot(spots, 9, 10), nullptr);
}

}  // namespace
}  // namespace tw::ui
