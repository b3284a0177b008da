/*
 * Keeps the designer's memory state in step with the design tables: the tables hold the design,
 * and canvas_devices and the picture are rebuilt from them. A position in canvas_devices serves as
 * a device's number in hit, column_of and the selection, so it holds only until the next rebuild.
 * A press first stores its rounded point in selection, and later calls such as devices_at_press
 * work from that point.
 */
#include "design.h"

#include <cmath>

#include "designer/core/design_tables.h"
#include "designer/core/workspace.h"

namespace tw::designer {

// The pointer leads into this object, so raising the number behind it changes the counter itself;
// nullptr for Family::None.
int* HostnameCounters::of(Family family) {
    switch (family) {
        case Family::Router: return &router;
        case Family::Switch: return &sw;
        case Family::PC: return &pc;
        case Family::Server: return &server;
        case Family::AccessPoint: return &accesspoint;
        case Family::WirelessPC: return &wirelesspc;
        case Family::None: break;
    }
    return nullptr;
}

bool inside(const CanvasDevice& d, double x, double y, double size) {
    return d.x < x && x < d.x + size && d.y < y && y < d.y + size;
}

Design::Design(db::Db& db, DesignerPort& port) : db_(db), port_(port) { open_workspace(db_); }

void Design::load() {
    selection = {};
    connection = {};
    counters = {};
    network_designed = false;
    canvas_devices.clear();
    lines.clear();
    db::Transaction tx(db_);
    pgmexit();
    db_.exec("DELETE FROM switch_macaddr");
    tx.commit();
    repaint();
}

// Only tables are emptied here. canvas_devices, lines and counters keep their values, so the
// caller resets or replaces them, as load does. Both load and the opening of a design file call
// this inside a transaction of their own.
void Design::pgmexit() {
    db::Transaction tx(db_);
    for (const char* table : {"devicenames", "ip", "sub_int_det"}) db_.exec(std::string("DELETE FROM ") + table);
    for (const char* table : kHostTables) db_.exec(std::string("DELETE FROM ") + table);
    tx.commit();
}

void Design::repaint() {
    // The picture is renewed before the callback, so a listener that paints at once gets the new
    // one.
    picture_ = paint_picture(db_);
    if (on_repaint) on_repaint();
}

void Design::rebuild_canvas_devices() {
    canvas_devices.clear();
    auto s = db_.query(
        "SELECT d.xpos, d.ypos, t.device, d.hostname FROM devicenames d JOIN devicetemplate t ON t.\"index\" = d.ref "
        "ORDER BY d.dev_index");
    while (s.next()) canvas_devices.push_back({as_number(s.value(0)), as_number(s.value(1)), s.text(2), s.text(3)});
}

int Design::column_of(const std::string& hostname) const {
    for (std::size_t i = 0; i < canvas_devices.size(); ++i)
        if (!hostname.empty() && canvas_devices[i].hostname == hostname) return static_cast<int>(i);
    return -1;
}

int Design::hit(double x, double y, const std::string& except) const {
    // Where icons overlap, the device with the lowest position wins.
    for (std::size_t i = 0; i < canvas_devices.size(); ++i)
        if (canvas_devices[i].hostname != except && inside(canvas_devices[i], x, y, kIconSize)) return static_cast<int>(i);
    return -1;
}

bool Design::over_device(double x, double y) const { return hit(x, y) >= 0; }

void Design::other_press(double x, double y) {
    selection.press_x = static_cast<int>(std::lround(x));
    selection.press_y = static_cast<int>(std::lround(y));
    selection.device_pressed = false;
}

std::vector<std::string> Design::right_press(double x, double y) {
    // The test below uses the rounded point, so devices_at_press later finds the same devices. A
    // press at 10.4 counts as 10, which is not inside an icon whose left edge is at 10.
    other_press(x, y);
    std::vector<std::string> hosts;
    if (connection.conn_pending) return hosts;
    for (const auto& d : canvas_devices)
        if (inside(d, selection.press_x, selection.press_y, kIconSize)) hosts.push_back(d.hostname);
    return hosts;
}

bool Design::select_for_menu(const std::string& hostname) {
    const int i = column_of(hostname);
    // A hostname no longer on the canvas leaves the selection as it was.
    if (i < 0) return false;
    selection.picked_device_index = i;
    selection.drag_item = canvas_devices[static_cast<std::size_t>(i)].model;
    selection.sel_device_model = selection.drag_item;
    selection.sel_hostname = hostname;
    return true;
}

DeviceRef Design::selected_device() const { return {selection.sel_hostname, selection.drag_item}; }

std::vector<DeviceRef> Design::devices_at_press() const {
    std::vector<DeviceRef> out;
    for (const auto& d : canvas_devices)
        if (inside(d, selection.press_x, selection.press_y, kIconSize)) out.push_back({d.hostname, d.model});
    return out;
}

void Design::drop_outside() {
    selection.device_moving = false;
    selection.device_pressed = false;
}

}  // namespace tw::designer
