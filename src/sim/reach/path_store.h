// Offering a found path to the store of paths: a branch search puts the
// prefix of the stored path it resumed from in front; a path already stored,
// or one that would pass an address twice, is dropped.
#pragma once

#include <string>
#include <vector>

namespace tw::sim {

struct ReachState;

// Returns true when the path was appended to the store.
bool record_path(ReachState& rs, const std::string& dest, const std::vector<std::string>& cur_path);

}  // namespace tw::sim
