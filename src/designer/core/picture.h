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
    std::string hostname;  // printed with its top-left corner at (x, y + 30)
    double x = 0;
    double y = 0;
};

struct LabelDrawing {
    std::string text;
    double x = 0;
    double y = 0;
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
