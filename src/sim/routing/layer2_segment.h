// Whether a frame gets from one interface to another without a router: a
// cable straight between them, or one segment of cables, switches and access
// points on which the VLAN checks of the LAN leg between them pass. The route
// walk asks it of every hop it makes, and the routing protocols of every pair
// of routers on one LAN.
#pragma once

#include <string>

#include "sim/core/caseless.h"
#include "sim/routing/interface_view.h"

namespace tw::sim {

struct Sim;

// Where an address sits on the wire: the device that holds it, and the
// device its interface is cabled to (itself for a switch's management address
// or an access point's own address).
struct Attachment {
    std::string dev, cabled_to;
};

// The devices that pass frames on, switches and access points, read once;
// every other device ends a frame's way.
class FrameCarriers {
public:
    explicit FrameCarriers(Sim& sim);
    bool passes(const std::string& dev) const;

private:
    core::CaselessMap<bool> passes_;  // by device name; the device table's first row of a name counts
};

// Whether a frame from the interface holding address `a` (attached at
// `from`) gets to the one holding `b` (at `to`), following the cables of the
// routing view through the carriers.
bool frames_cross(Sim& sim, const View& route, const FrameCarriers& carriers, const Attachment& from,
                  const Attachment& to, const std::string& a, const std::string& b);

}  // namespace tw::sim
