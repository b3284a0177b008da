// Lookups that many show builders share: a device's configuration variables,
// its device number and its interface-detail rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/db/db.h"

namespace tw::sim {
struct Sim;
}

namespace tw::sim::show {

// A variable of a device: whether its row exists and, when the device also
// has a column, the value there (null reads as empty).
struct VariableLookup {
    bool row_found = false;
    std::optional<std::string> value;
};

// The device's cell of a configuration variable. The device's column is the
// first whose name equals the device name; exact_column compares letter case
// as well.
VariableLookup lookup_variable(Sim& sim, const std::string& device, const std::string& variable,
                               bool exact_column = false);
// The same, empty when the row or the column is missing.
std::string device_variable(Sim& sim, const std::string& device, const std::string& variable,
                            bool exact_column = false);
// The current device's value of a variable, empty when missing.
std::string own_variable(Sim& sim, const std::string& variable);

// dev_no of the device's row in the current routing device table.
std::optional<long> routing_device_number(Sim& sim, const std::string& device);

// One interface-detail row (int_device joined with int_det), every column
// by name.
struct DetailRow {
    std::vector<std::string> names;
    std::vector<db::Value> values;
    // The column of that name, letter case ignored; nullopt when absent.
    std::optional<db::Value> column(const std::string& name) const;
    std::string text(const std::string& name) const;
};

// The interface-detail rows of the current device, in the order they were
// made.
std::vector<DetailRow> interface_details(Sim& sim);
// The row of one interface of the current device (name compared without
// regard to case).
std::optional<DetailRow> interface_detail(Sim& sim, const std::string& int_name);

// A sub-interface of a port: its name under the port's name as given
// (letter case as the lab holds the port) and its address and mask as the
// routing view holds them ("UA" when unset).
struct SubinterfaceRow {
    std::string name, address, mask;
    bool shut = false;  // shut on its own, whatever its port's state
};
// The sub-interfaces of one port of the device, by number.
std::vector<SubinterfaceRow> subinterfaces_of(Sim& sim, long device_number, const std::string& port);

// The IPv6 address and prefix of an interface (first row whose address is
// set), "Not Set" for both when there is none.
struct Ipv6Address {
    std::string address = "Not Set";
    std::string mask = "Not Set";
};
Ipv6Address interface_ipv6(Sim& sim, const std::string& int_name, long device_number);

}  // namespace tw::sim::show
