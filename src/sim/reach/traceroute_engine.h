// The traceroute engine: collects the paths to a target (a first search, then
// branch searches from every hop of every path found) and writes the trace of
// the cheapest one.
#pragma once

#include <cstdint>
#include <string>

namespace tw::sim {

struct Sim;
class Topology;

struct TraceOptions {
    // A branch search whose shared prefix already costs at least as much as
    // the cheapest path stored cannot lead to a cheaper one: skip it.
    bool prune = true;
    // A branch search identical to one already run finds the same path again,
    // which the store drops: skip it.
    bool memoise = true;
};

// Returns true when a trace was written into cmd_output.
bool traceroute_engine(Sim& sim, const Topology& topo, const std::string& target, const std::string& shown,
                       const TraceOptions& options = {});

// The first index of the cheapest stored path (the earliest on equal cost);
// sets path_best_end, 0 when no path is stored.
std::int64_t cheapest_path(Sim& sim, const Topology& topo);

// The cost of path_hops[a..e]: the metrics of every second entry from a.
std::int64_t path_cost(Sim& sim, const Topology& topo, std::int64_t a, std::int64_t e);

}  // namespace tw::sim
