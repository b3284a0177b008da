// Where the canvas puts what it prints, so that nothing printed covers
// anything else: the device icons, each hostname whole on the canvas, and
// the interface labels along their cables. The label positions kept in the
// design tables stay as they are stored; the canvas draws each label where
// it can be read.
#pragma once

#include <vector>

namespace tw::designer {

struct Line;

// The side of a device's square icon on the canvas, in pixels.
inline constexpr double kIconSize = 40;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    bool overlaps(const Box& other) const;
};

// The icon of the device whose top-left corner is (x, y).
Box icon_box(double x, double y);

// A hostname w x h pixels large: centred below its icon, moved left or right
// to stay whole on a canvas canvas_w x canvas_h, and above the icon when
// the canvas ends below it.
Box name_box(double icon_x, double icon_y, double w, double h, double canvas_w, double canvas_h);

// A label w x h pixels large for the end of the line nearest to the device
// whose icon is end_icon: centred on the cable, as near that end as it can
// be while clear of every box in keep_clear; at the middle of the cable when
// no place on the half at that end is clear.
Box label_on_cable(const Line& line, const Box& end_icon, double w, double h, const std::vector<Box>& keep_clear);

}  // namespace tw::designer
