// The generated MAC addresses of the simulator: "00A0.c914." followed by a
// random group of a letter a-f, a digit, a letter a-f and a digit. One random
// source serves the whole process; tests replace it to get known groups.
#pragma once

#include <functional>
#include <string>

namespace tw::sim {

// The random group, such as "d4a9".
std::string CreateMacAddr();

// A whole generated MAC address, such as "00A0.c914.d4a9".
std::string new_mac_address();

// Replaces the source of random fractions (0 <= r < 1); an empty function
// puts the process's own generator back.
void set_mac_random_source(std::function<double()> source);

}  // namespace tw::sim
