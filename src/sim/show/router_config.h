// Pieces of a router's configuration text that the running configuration
// and the saved startup configuration share.
#pragma once

#include <string>

namespace tw::sim {
struct Sim;
}

namespace tw::sim::show {

// "line cons 0", "line aux 0" and "line vty 0 4", each with its password
// and "login" when one is set; lines joined by CR LF, with a final CR LF
// when final_break is set.
std::string line_section(Sim& sim, bool final_break);

// The interface blocks of the current router (interface, addresses, IPv6,
// description), each line ended by CR LF; leaves cur_interface on the last.
std::string show_router_interfaces_section(Sim& sim);

}  // namespace tw::sim::show
