// An address or mask as a dialog takes it: four octet texts side by side.
// Joining and splitting keep the texts exactly as typed or stored.
#pragma once

#include <array>
#include <string>

namespace tw::sim::hosts {

using Octets = std::array<std::string, 4>;

// The four texts joined with "." when none is empty, else "UA".
std::string joined_or_ua(const Octets& field);

// True when every one of the four texts is empty.
bool all_empty(const Octets& field);

// The parts of a stored dotted text for the four boxes of a field: a text
// without "." (empty, "UA") gives nothing and leaves the boxes as they are;
// a text of fewer than four parts fills the boxes it has parts for and
// empties the rest; parts beyond the fourth are ignored.
bool split_dotted(const std::string& stored, Octets& boxes);

// The classful mask of an address's first octet (0-127 class A, 128-191
// class B, 192-223 class C), as four octet texts; false for any other first
// octet, or a text that is not a whole number, which leaves a mask unchanged.
bool classful_mask(const std::string& first_octet, Octets& mask);

}  // namespace tw::sim::hosts
