// Lookups of the NAT tables that the NAT commands, the reach checks and the
// translation table share, and the upkeep of the traffic translated.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/core/caseless.h"

namespace tw::sim {

struct Sim;

// The device's dev_no in the current nat_dev table; nullopt without a row.
std::optional<std::int64_t> nat_device_number(Sim& sim, const std::string& device);
// Its nat_status as a flag; nullopt without a row.
std::optional<bool> nat_status_of(Sim& sim, const std::string& device);

// A row of nat_inout: a static mapping, or the overload mapping of a list.
struct NatMapping {
    std::string local, global, protocol;  // the inside pair and its protocol letter
    std::string outside_local, outside_global;
    std::int64_t list = -1;  // -1 for a static mapping
    bool inside = false;     // the outside pair is unset
};

// The device's mappings in the order they were added.
std::vector<NatMapping> nat_mappings_of(Sim& sim, const std::string& nat_device);

// The mapping that translates the host: its static mapping, else the first
// inside overload mapping whose list permits it.
const NatMapping* nat_mapping_for(Sim& sim, std::optional<std::int64_t> device, const std::vector<NatMapping>& mappings,
                                  const std::string& host);

// The inside hosts whose traffic the router (its dev_no) has translated, in
// the order their first conversation began.
std::vector<std::string> hosts_with_nat_traffic(Sim& sim, std::int64_t router);

// After a change of the rules: the router forgets the conversations of the
// hosts it no longer translates, so that a rule typed again starts from an
// empty table.
void forget_untranslated_traffic(Sim& sim, const std::string& nat_device);

}  // namespace tw::sim
