// The state of a router interface worked out from both ends of its cable:
// its own and the far end's shutdown, the cable itself, the serial
// encapsulation at each end, the clock rate of the DCE end and, on frame
// relay, a DLCI that both ends use. The state is kept where the shows and
// the path search read it, so neither works it out again per query.
#pragma once

#include <string>

#include "sim/core/caseless.h"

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

// What the interface views read of the kept states, once per view: a row
// carries frames unless its port's line protocol is down, and a row on a
// frame-relay port only with the flag that says both ends share a DLCI.
// Rows of switches and hosts, which keep no interface details, carry.
class LinkCarriers {
public:
    explicit LinkCarriers(Sim& sim);
    bool carries(const std::string& dev, const std::string& int_name, bool l2_frame) const;

private:
    struct Port {
        bool protocol_up = true, frame_relay = false;
    };
    core::CaselessMap<core::CaselessMap<Port>> ports_;  // only ports that may not carry
};

}  // namespace tw::sim
