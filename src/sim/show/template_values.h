// Values that the show template's placeholders take from what the device and
// the interface being shown are, rather than from one stored column: the
// interface's state as the device words it, its address with the prefix
// length, the figures and hardware of its kind, and the software and
// processor of the device's model. Both template shows look these names up
// before any table, so the template can print them in the device's own words.
#pragma once

#include <optional>
#include <string>

#include "sim/show/lab_reads.h"
#include "sim/show/show_run.h"

namespace tw::sim::show {

// The value of a placeholder whose name, up to the punctuation that may
// close it, is one of the computed names; that punctuation follows the value,
// so "$status," gives "up,". nullopt for every other name.
std::optional<std::string> computed_value(ShowRun& run, const std::string& name);

// An interface's state as the device words it: "administratively down" when
// it is shut down, otherwise its stored line state.
std::string interface_status(const DetailRow& row);

// The uptime as show version words it: "5 minutes", "1 hour, 0 minutes",
// "3 days, 2 hours, 5 minutes".
std::string uptime_words(long minutes);

}  // namespace tw::sim::show
