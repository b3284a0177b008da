// The state of a router's or switch's port worked out from both ends of its
// cable: its own and the far end's shutdown, the cable itself, the serial
// encapsulation at each end, the clock rate of the DCE end, on frame relay
// the LMI type of each end and a DLCI that both ends use, and on ISDN the
// layer 2 of each end. The state is kept where the shows and the routing
// views read it, so neither works it out again per query.
//
// A console line works out again only the ports whose facts it changed and
// the ports cabled to them: the rows it wrote say which (a line that writes
// no link fact, a description or a hostname, does no link-state work).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/core/caseless.h"

namespace tw::sim {

struct Sim;

struct LinkState {
    std::string status = "down";    // "up", "down" or "administratively down"
    std::string protocol = "down";  // the line protocol
    bool carries = false;           // frames cross: protocol up and, on frame relay, a shared DLCI
};

// The link facts that a console line changed: the ports whose facts changed
// (by device and physical port), or the whole lab when its make-up changed
// (devices, their numbers, the DCE ends: a load or a reset).
struct LinkChanges {
    struct Port {
        std::string dev, port;
    };
    bool whole_lab = false;
    std::vector<Port> ports;
};

// Watches the rows written during a console line for the link facts among
// them. While it watches it only copies the rows of the tables that hold
// link facts; what they mean is worked out once the line is done, so a line
// that writes no link fact costs next to nothing.
class LinkChangeWatch {
public:
    explicit LinkChangeWatch(Sim& sim);
    ~LinkChangeWatch();
    LinkChangeWatch(const LinkChangeWatch&) = delete;
    LinkChangeWatch& operator=(const LinkChangeWatch&) = delete;

    // Watches the rows written from now on, until stop().
    void start();
    void stop();
    // What the rows written while it watched changed.
    LinkChanges changes();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Works out every port's state again and writes what changed: the line and
// prot columns of the interface details and the states a switch keeps of its
// ports, which the shows print, and the frame-relay and ISDN flags of the
// routing views. Called after a lab is loaded.
void refresh_link_states(Sim& sim);

// The same for the ports a console line's changes can affect: the ports
// whose facts changed and every port whose cable leads to one of them.
void refresh_link_states(Sim& sim, const LinkChanges& changes);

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
