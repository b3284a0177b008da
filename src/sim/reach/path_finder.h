// The path search: whether a packet could travel from the device in
// sim.reach.path_cur_device to sim.interp.path_dest_ip, walking the topology
// snapshot hop by hop. The first arrival is offered to the path store and ends
// the call; one call stores at most one path.
#pragma once

namespace tw::sim {

struct Sim;
class Topology;

// Runs one search over the snapshot; see the file comment.
void find_paths(Sim& sim, const Topology& topo);

}  // namespace tw::sim
