// The devices' cells of the configuration-variables table: one row per
// variable, one column per device. A device's column is the first whose name
// equals the device name without regard to case.
#pragma once

#include <optional>
#include <string>

namespace tw::sim {

struct Sim;

namespace core {

// The device's column of the configuration-variables table, the one named
// after it whatever the letter case; none when the device has no column.
std::optional<std::string> column_of(Sim& sim, const std::string& device);

// The name of the current device's column, nullopt when it has none.
std::optional<std::string> device_column(Sim& sim);

// The current device's value of a variable; nullopt when the row, the column
// or the value is missing.
std::optional<std::string> read_device_variable(Sim& sim, const std::string& variable);
// The same for any device of the lab.
std::optional<std::string> read_variable_of(Sim& sim, const std::string& device, const std::string& variable);

// Sets the current device's value of a variable. Returns false when the
// device has no column (a missing row changes nothing but returns true).
bool write_device_variable(Sim& sim, const std::string& variable, const std::string& value);

}  // namespace core
}  // namespace tw::sim
