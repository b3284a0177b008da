// Lookups of the NAT tables that the NAT commands and the path checks share.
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

// The NAT state that the path search asks at every hop, read once per
// command: nothing changes the NAT tables while one command runs.
class NatSnapshot {
public:
    explicit NatSnapshot(Sim& sim);
    // As nat_status_of.
    std::optional<bool> status_of(const std::string& device) const;
    // Whether any of the device's mappings has an outside address set
    // (an unset one holds "UA" and counts).
    bool has_outside_mapping(const std::string& device) const;

private:
    core::CaselessMap<bool> status_;
    core::CaselessSet outside_;
};

}  // namespace tw::sim
