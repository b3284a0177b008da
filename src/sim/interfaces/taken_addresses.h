// The run-time list of addresses already taken (interface addresses typed at
// the console and DHCP assignments). It always ends with one empty slot; an
// address given back becomes an empty slot in place.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// Writes the address into the empty last slot and appends a new one.
void record_taken_address(Sim& sim, const std::string& address);

// Blanks the first entry equal to the address; a later equal entry stays.
void give_back_address(Sim& sim, const std::string& address);

// True when an entry equals the address character for character.
bool is_dhcp_assigned(Sim& sim, const std::string& address);

}  // namespace tw::sim
