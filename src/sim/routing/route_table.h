// The routing table of show ip route, one protocol at a time: the networks of
// the current router's own interfaces that run the protocol (connected) and
// those of the direct neighbours it reaches through them (learned one hop
// away), grouped under their classful major networks. Nothing is learned or
// stored: every call reads the interface rows afresh.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// One protocol's view of the lab: its device and interface tables, the
// address and mask columns of the interface table, its protocol letter and
// the code that its learned routes show.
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

// The protocol's routes of the current router, each line introduced by a
// line break; empty when it has none.
std::string route_section(Sim& sim, const RouteView& view);

}  // namespace tw::sim
