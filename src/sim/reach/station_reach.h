// One forwarding model for every end of a path. A packet leaves its
// source's own address on a usable interface; it is delivered on the link
// when the destination lies in the source's subnet and layer-2 domain, else
// it goes to the source's gateway (a router forwards by its routes) and
// router by router to the destination's network, where the last router
// delivers it on the link. The reply makes the same walk back, from the
// destination by its own gateway or routes. Hosts, wireless PCs, switches
// (their management address) and access points are stations; routers
// forward.
#pragma once

#include <optional>
#include <string>

namespace tw::sim {

struct Sim;
class Topology;

// An address in use on the lab and what sends from it: a router interface,
// or a station's address with its mask and default gateway. A router sends
// its own packets, which its outbound lists do not filter, unless it
// `forwards` one that came in (a translated packet it hands on).
struct Endpoint {
    std::string dev, ip, mask, gateway;
    bool router = false;
    bool forwards = false;
};

// The endpoint that holds the address, when its interface is usable: a
// router's interface that is up; a host's interface that is cabled (a
// wireless PC's while associated), whatever state its row stores, since
// the reset and older lab files leave host rows down; a switch's
// management address; an access point's own address.
std::optional<Endpoint> endpoint_holding(Sim& sim, const Topology& topo, const std::string& address);

// A station's own endpoint: its first usable address.
std::optional<Endpoint> station_endpoint(Sim& sim, const Topology& topo, const std::string& device);

// Whether a packet from the endpoint gets to the address: delivered on the
// link, or through the gateway and the routers on the way, past the lists
// of every interface it crosses, the inbound list of a router's interface
// that the address is on included; `for_reply` judges the lists as a reply.
// The address is taken by value: callers pass the search's source address,
// which the lists' judgement sets aside while it runs.
bool delivers(Sim& sim, const Topology& topo, const Endpoint& from, std::string to, bool for_reply = false);

// Whether a station's reply to the address comes from the address that was
// pinged: not when its gateway translates it on the way out, unless the
// address pinged was the published one the translation gives.
bool station_replies(Sim& sim, const Topology& topo, const Endpoint& station, const std::string& to, bool published);

// Whether the station at the console reaches the address and the reply
// comes back: a published NAT address leads on to its inside host.
bool station_round_trip(Sim& sim, const Topology& topo, const Endpoint& from, const std::string& to);

}  // namespace tw::sim
