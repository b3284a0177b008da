/*
 * Pure geometry in canvas pixels, with y growing downwards and no state kept between calls.
 * label_on_cable tries boxes along a cable and takes the first that overlaps nothing it must keep
 * clear of, so kMargin decides how close a label may come to them.
 */
#include "canvas_layout.h"

#include <algorithm>
#include <cmath>

#include "designer/core/design.h"

namespace tw::designer {

namespace {

// Space kept between a label or name and what it must not touch.
constexpr double kMargin = 2;

Box centred(double cx, double cy, double w, double h) { return {cx - w / 2, cy - h / 2, w, h}; }

}  // namespace

bool Box::overlaps(const Box& o) const {
    return x < o.x + o.w + kMargin && o.x < x + w + kMargin && y < o.y + o.h + kMargin && o.y < y + h + kMargin;
}

Box icon_box(double x, double y) { return {x, y, kIconSize, kIconSize}; }

Box name_box(double icon_x, double icon_y, double w, double h, double canvas_w, double canvas_h) {
    Box b{icon_x + kIconSize / 2 - w / 2, icon_y + kIconSize, w, h};
    // When the name is wider than the canvas, canvas_w - w is negative and the outer max starts
    // the name at 0.
    b.x = std::max(0.0, std::min(b.x, canvas_w - w));
    if (b.y + h > canvas_h) b.y = icon_y - h;
    b.y = std::max(0.0, b.y);
    return b;
}

Box label_on_cable(const Line& line, const Box& end_icon, double w, double h, const std::vector<Box>& keep_clear) {
    const double cx = end_icon.x + end_icon.w / 2, cy = end_icon.y + end_icon.h / 2;
    // The cable's end at this device is the one nearer its icon.
    const bool first = std::hypot(line.x1 - cx, line.y1 - cy) <= std::hypot(line.x2 - cx, line.y2 - cy);
    const double ax = first ? line.x1 : line.x2, ay = first ? line.y1 : line.y2;
    const double bx = first ? line.x2 : line.x1, by = first ? line.y2 : line.y1;
    const double length = std::hypot(bx - ax, by - ay);
    // One step is about 2 pixels: a cable 100 long gives 50 steps, and i runs from 0 to 25, the
    // middle. The floor of 1 keeps t from being 0 / 0 when both ends meet.
    const int steps = std::max(1, static_cast<int>(length / 2));
    for (int i = 0; i <= steps / 2; ++i) {
        const double t = static_cast<double>(i) / steps;
        const Box b = centred(ax + t * (bx - ax), ay + t * (by - ay), w, h);
        if (std::none_of(keep_clear.begin(), keep_clear.end(), [&](const Box& k) { return b.overlaps(k); })) return b;
    }
    return centred((ax + bx) / 2, (ay + by) / 2, w, h);
}

}  // namespace tw::designer
