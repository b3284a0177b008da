// Picking up a device with the left button and moving it: the ends of its
// lines and the labels at both ends of them go with it.
#include <cmath>
#include <optional>

#include "designer/core/design.h"

namespace tw::designer {

namespace {

// One end of the link drawn by a line, as seen from the device at that end.
struct LinkEnd {
    bool subinterface = false;
    std::string interface;
    std::string far_host;
    std::string far_interface;
};

std::optional<LinkEnd> link_end(db::Db& db, int lineno, const std::string& hostname) {
    auto direct = db.query(
        "SELECT interfacetype, todevice, tointerface FROM ip WHERE lineno = ? AND hostname = ? ORDER BY rowid LIMIT 1",
        {std::int64_t(lineno), hostname});
    if (direct.next()) return LinkEnd{false, direct.text(0), direct.text(1), direct.text(2)};
    auto sub = db.query(
        "SELECT i.interfacetype, s.todevice, s.tointerface FROM ip i JOIN sub_int_det s ON s.ref = i.\"index\" "
        "WHERE s.lineno = ? AND i.hostname = ? ORDER BY s.rowid LIMIT 1",
        {std::int64_t(lineno), hostname});
    if (sub.next()) return LinkEnd{true, sub.text(0), sub.text(1), sub.text(2)};
    return std::nullopt;
}

}  // namespace

void Design::left_press(double x, double y) {
    other_press(x, y);
    if (connection.conn_pending) {
        cable_second_end(x, y);
        return;
    }
    const int i = hit(x, y);
    if (i < 0) return;
    const CanvasDevice& d = canvas_devices[static_cast<std::size_t>(i)];
    selection.drag_item = d.model;
    selection.sel_hostname = d.hostname;
    selection.picked_device_index = i;
    selection.device_pressed = true;
}

bool Design::begin_device_drag() {
    if (!selection.device_pressed) return false;
    selection.device_moving = true;
    return true;
}

void Design::move_device(double x, double y) {
    selection.device_moving = false;
    const int k = column_of(selection.sel_hostname);
    if (k < 0) return;
    const CanvasDevice old = canvas_devices[static_cast<std::size_t>(k)];
    db::Transaction tx(db_);
    for (std::size_t m = 1; m <= lines.size(); ++m) {
        // At most one end moves, the first end tested first: the end that lay
        // in the old icon keeps its place within the icon.
        Line& l = lines[m - 1];
        if (inside(old, l.x1, l.y1, 30)) {
            l.x1 = x + (l.x1 - old.x);
            l.y1 = y + (l.y1 - old.y);
        } else if (inside(old, l.x2, l.y2, 30)) {
            l.x2 = x + (l.x2 - old.x);
            l.y2 = y + (l.y2 - old.y);
        } else {
            continue;
        }
        relabel_moved_line(static_cast<int>(m), k, old.hostname, x, y);
    }
    // Only now does the device's column take the new place: the far ends'
    // labels above were placed against its old one.
    canvas_devices[static_cast<std::size_t>(k)].x = x;
    canvas_devices[static_cast<std::size_t>(k)].y = y;
    db_.exec("UPDATE devicenames SET xpos = ?, ypos = ? WHERE hostname = ?", {x, y, old.hostname});
    tx.commit();
    selection.device_pressed = false;
    repaint();
}

void Design::relabel_moved_line(int lineno, int moved_col, const std::string& hostname, double x, double y) {
    const auto moved = link_end(db_, lineno, hostname);
    if (!moved) return;
    const int far_col = column_of(moved->far_host);
    if (far_col < 0) return;
    store_label(lineno, moved_col, far_col, moved->interface, std::nearbyint(x), std::nearbyint(y), moved->far_host,
                moved->far_interface, moved->subinterface);
    const CanvasDevice& far = canvas_devices[static_cast<std::size_t>(far_col)];
    const auto far_end = link_end(db_, lineno, far.hostname);
    if (!far_end) return;
    store_label(lineno, far_col, moved_col, far_end->interface, std::nearbyint(far.x), std::nearbyint(far.y),
                far_end->far_host, far_end->far_interface, far_end->subinterface);
}

}  // namespace tw::designer
