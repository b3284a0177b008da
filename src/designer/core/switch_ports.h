// The ports of a placed switch: each model has a fixed set of port rows and
// one management interface, which takes an address but never a cable, and
// the switch gets a base MAC address for the spanning tree's root election.
#pragma once

#include <string>

#include "shared/db/db.h"

namespace tw::designer {

// Inserts the switch's ip rows and its switch_macaddr row. A model that is
// no switch gets no ip rows, only the MAC address row.
void add_switch_ports(db::Db& db, const std::string& hostname, const std::string& model);

// The next free index of ip (one above the highest; 1 when it is empty).
std::int64_t next_ip_index(db::Db& db);

// Inserts one interface row; the other columns keep their defaults.
void insert_interface(db::Db& db, const std::string& hostname, const std::string& name, const std::string& category);

}  // namespace tw::designer
