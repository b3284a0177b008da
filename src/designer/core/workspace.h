// The designer's own copies of the tables it writes. The simulator keeps its
// current lab in the same database, in tables of the same names
// (devicenames, the host tables, switch_macaddr, the working topology
// tables); a designer that emptied or rebuilt them would wipe the lab a
// running simulator holds. So the designer's connection gets private
// temporary tables of those names, made from the shipped schema: every
// statement of the designer then reaches its own rows, and the simulator's
// are never touched. A design reaches the simulator only through the
// exported lab file.
#pragma once

#include <string>
#include <vector>

#include "shared/db/db.h"

namespace tw::designer {

// The tables the designer writes: the design tables, the host and access
// point tables, switch_macaddr, the export's working tables and configdata.
const std::vector<std::string>& workspace_tables();

// Creates the private copies on this connection (once; later calls do
// nothing). The catalogue and config_template stay shared: they are only
// read.
void open_workspace(db::Db& db);

// Replaces configdata by a private copy with its two fixed columns.
void recreate_configdata(db::Db& db);

}  // namespace tw::designer
