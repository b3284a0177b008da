// The short interface labels at the ends of a link (F0/1 beside a device
// whose FastEthernet0/1 is cabled) and where such a label goes.
#pragma once

#include <string>
#include <string_view>

namespace tw::designer {

struct Line;

// Serial0 gives S0, FastEthernet0/1 F0/1, Serial0/0/1 S0/0: the first and
// last character of the type and of the text between the first and second
// "/".
std::string if_label_text(std::string_view name);

struct LabelPoint {
    double x = 0;
    double y = 0;
};

// The top-left corner of the label of one end of the line: offset from the
// end's reference point (end_x, end_y) by half the line's length in each
// direction, at most 44 pixels to the right or 14 to the left, 39 down or 9
// up, on the side away from the far device at (far_x, far_y).
LabelPoint label_position(const Line& line, double far_x, double far_y, double end_x, double end_y);

}  // namespace tw::designer
