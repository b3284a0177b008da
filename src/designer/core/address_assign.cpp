#include "address_assign.h"

#include <algorithm>

#include "designer/core/catalogue.h"
#include "sim/core/network_address.h"

namespace tw::designer {

namespace {

// The check of one dotted field: "" when it passes, else its message. It
// must have four parts, split at every ".", each a number from 0 to 255
// (digits only: an empty part or letters are no number at all).
std::string check_dotted(const std::string& text, const char* format_message, const char* range_message) {
    if (std::count(text.begin(), text.end(), '.') != 3) return format_message;
    if (!sim::parse_dotted(text)) return range_message;
    return {};
}

std::string shown(const std::string& value) { return value.empty() || value == "UA" ? "Unassigned" : value; }

}  // namespace

std::string management_interface(const std::string& model) {
    if (model == "1912") return "Ethernet0";
    if (model == "2970G-24T") return "GigabitEthernet1";
    if (is_switch_model(model)) return "FastEthernet1";
    return {};
}

std::vector<InterfaceAddress> interface_addresses(db::Db& db, const std::string& hostname) {
    std::vector<InterfaceAddress> rows;
    auto s = db.query(
        "SELECT interfacetype, ipadd, maskadd FROM ip WHERE hostname = ? AND coalesce(int_category, '') <> 'Console' "
        "ORDER BY rowid",
        {hostname});
    while (s.next()) rows.push_back({s.text(0), shown(s.text(1)), shown(s.text(2))});
    return rows;
}

AssignOutcome assign_address(db::Db& db, const std::string& hostname, const std::string& model,
                             const std::string& chosen, const std::string& address, const std::string& mask) {
    if (address.empty() || mask.empty()) return {false, "Please fill in the IP and MASK address fields"};
    const bool is_switch = is_switch_model(model);
    if (!is_switch && chosen == "x")
        return {false, "Please select the Interface Name\r\nfor which IP Address to be assigned", true};
    const std::string target = is_switch ? management_interface(model) : chosen;
    if (!is_switch &&
        db.scalar("SELECT 1 FROM sub_int_det s JOIN ip i ON s.ref = i.\"index\" "
                  "WHERE i.hostname = ? AND i.interfacetype = ?",
                  {hostname, target}))
        return {false, "Please remove the subinterfaces to assign I.P address"};
    if (auto m = check_dotted(address, "wrong IP address format", "Invalid IP address"); !m.empty()) return {false, m};
    if (auto m = check_dotted(mask, "wrong subnet mask address format", "Invalid Subnet mask address"); !m.empty())
        return {false, m};
    // Addresses compare as text, so 10.0.0.01 and 10.0.0.1 are two.
    if (db.scalar("SELECT 1 FROM ip WHERE ipadd = ? COLLATE BINARY AND NOT (hostname = ? AND interfacetype = ?)",
                  {address, hostname, target}))
        return {false, "this IP address is already assigned", true, true};
    db::Transaction tx(db);
    db.exec("UPDATE ip SET ipadd = ?, maskadd = ? WHERE hostname = ? AND interfacetype = ?",
            {address, mask, hostname, target});
    tx.commit();
    // A switch's dialog lists no interface that would show the new
    // address: the message says where it went.
    if (is_switch)
        return {true, "The IP address " + address + " with mask " + mask + " was assigned to " + hostname + " " + target,
                true};
    return {true, {}, true};
}

}  // namespace tw::designer
