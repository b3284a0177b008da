// Lookups of the NAT tables that the NAT commands and the reach checks share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sim/core/caseless.h"

namespace tw::sim {

struct Sim;

// The device's dev_no in the current nat_dev table; nullopt without a row.
std::optional<std::int64_t> nat_device_number(Sim& sim, const std::string& device);
// Its nat_status as a flag; nullopt without a row.
std::optional<bool> nat_status_of(Sim& sim, const std::string& device);

}  // namespace tw::sim
