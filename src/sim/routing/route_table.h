// The routing table of show ip route: the networks of the current router's
// own up interfaces (connected, whatever protocol runs on them), its static
// routes, and the networks each protocol learns from the direct neighbours it
// reaches (one hop away), all grouped under their classful major networks.
// Nothing is learned or stored: every call reads the interface rows afresh.
#pragma once

#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

// One protocol's view of the lab: its device and interface tables, the
// address and mask columns of the interface table, its protocol letter and
// the code that its learned routes show. A view without a letter takes
// every interface.
struct RouteView {
    const std::string& dev_table;
    const std::string& ip_table;
    const char* ip_column;
    const char* mask_column;
    const char* letter;
    const char* code;
};

// Whether the interface that holds the address is up in the routing
// interface table; any non-zero state is up, and an address that no
// interface holds, or no dotted address at all, counts as down.
bool is_int_up(Sim& sim, const std::string& address);

// The current router's routes, each line introduced by a line break; empty
// when it has none. Every connected network is listed once, however many of
// the protocols run on its interface.
std::string routing_table_lines(Sim& sim, const std::vector<RouteView>& protocols);

// Whether the protocol gives the current router a route of its own: an up
// interface under its letter, or a network learned through one.
bool has_protocol_routes(Sim& sim, const RouteView& view);

}  // namespace tw::sim
