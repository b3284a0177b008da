// Whether an interface row carries traffic, as every reader of the interface
// views tests it.
#pragma once

#include <string>

namespace tw::sim::core {

// An SQL expression (1 or 0) for the row of the interface view `table` that
// the query calls `alias`: the row's own state and, for a sub-interface
// ("ethernet0.10", "serial0/0.1"), its port's state in the same view. A shut
// port carries nothing, whatever the state of its sub-interfaces, and they
// come back with it; their own shutdown is kept apart in their own rows. A
// sub-interface whose port has no row follows its own state.
std::string interface_up_sql(const std::string& table, const std::string& alias);

}  // namespace tw::sim::core
