// The hostnames of designed devices. They become column names of the lab's
// configuration tables when a design is exported, so they are plain ASCII
// letters and digits, unique without regard to letter case (as the database
// compares them), and never the name of the tables' own "default" column.
#pragma once

#include <string>
#include <string_view>

#include "shared/db/db.h"

namespace tw::designer {

// Not empty, only "0"-"9", "A"-"Z", "a"-"z", not "default" in any case, and
// a name the simulator takes for a device (shared/db/device_names.h).
bool is_valid_hostname(std::string_view text);

// The message that refuses a typed hostname; empty for a valid one.
std::string hostname_refusal(std::string_view text);

// Whether a device of the design has this hostname, in any letter case.
bool hostname_in_use(db::Db& db, const std::string& hostname);

}  // namespace tw::designer
