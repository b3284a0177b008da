/*
 * Turns the rows of the ip table into the texts of the property views. device_kind sorts a model
 * into its kind, router_properties lists a host's interfaces in rowid order, and switch_properties
 * splits the same kind of rows into one management address and a list of ports. Each call queries
 * again, so the result is a snapshot.
 */
#include "properties.h"

#include "designer/core/catalogue.h"

namespace tw::designer {

namespace {

// The interfaces that hold a switch's management address.
constexpr const char* kManagementRows = "('FastEthernet1', 'Ethernet0', 'GigabitEthernet1')";

std::string shown_address(const std::string& stored) {
    return stored.empty() || stored == "UA" ? "unassigned" : stored;
}

}  // namespace

DeviceKind device_kind(std::string_view model) {
    // Switch models are recognised by the catalogue; the other names must match exactly, capitals
    // included, or the model counts as a router.
    if (is_switch_model(model)) return DeviceKind::Switch;
    if (model == "AccessPoint") return DeviceKind::AccessPoint;
    if (model == "Server") return DeviceKind::Server;
    if (model == "PC" || model == "Wireless PC") return DeviceKind::PC;
    return DeviceKind::Router;
}

std::vector<RouterInterfaceRow> router_properties(db::Db& db, const std::string& hostname) {
    std::vector<RouterInterfaceRow> rows;
    auto s = db.query("SELECT interfacetype, ipadd, maskadd, connected, todevice, tointerface FROM ip "
                      "WHERE hostname = ? ORDER BY rowid",
                      {hostname});
    while (s.next()) {
        std::string connection = "not connected";
        // A connected interface with an empty todevice has no single far end to name, since its
        // links are held per sub-interface, so the hint stands in for "host,interface".
        if (db::truthy(s.value(3)))
            connection = s.text(4).empty() ? "Please Click on the interface to view Subinterface details,"
                                           : s.text(4) + "," + s.text(5);
        rows.push_back({s.text(0), shown_address(s.text(1)), shown_address(s.text(2)), connection});
    }
    return rows;
}

SwitchProperties switch_properties(db::Db& db, const std::string& hostname) {
    SwitchProperties view{"unassigned", "unassigned", {}};
    {
        // Only an empty value is replaced here: a stored "UA" shows as it is.
        auto m = db.query(std::string("SELECT ipadd, maskadd FROM ip WHERE hostname = ? AND interfacetype IN ") +
                              kManagementRows + " ORDER BY rowid LIMIT 1",
                          {hostname});
        // With no management row the view keeps the "unassigned" it was built with. With several,
        // the lowest rowid supplies both address and mask.
        if (m.next()) {
            view.address = m.text(0).empty() ? "unassigned" : m.text(0);
            view.mask = m.text(1).empty() ? "unassigned" : m.text(1);
        }
    }
    // The same name list, negated, keeps the management interfaces out of the port list.
    auto s = db.query(std::string("SELECT interfacetype, connected, todevice, tointerface FROM ip WHERE hostname = ? "
                                  "AND interfacetype NOT IN ") +
                          kManagementRows + " ORDER BY rowid",
                      {hostname});
    while (s.next()) {
        if (db::truthy(s.value(1)))
            view.ports.push_back({s.text(0), "Connected", s.text(2) + "," + s.text(3)});
        else
            view.ports.push_back({s.text(0), "Not Connected", ""});
    }
    return view;
}

std::string router_view_title(const std::string& hostname, const std::string& model) {
    return hostname + "(" + model + ")" + " Interface Configuration Details ";
}

std::string switch_view_title(const std::string& hostname, const std::string& model) {
    return hostname + "(" + model + ")" + " Properties ";
}

}  // namespace tw::designer
