// The traceroute engine: the path the routing tables take to a target, as the
// path store holds it, written hop by hop.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;
class Topology;

// Returns true when a trace was written into cmd_output.
bool traceroute_engine(Sim& sim, const Topology& topo, const std::string& target, const std::string& shown);

}  // namespace tw::sim
