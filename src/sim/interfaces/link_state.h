// The state of a router interface worked out from both ends of its cable:
// its own and the far end's shutdown, the cable itself, the serial
// encapsulation at each end, the clock rate of the DCE end and, on frame
// relay, a DLCI that both ends use. The state is kept where the shows and
// the path search read it, so neither works it out again per query.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

struct LinkState {
    std::string status = "down";    // "up", "down" or "administratively down"
    std::string protocol = "down";  // the line protocol
    bool carries = false;           // frames cross: protocol up and, on frame relay, a shared DLCI
};

// Works out every interface's state again and writes what changed: the line
// and prot columns of the interface details, which the shows print and the
// path search reads, and the frame-relay flag of the routing views. Called
// after every console line that changed the lab and after a lab is loaded.
void refresh_link_states(Sim& sim);

}  // namespace tw::sim
