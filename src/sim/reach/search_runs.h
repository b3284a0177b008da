// The steps ping, traceroute and telnet share: a fresh walk from the start
// device, the own-interface shortcut, and trying a target address through the
// router interfaces that serve it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tw::sim {

struct Sim;
class Topology;

// Whether an interface of path_src_device in use (up; a port cabled)
// holds the address.
bool is_own_up_address(const Topology& topo, Sim& sim, const std::string& address);

// Whether a translating router publishes the address for an inside address
// that a device in use holds.
bool published_answers(Sim& sim, const Topology& topo, const std::string& global);

// Whether the address is one that the router path_cur_device itself
// publishes, and its routes take a packet toward it: its translation then
// hands the packet to the inside host, whose reply comes back to it.
bool own_published_answers(Sim& sim, const Topology& topo, const std::string& global);

// Empties the store and walks the routes to path_dest_ip and back, and where
// nothing is found for an address that a translating
// router publishes, a search to where the packet enters that router (the
// router hands it on to the inside host). Ping, traceroute and telnet reach a
// published server this way. The address the stored paths lead to: the
// destination, or that entry; nullopt when nothing was found.
std::optional<std::string> run_search_to_published(Sim& sim, const Topology& topo);

// Whether a ping from the router path_src_device reaches the address (ping
// engine).
bool ping_engine(Sim& sim, const Topology& topo, const std::string& destination);

// The lists on the way from a host's gateway to the host, while
// path_host_dest names it: the gateway's outbound lists; for a switch or
// host console whose own router holds the target (a gateway or one of the
// router's own addresses), also the inbound lists of the interface its
// packets enter that router by. A router's own packets leave past its own
// lists; the host's reply to them enters by the gateway and passes its
// inbound lists.
bool host_leg_permits(Sim& sim, const std::string& gateway);
bool own_gateway_permits(Sim& sim, const std::string& gateway);

// Tries an address: the router interfaces that serve it as a host, in
// order, until one answers; the address itself when none serves it.
bool attempt_address(Sim& sim, const std::string& target, const std::function<bool(const std::string&)>& engine);

// For a switch console's trace: each router that serves its LAN becomes the
// start device in turn until the attempt succeeds. False when none succeeds.
bool attempt_from_masters(Sim& sim, const std::vector<std::string>& masters, const std::string& target,
                          const std::function<bool(const std::string&)>& engine);

// The addresses a typed target stands for: itself when it holds a dot, else
// the named device's (a switch's management address, another device's
// interface addresses in table order).
std::vector<std::string> addresses_named(Sim& sim, const std::string& target);

// For a switch or host console: the first of the addresses that its
// packets reach with the reply coming back; nullopt when none is reached.
std::optional<std::string> station_reaches(Sim& sim, const Topology& topo, const std::vector<std::string>& addresses);

}  // namespace tw::sim
