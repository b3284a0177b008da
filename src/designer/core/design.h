// The design being drawn: the designer's state around the design tables
// (devicenames, ip, sub_int_det) and every canvas operation: placing,
// connecting, moving and removing devices and links. No Qt: the window
// forwards drops, presses and menu commands here and paints picture() and
// lines; tests drive it with scripted answers to its questions.
//
// Each operation runs its table changes in one transaction, opened only
// after the person has answered every question it asks, so the simulator,
// which uses the same database, is never kept waiting on an open dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "designer/core/canvas_layout.h"
#include "designer/core/catalogue.h"
#include "designer/core/designer_port.h"
#include "designer/core/picture.h"
#include "shared/db/db.h"

namespace tw::designer {

// A device on the canvas: the top-left corner of its icon, kIconSize
// pixels square (canvas_layout.h).
struct CanvasDevice {
    double x = 0;
    double y = 0;
    std::string model;
    std::string hostname;
};

// A connection line: its first end (x1, y1) lies in the icon of the device
// the cable was dropped on, its second end in the icon of the other device.
// A link's lineno is its line's position in Design::lines, counted from 1.
struct Line {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int64_t color = kTemplateLineColor;  // &HBBGGRR
    int width = 1;
};

// The numbers behind the proposed hostnames R1, SW1, PC1, SR1, AP1, WP1.
// A design file holds each as a 16-bit number, so none passes this.
inline constexpr int kMaxHostnameCounter = 32767;

struct HostnameCounters {
    int router = 0;
    int sw = 0;
    int pc = 0;
    int server = 0;
    int accesspoint = 0;
    int wirelesspc = 0;
    int* of(Family family);
};

// The device last pressed on the canvas and what a drag is doing.
struct Selection {
    std::string sel_hostname;      // device pressed or placed last
    std::string sel_device_model;  // set by a right press and by placing
    std::string drag_item;         // model of the device pressed
    int picked_device_index = -1;  // its position in canvas_devices
    int press_x = 0;
    int press_y = 0;
    bool device_pressed = false;   // left press on a device, not yet dropped
    bool device_moving = false;    // that device is being dragged
};

// A cable between its first and its second end.
struct ConnectionState {
    bool conn_pending = false;  // a line awaits its second end
    std::string conn_category;
    std::string drop_cable_kind;
    std::string conn_host_b;  // the device the cable was dropped on
    std::string conn_if_a;    // its interface
    std::string conn_type_a;  // its connection type
    std::string conn_host_a;  // the device at the second end
    std::string conn_if_b;
    std::string conn_type_b;
};

// One sub-interface link of a physical interface, as the sub-interface
// views list it.
struct SubinterfaceLink {
    int sun_int_num = 0;
    std::string todevice;
    std::string tointerface;
    int to_sub_int_num = 0;
};

class Design {
public:
    Design(db::Db& db, DesignerPort& port);

    db::Db& db() { return db_; }
    DesignerPort& port() { return port_; }

    // The window's load: flags, counters, devices and lines reset, the design
    // tables and switch_macaddr emptied.
    void load();
    // Empties the design tables and the host tables shared with the
    // simulator.
    void pgmexit();

    // ---- canvas events (coordinates in canvas pixels)

    // A drop on the canvas: a palette model places a device, a cable kind
    // starts a connection, and the drop of a dragged device moves it.
    // palette_item is the palette's selected text ("" when none).
    void drop(double x, double y, const std::string& palette_item);
    // A drop outside the canvas: whatever was dragged is dropped.
    void drop_outside();
    // The left button pressed: the second end of a pending connection, or a
    // device picked up for moving.
    void left_press(double x, double y);
    // The right button pressed: the hostnames of the devices under the
    // point, lowest canvas position first (none while a cable awaits its
    // second end). The popup menu is shown once for each.
    std::vector<std::string> right_press(double x, double y);
    // Any other button: the press point is recorded.
    void other_press(double x, double y);
    // The first move with the left button held after a press on a device:
    // true when the device's drag begins.
    bool begin_device_drag();
    // The pointer over the canvas: the free end of a pending line follows it.
    void pointer_moved(double x, double y);
    // Whether the point lies on a device's icon (the cross pointer while a
    // cable is drawn).
    bool over_device(double x, double y) const;

    // ---- popup commands

    // Selects a device for the popup menu; false when it is gone.
    bool select_for_menu(const std::string& hostname);
    // The device the popup commands work on.
    DeviceRef selected_device() const;
    // The devices under the last press point (Device Properties, double click).
    std::vector<DeviceRef> devices_at_press() const;
    // Remove Device, after its question.
    void remove_device();

    // ---- links of one device (Remove Connection and the sub-interface views)

    std::vector<std::string> connected_interfaces(const std::string& hostname);
    bool interface_connected(const std::string& hostname, const std::string& interface);
    // The Remove button of Remove Connection: asks, then removes the cable of
    // the interface. True when it was removed.
    bool remove_connection(const std::string& hostname, const std::string& interface);
    std::vector<SubinterfaceLink> subinterface_links(const std::string& hostname, const std::string& interface);
    // The Remove button of the sub-interface view: removes one link, given
    // as its List1 text ("Serial0.1"; "" when none is chosen). True when it
    // was removed.
    bool remove_subinterface_link(const std::string& hostname, const std::string& interface,
                                  const std::string& chosen);

    // ---- what the canvas shows

    // Redraws the picture from the design tables, and tells on_repaint.
    void repaint();
    const Picture& picture() const { return picture_; }
    std::function<void()> on_repaint;
    // Appends a line (a design being opened draws its connectors so).
    void add_line(const Line& line) { lines.push_back(line); }
    // Rebuilds canvas_devices from the design tables.
    void rebuild_canvas_devices();

    // ---- state, public like the window's own variables

    std::vector<CanvasDevice> canvas_devices;
    std::vector<Line> lines;
    HostnameCounters counters;
    Selection selection;
    ConnectionState connection;
    bool network_designed = false;

private:
    void place_device(double x, double y, const std::string& model);
    void add_catalogue_interfaces(const std::string& hostname, const ModelRow& model, const SlotModules& modules);
    void cable_first_end(double x, double y, const std::string& cable);
    void cable_second_end(double x, double y);
    void move_device(double x, double y);
    void abandon_pending_line();
    // Removes line L and lowers every stored line number above it.
    void remove_line(int lineno);
    // Stores the label position of one end of a link.
    void store_label(int lineno, int end_col, int far_col, const std::string& end_if, double end_x, double end_y,
                     const std::string& far_host, const std::string& far_if, bool subinterface);
    void relabel_moved_line(int lineno, int moved_col, const std::string& hostname, double x, double y);
    void remove_device_links(const std::string& hostname);
    int column_of(const std::string& hostname) const;
    int hit(double x, double y, const std::string& except = {}) const;

    db::Db& db_;
    DesignerPort& port_;
    Picture picture_;
};

// Whether the point lies strictly inside the square of side size whose
// top-left corner is the device's position.
bool inside(const CanvasDevice& d, double x, double y, double size);

}  // namespace tw::designer
