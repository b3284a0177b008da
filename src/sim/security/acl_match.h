// The address tests of access lists and NAT, done on 32-bit values: an
// address matched against a list entry under a wildcard, and whether a range
// of addresses holds one of a given network.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tw::sim {

// The 32-bit value of a dotted-decimal address, the first octet highest;
// nullopt unless the text is four numbers from 0 to 255.
std::optional<std::uint32_t> dotted_value(const std::string& text);
std::string dotted_text(std::uint32_t value);

// True when the address equals the entry address in every bit where the
// wildcard bit is 0; the wildcard need not be contiguous. False when any of
// the three texts is not a dotted address.
bool wildcard_match(const std::string& address, const std::string& entry, const std::string& wildcard);

// Source and destination matched in one test, each under its own wildcard.
bool wildcard_match_pair(const std::string& source, const std::string& destination, const std::string& entry_source,
                         const std::string& entry_destination, const std::string& source_wildcard,
                         const std::string& destination_wildcard);

// True when some address from first to last (inclusive) has, under the
// mask, the given network value. Computed without visiting the range; an
// empty range (first above last) holds none.
bool range_holds_network(std::uint32_t first, std::uint32_t last, std::uint32_t mask, std::uint32_t network);

}  // namespace tw::sim
