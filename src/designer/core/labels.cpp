/*
 * Shortens interface names for display beside a link and works out where each label is drawn. The
 * functions depend only on their arguments and store nothing.
 */
#include "labels.h"

#include <cmath>
#include <vector>

#include "designer/core/design.h"

namespace tw::designer {

namespace {

std::string first_and_last(const std::string& s) {
    if (s.size() <= 1) return s;
    return std::string{s.front(), s.back()};
}

// Lowered in steps of one until below the limit; a value already below it
// stays (100 becomes 44 under 45, 100.5 becomes 14.5 under 15).
double below(double value, double limit) {
    if (value < limit) return value;
    return value - (std::floor(value - limit) + 1);
}

}  // namespace

std::string if_label_text(std::string_view name) {
    std::vector<std::string> parts{""};
    for (char c : name) {
        if (c == '/')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    std::string prefix;
    std::string rest = parts[0];
    // Parts after the second are dropped. Without a "/" the whole name is shortened by itself, so
    // Ethernet0 gives E0.
    if (parts.size() >= 2) {
        prefix = first_and_last(parts[0]);
        rest = parts[1];
    }
    rest = first_and_last(rest);
    return prefix.empty() ? rest : prefix + "/" + rest;
}

LabelPoint label_position(const Line& line, double far_x, double far_y, double end_x, double end_y) {
    double hx = std::fabs(line.x2 - line.x1) / 2;
    double hy = std::fabs(line.y2 - line.y1) / 2;
    const bool left = far_x < end_x;
    const bool up = far_y < end_y;
    hx = below(hx, left ? 15 : 45);
    hy = below(hy, up ? 10 : 40);
    return {left ? end_x - hx : end_x + hx, up ? end_y - hy : end_y + hy};
}

}  // namespace tw::designer
