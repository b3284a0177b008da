// Taking links and devices out of the design: Remove Device, the Remove
// button of Remove Connection and that of the sub-interface view. Whoever
// removes the last link drawn by a line removes the line, and the line
// numbers above it move down, so they stay 1 to the number of lines.
#include <cstdlib>
#include <optional>

#include "designer/core/design.h"
#include "designer/core/design_tables.h"

namespace tw::designer {

namespace {

// An end of a removed cable: unconnected, its far-end fields "UA".
void reset_end(db::Db& db, const std::string& host, const std::string& interface) {
    // The row itself and its addresses stay. The zero lineno takes it out of lowest_cable's
    // search, and the zero label_x stops paint_picture from drawing its label. Names that match no
    // row change nothing.
    db.exec("UPDATE ip SET connected = 0, todevice = 'UA', tointerface = 'UA', lineno = 0, label_x = 0, label_y = 0 "
            "WHERE hostname = ? AND interfacetype = ?",
            {host, interface});
}

// The "index" value is what sub_int_det.ref points to, so callers need it to reach an interface's
// sub-interface rows. The result is empty when the host has no such interface.
std::optional<db::Value> ip_index(db::Db& db, const std::string& host, const std::string& interface) {
    return db.scalar("SELECT \"index\" FROM ip WHERE hostname = ? AND interfacetype = ? ORDER BY rowid LIMIT 1",
                     {host, interface});
}

// A physical interface whose last sub-interface link went is unconnected.
void disconnect_if_unlinked(db::Db& db, const db::Value& index) {
    // Call this after the link's rows are deleted: a sub_int_det row that still refers to the
    // interface makes NOT EXISTS false and leaves connected as it was.
    db.exec("UPDATE ip SET connected = 0 WHERE \"index\" = ? AND NOT EXISTS (SELECT 1 FROM sub_int_det WHERE ref = ?)",
            {index, index});
}

struct CableRow {
    int lineno = 0;
    std::string far_host;
    std::string far_if;
};

// An interface joined only through sub-interfaces is connected but has no line of its own, so the
// test lineno > 0 leaves it to lowest_subinterface_link.
std::optional<CableRow> lowest_cable(db::Db& db, const std::string& hostname) {
    auto s = db.query(
        "SELECT lineno, todevice, tointerface FROM ip WHERE hostname = ? AND connected <> 0 AND lineno > 0 "
        "ORDER BY lineno LIMIT 1",
        {hostname});
    if (!s.next()) return std::nullopt;
    return CableRow{static_cast<int>(s.integer(0)), s.text(1), s.text(2)};
}

// One end's row of a sub-interface link. sun_int_num is the number at this end and to_sub_int_num
// the one at the far end; they and ref stay db::Value so that they are bound in later statements
// just as they were read.
struct SubRow {
    int lineno = 0;
    db::Value sun_int_num;
    std::string far_host;
    std::string far_if;
    db::Value to_sub_int_num;
    db::Value ref;
};

std::optional<SubRow> lowest_subinterface_link(db::Db& db, const std::string& hostname) {
    auto s = db.query(
        "SELECT s.lineno, s.sun_int_num, s.todevice, s.tointerface, s.to_sub_int_num, s.ref "
        "FROM ip i JOIN sub_int_det s ON s.ref = i.\"index\" WHERE i.hostname = ? ORDER BY s.lineno, s.rowid LIMIT 1",
        {hostname});
    if (!s.next()) return std::nullopt;
    return SubRow{static_cast<int>(s.integer(0)), s.value(1), s.text(2), s.text(3), s.value(4), s.value(5)};
}

}  // namespace

void Design::remove_device() {
    const std::string hostname = selection.sel_hostname;
    const int column = column_of(hostname);
    if (column >= 0 && port_.confirm("Are you sure you want to remove the Device", "Confirm Remove Device")) {
        {
            db::Transaction tx(db_);
            // Links go first because both searches find them through the device's ip rows, which
            // the next statement deletes. Afterwards the far ends could no longer be found from
            // this device.
            remove_device_links(hostname);
            db_.exec("DELETE FROM ip WHERE hostname = ?", {hostname});
            db_.exec("DELETE FROM devicenames WHERE hostname = ?", {hostname});
            // The device's settings go with it, so a later device of the same
            // name starts afresh.
            for (const char* table : kHostTables)
                db_.exec(std::string("DELETE FROM ") + table + " WHERE hostname = ?", {hostname});
            // This table names its device in dev_name, not hostname, so it can't be one more entry
            // in the loop above.
            db_.exec("DELETE FROM switch_macaddr WHERE dev_name = ?", {hostname});
            tx.commit();
        }
        // The column was found before the transaction and still holds, as nothing above adds or
        // removes a canvas device.
        canvas_devices.erase(canvas_devices.begin() + column);
        repaint();
        port_.message("The device and all its connections have been removed successfully", "Device Removal Success",
                      Icon::None);
        // place_device raises a counter before using it, so a counter put back to 0 proposes the
        // number 1 for the next device. While a device remains, the counters run on.
        if (count_of(db_, "SELECT count(*) FROM devicenames") == 0) {
            counters.router = counters.sw = counters.pc = 0;
            network_designed = false;
        }
    }
    repaint();
}

void Design::remove_device_links(const std::string& hostname) {
    // Cables, lowest line first; each pass reads afresh, as the numbers move.
    while (const auto cable = lowest_cable(db_, hostname)) {
        reset_end(db_, cable->far_host, cable->far_if);
        // Deleting this device's row also ends the loop in time: each pass takes away the row that
        // lowest_cable has just found.
        db_.exec("DELETE FROM ip WHERE hostname = ? AND lineno = ?", {hostname, std::int64_t(cable->lineno)});
        remove_line(cable->lineno);
    }
    // Sub-interface links: a line goes with the last link it draws.
    while (const auto link = lowest_subinterface_link(db_, hostname)) {
        // Counted before the deletions below. A link has a row at each end, so one link on the
        // line gives 2 and the line goes, while two links give 4 and it stays.
        const long long on_line = count_of(
            db_, "SELECT count(*) FROM sub_int_det s JOIN ip i ON s.ref = i.\"index\" WHERE s.lineno = ?",
            {std::int64_t(link->lineno)});
        // The far row is found by the far interface's index and its own sub-interface number,
        // which this end stores as to_sub_int_num. If the far interface is not there, just this
        // device's row is deleted.
        if (const auto far_index = ip_index(db_, link->far_host, link->far_if)) {
            db_.exec("DELETE FROM sub_int_det WHERE ref = ? AND sun_int_num = ?", {*far_index, link->to_sub_int_num});
            disconnect_if_unlinked(db_, *far_index);
        }
        // Nothing marks this device's own interface as unconnected, because remove_device deletes
        // its ip rows next.
        db_.exec("DELETE FROM sub_int_det WHERE ref = ? AND sun_int_num = ?", {link->ref, link->sun_int_num});
        if (link->lineno > 0 && on_line <= 2) remove_line(link->lineno);
    }
}

std::vector<std::string> Design::connected_interfaces(const std::string& hostname) {
    std::vector<std::string> out;
    auto s = db_.query("SELECT interfacetype FROM ip WHERE hostname = ? AND connected <> 0 ORDER BY rowid", {hostname});
    while (s.next()) out.push_back(s.text(0));
    return out;
}

bool Design::interface_connected(const std::string& hostname, const std::string& interface) {
    // An interface without a row counts as unconnected. One joined only through sub-interfaces
    // counts as connected, as its flag is set too.
    auto v = db_.scalar("SELECT connected FROM ip WHERE hostname = ? AND interfacetype = ?", {hostname, interface});
    return v && db::truthy(*v);
}

bool Design::remove_connection(const std::string& hostname, const std::string& interface) {
    if (!port_.confirm("Are you sure you want to remove the connection", "Confirm Remove Connection")) return false;
    if (interface.empty()) {
        port_.message("please select the interface to be removed", kProgramTitle, Icon::None);
        return false;
    }
    std::optional<CableRow> cable;
    {
        auto s = db_.query("SELECT lineno, todevice, tointerface FROM ip WHERE hostname = ? AND interfacetype = ?",
                           {hostname, interface});
        // The far end's names are copied out here because reset_end overwrites them with "UA" in
        // the row.
        if (s.next()) cable = CableRow{static_cast<int>(s.integer(0)), s.text(1), s.text(2)};
    }
    if (!cable) return false;
    // An interface joined only through sub-interfaces has no cable of its
    // own (and no line): its links are removed one by one in their view.
    if (cable->lineno <= 0) {
        port_.message("This interface has only sub-interface links; click it in the list to remove them", kProgramTitle,
                      Icon::None);
        return false;
    }
    {
        db::Transaction tx(db_);
        // Both ends are reset before remove_line renumbers, so neither row keeps a number that the
        // next line takes over. One transaction holds all three steps.
        reset_end(db_, hostname, interface);
        reset_end(db_, cable->far_host, cable->far_if);
        remove_line(cable->lineno);
        tx.commit();
    }
    repaint();
    port_.message("The Connection has been removed successfully", "Connection Removal Success", Icon::None);
    return true;
}

std::vector<SubinterfaceLink> Design::subinterface_links(const std::string& hostname, const std::string& interface) {
    std::vector<SubinterfaceLink> out;
    auto s = db_.query(
        "SELECT s.sun_int_num, s.todevice, s.tointerface, s.to_sub_int_num FROM ip i JOIN sub_int_det s "
        "ON s.ref = i.\"index\" WHERE i.hostname = ? AND i.interfacetype = ? ORDER BY s.sun_int_num",
        {hostname, interface});
    while (s.next())
        out.push_back({static_cast<int>(s.integer(0)), s.text(1), s.text(2), static_cast<int>(s.integer(3))});
    return out;
}

bool Design::remove_subinterface_link(const std::string& hostname, const std::string& interface,
                                      const std::string& chosen) {
    if (chosen.empty()) {
        port_.message("Please Select SubInterface to remove", kProgramTitle, Icon::None);
        return false;
    }
    const auto dot = chosen.find('.');
    // The digits after the first dot are the sub-interface number: "Serial0.12" gives 12. Text
    // with no dot, or with no digits after it, gives 0, and the function returns false below if no
    // row has that number.
    const std::int64_t number = dot == std::string::npos ? 0 : std::atoll(chosen.c_str() + dot + 1);
    const auto own_index = ip_index(db_, hostname, interface);
    if (!own_index) return false;
    std::optional<SubRow> link;
    {
        auto s = db_.query(
            "SELECT lineno, todevice, tointerface, to_sub_int_num FROM sub_int_det WHERE sun_int_num = ? AND ref = ?",
            {number, *own_index});
        if (s.next()) link = SubRow{static_cast<int>(s.integer(0)), number, s.text(1), s.text(2), s.value(3), *own_index};
    }
    if (!link) return false;
    // This counts the links from this interface to the same far interface, the chosen one
    // included, so it must run before the deletions. A count of 2 leaves one link on the line; a
    // count of 1 means the line goes too.
    const long long sharing =
        count_of(db_, "SELECT count(*) FROM sub_int_det WHERE ref = ? AND todevice = ? AND tointerface = ?",
                 {*own_index, link->far_host, link->far_if});
    {
        db::Transaction tx(db_);
        db_.exec("DELETE FROM sub_int_det WHERE sun_int_num = ? AND ref = ?", {number, *own_index});
        const auto far_index = ip_index(db_, link->far_host, link->far_if);
        if (far_index)
            db_.exec("DELETE FROM sub_int_det WHERE sun_int_num = ? AND ref = ?", {link->to_sub_int_num, *far_index});
        // The line stays while other links between the two interfaces use it.
        if (sharing < 2) remove_line(link->lineno);
        // Each end is tested by itself: one may still have sub-interface links to other devices
        // when the other has none left.
        disconnect_if_unlinked(db_, *own_index);
        if (far_index) disconnect_if_unlinked(db_, *far_index);
        tx.commit();
    }
    repaint();
    port_.message("The Connection has been removed successfully", "Connection Removal Success", Icon::None);
    return true;
}

}  // namespace tw::designer
