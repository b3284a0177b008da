// What the canvas prints never covers anything else: interface labels sit
// on their cables clear of icons, names and each other; names stay whole on
// the canvas.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "designer/core/canvas_layout.h"
#include "designer/core/design.h"

namespace tw::test {
namespace {

using designer::Box;

constexpr double kCanvasW = 800, kCanvasH = 600;
constexpr double kNameW = 30, kNameH = 14, kLabelW = 26, kLabelH = 14;

// Distance of a point from the segment of a line.
double off_line(const designer::Line& l, double px, double py) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double t = std::clamp(((px - l.x1) * dx + (py - l.y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(l.x1 + t * dx - px, l.y1 + t * dy - py);
}

TEST(CanvasLayout, LabelsLieOnTheirCableClearOfIconsNamesAndEachOther) {
    const struct {
        const char* name;
        double ax, ay, bx, by;
    } cases[] = {
        {"horizontal", 50, 50, 300, 50},   {"leftwards", 300, 50, 50, 50},   {"vertical", 50, 50, 50, 250},
        {"upwards", 50, 250, 50, 50},      {"diagonal", 50, 50, 250, 200},   {"close", 50, 50, 160, 50},
        {"steep", 100, 50, 130, 300},
    };
    for (const auto& c : cases) {
        // The cable as a drop makes it: from inside one icon to inside the other.
        const designer::Line line{c.ax + 20, c.ay + 20, c.bx + 35, c.by + 20};
        const Box a = designer::icon_box(c.ax, c.ay), b = designer::icon_box(c.bx, c.by);
        std::vector<Box> taken{a, b, designer::name_box(c.ax, c.ay, kNameW, kNameH, kCanvasW, kCanvasH),
                               designer::name_box(c.bx, c.by, kNameW, kNameH, kCanvasW, kCanvasH)};
        for (const Box& end : {a, b}) {
            const Box label = designer::label_on_cable(line, end, kLabelW, kLabelH, taken);
            for (const Box& other : taken) EXPECT_FALSE(label.overlaps(other)) << c.name;
            EXPECT_LT(off_line(line, label.x + kLabelW / 2, label.y + kLabelH / 2), 1) << c.name;
            // Nearer its own device than the other one.
            const Box& far = &end == &a ? b : a;
            EXPECT_LE(std::hypot(label.x - end.x, label.y - end.y), std::hypot(label.x - far.x, label.y - far.y) + 1)
                << c.name;
            taken.push_back(label);
        }
    }
}

TEST(CanvasLayout, NamesStayWholeOnTheCanvas) {
    const struct {
        const char* name;
        double x, y, w;
        double want_x, want_y;
    } cases[] = {
        {"middle", 100, 100, 30, 105, 140},
        {"right edge", 780, 100, 90, 710, 140},
        {"left edge, long name", 0, 100, 90, 0, 140},
        {"bottom edge", 100, 580, 30, 105, 566},
    };
    for (const auto& c : cases) {
        const Box b = designer::name_box(c.x, c.y, c.w, kNameH, kCanvasW, kCanvasH);
        EXPECT_EQ(b.x, c.want_x) << c.name;
        EXPECT_EQ(b.y, c.want_y) << c.name;
        EXPECT_LE(b.x + b.w, kCanvasW) << c.name;
        EXPECT_LE(b.y + b.h, kCanvasH) << c.name;
    }
}

}  // namespace
}  // namespace tw::test
