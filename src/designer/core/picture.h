// What the canvas shows apart from the connection lines: each device's icon
// with its hostname below it, and the interface label at each end of a link,
// read from the design tables.
#pragma once

#include <string>
#include <vector>

#include "shared/db/db.h"

namespace tw::designer {

struct DeviceDrawing {
    std::string icon;      // relative to the program folder
    std::string hostname;  // printed below the icon (canvas_layout.h)
    double x = 0;
    double y = 0;
};

// A label as stored (x, y), with the link's line and the device at its
// end, so the canvas can set it along the cable.
struct LabelDrawing {
    std::string text;
    double x = 0;
    double y = 0;
    int lineno = 0;
    std::string hostname;
};

struct Picture {
    std::vector<DeviceDrawing> devices;
    std::vector<LabelDrawing> labels;
};

// Devices in creation order (a device of no known model, or not yet given
// its place, is not drawn), then the labels of direct links that have one,
// then those of sub-interface links; later drawings lie on top.
Picture paint_picture(db::Db& db);

}  // namespace tw::designer
