// The rule for device names, one for both programs: a device's name is a
// column of the lab's configuration tables and is written between brackets
// in lab files, so the simulator refuses a lab whose names break it and the
// designer refuses such a name when it is typed.
#pragma once

#include <cstddef>
#include <string_view>

namespace tw::db {

inline constexpr std::size_t kDeviceNameMaxLength = 64;

// Not empty, at most kDeviceNameMaxLength characters, no control
// characters, none of the characters that the file format uses around
// names, no blank at either end, and not the key column's own name.
bool valid_device_name(std::string_view name);

}  // namespace tw::db
