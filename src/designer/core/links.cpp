// Connecting two devices with a cable: the cable kind dropped on the first
// device, the second device clicked, an interface chosen at each end; and the
// line numbers that tie each link to the line that draws it.
#include <cmath>

#include "designer/core/design.h"
#include "designer/core/labels.h"
#include "designer/core/design_tables.h"

namespace tw::designer {

namespace {

// Rows whose todevice is 'NA' are left out even when unconnected. The names come in rowid order,
// and the interface prompt receives them that way.
std::vector<std::string> free_interfaces(db::Db& db, const std::string& hostname, const std::string& category) {
    std::vector<std::string> out;
    auto s = db.query(
        "SELECT interfacetype FROM ip WHERE hostname = ? AND connected = 0 AND int_category = ? AND todevice <> 'NA' "
        "ORDER BY rowid",
        {hostname, category});
    while (s.next()) out.push_back(s.text(0));
    return out;
}

std::string connection_type(const InterfaceChoice& choice, const std::string& cable) {
    return std::string(choice.dce ? "DCE (Data Circuit-Terminating Equipment)" : "DTE (Data Terminal Equipment)") +
           ":" + cable;
}

// Writes one direction of a link, so each link needs two calls with the ends swapped and the same
// lineno. Storing connected as -1 also takes the interface out of what free_interfaces offers.
void connect_end(db::Db& db, const std::string& host, const std::string& interface, const std::string& far_host,
                 const std::string& far_interface, int lineno, const std::string& type) {
    db.exec("UPDATE ip SET todevice = ?, tointerface = ?, lineno = ?, connected = -1, conn_type = ? "
            "WHERE hostname = ? AND interfacetype = ?",
            {far_host, far_interface, std::int64_t(lineno), type, host, interface});
}

}  // namespace

void Design::cable_first_end(double x, double y, const std::string& cable) {
    // A cable dropped while another awaits its second end starts afresh: the
    // unfinished line goes.
    abandon_pending_line();
    const int i = hit(x, y);
    if (i < 0) {
        selection.device_pressed = false;
        return;
    }
    // The result is dereferenced at once, so cable must name a known kind.
    const CableKind& kind = *cable_kind(cable);
    const CanvasDevice device = canvas_devices[static_cast<std::size_t>(i)];
    connection.conn_category = kind.category;
    connection.drop_cable_kind = cable;
    // Both ends start as the first device. The second click overwrites conn_host_a, conn_if_b and
    // conn_type_b, so in the finished link conn_host_b goes with conn_if_a, and conn_host_a with
    // conn_if_b.
    connection.conn_host_a = connection.conn_host_b = device.hostname;
    const auto free = free_interfaces(db_, device.hostname, connection.conn_category);
    if (free.empty()) {
        port_.message("There are no free interfaces for this device", kProgramTitle, Icon::Critical);
        return;
    }
    const auto choice = port_.choose_interface({device.hostname, device.model}, free, cable);
    if (!choice) return;
    connection.conn_if_a = connection.conn_if_b = choice->interface;
    connection.conn_type_a = connection.conn_type_b = connection_type(*choice, cable);
    // The line runs from the drop point; its free end starts beside the icon.
    lines.push_back({x, y, device.x + 35, device.y + 20, kind.color, kind.width});
    // Set only once the line has been added, because pointer_moved and abandon_pending_line take
    // the last line to be the pending one while this is true.
    connection.conn_pending = true;
    selection.device_pressed = false;
}

void Design::cable_second_end(double x, double y) {
    // Stays -1 both for a click that hits no other device and for a device without free
    // interfaces, so both lead to the prompt below, where Cancel drops the line. The first device
    // is skipped through conn_host_b, which a failed try leaves unchanged, so the click can be
    // repeated.
    int second = -1;
    std::optional<InterfaceChoice> choice;
    for (std::size_t i = 0; i < canvas_devices.size(); ++i) {
        const CanvasDevice& d = canvas_devices[i];
        if (d.hostname == connection.conn_host_b || !inside(d, x, y, 30)) continue;
        connection.conn_host_a = d.hostname;
        const auto free = free_interfaces(db_, d.hostname, connection.conn_category);
        if (free.empty()) {
            port_.message("There are no free interfaces for this device", kProgramTitle, Icon::Critical);
            break;
        }
        second = static_cast<int>(i);
        choice = port_.choose_interface({d.hostname, d.model}, free, connection.drop_cable_kind);
        break;
    }
    if (second >= 0 && !choice) return;  // cancelled: the cable still waits for its second end
    if (second < 0) {
        if (!port_.ok_or_cancel("Please select the appropriate place to make the Connection.\r\n"
                                "Click on Cancel to cancel this connection",
                                "Improper Selection"))
            abandon_pending_line();
        return;
    }

    connection.conn_pending = false;
    connection.conn_if_b = choice->interface;
    connection.conn_type_b = connection_type(*choice, connection.drop_cable_kind);
    Line& line = lines.back();
    line.x2 = x;
    line.y2 = y;
    // The pending line is the last one, so the count is its number, starting from 1: with four
    // lines drawn before it, lineno is 5.
    const int lineno = static_cast<int>(lines.size());
    const int first = column_of(connection.conn_host_b);
    const auto& c = connection;
    db::Transaction tx(db_);
    // With Serial0 of R1 chosen first and Serial1 of R2 second, this call writes R2's row and the
    // next one R1's. Both must come before store_label, which finds the ip row by the lineno
    // stored here.
    connect_end(db_, c.conn_host_a, c.conn_if_b, c.conn_host_b, c.conn_if_a, lineno, c.conn_type_b);
    connect_end(db_, c.conn_host_b, c.conn_if_a, c.conn_host_a, c.conn_if_b, lineno, c.conn_type_a);
    store_label(lineno, second, first, c.conn_if_b, std::nearbyint(x), std::nearbyint(y), c.conn_host_b, c.conn_if_a,
                false);
    // first is negative when column_of finds no device, and it is used as an index here before
    // store_label can make its own check.
    if (first >= 0) {
        const CanvasDevice& f = canvas_devices[static_cast<std::size_t>(first)];
        store_label(lineno, first, second, c.conn_if_a, std::nearbyint(f.x), std::nearbyint(f.y), c.conn_host_a,
                    c.conn_if_b, false);
    }
    tx.commit();
    connection.conn_category.clear();
    repaint();
}

void Design::pointer_moved(double x, double y) {
    if (!connection.conn_pending || lines.empty()) return;
    lines.back().x2 = x;
    lines.back().y2 = y;
}

void Design::abandon_pending_line() {
    if (!connection.conn_pending) return;
    connection.conn_pending = false;
    if (!lines.empty()) lines.pop_back();
}

void Design::remove_line(int lineno) {
    if (lineno < 1 || lineno > static_cast<int>(lines.size())) return;
    lines.erase(lines.begin() + (lineno - 1));
    for (const char* table : {"ip", "sub_int_det"})
        db_.exec(std::string("UPDATE ") + table + " SET lineno = lineno - 1 WHERE lineno > ?", {std::int64_t(lineno)});
}

void Design::store_label(int lineno, int end_col, int far_col, const std::string& end_if, double end_x, double end_y,
                         const std::string& far_host, const std::string& far_if, bool subinterface) {
    // A column or line number out of range ends the call without a write, so a caller may pass on
    // a negative column_of result.
    if (end_col < 0 || far_col < 0 || lineno < 1 || lineno > static_cast<int>(lines.size())) return;
    const CanvasDevice& far = canvas_devices[static_cast<std::size_t>(far_col)];
    const LabelPoint p = label_position(lines[static_cast<std::size_t>(lineno - 1)], far.x, far.y, end_x, end_y);
    const std::string& host = canvas_devices[static_cast<std::size_t>(end_col)].hostname;
    if (!subinterface) {
        db_.exec("UPDATE ip SET label_x = ?, label_y = ? WHERE hostname = ? AND lineno = ?",
                 {p.x, p.y, host, std::int64_t(lineno)});
        return;
    }
    // A subinterface's label is kept in sub_int_det, whose ref is the "index" of the parent's ip
    // row, so end_if must be the parent interface here. The far device and interface tell apart
    // the links that share that parent.
    auto index = db_.scalar("SELECT \"index\" FROM ip WHERE hostname = ? AND interfacetype = ? ORDER BY rowid LIMIT 1",
                            {host, end_if});
    if (!index) return;
    db_.exec("UPDATE sub_int_det SET label_x = ?, label_y = ? WHERE ref = ? AND todevice = ? AND tointerface = ?",
             {p.x, p.y, *index, far_host, far_if});
}

}  // namespace tw::designer
