// The entries of access lists as the commands read them from a line: the
// address part of a standard entry, and the protocol, source, destination
// and port of an extended entry (numbered or named). "any" is the address
// 0.0.0.0 with the wildcard 255.255.255.255, "host X" is X with 0.0.0.0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tw::sim {

struct Sim;
class LineWords;

inline constexpr const char* kAnyAddress = "0.0.0.0";
inline constexpr const char* kAnyWildcard = "255.255.255.255";
inline constexpr const char* kHostWildcard = "0.0.0.0";

// Yes/No columns hold -1 for yes.
inline std::int64_t yes_no(bool v) { return v ? -1 : 0; }

struct AddressPart {
    std::string address, wildcard;
};

struct ExtendedEntry {
    bool permit = false;
    std::string protocol;
    AddressPart source, destination;
    std::string port_operator = "UA";  // eq, gt, lt or neq; "UA" for none
    std::int64_t port = 0;
};

// The address part of a standard entry whose first address word is word
// `at`: any, host X, X W, or a bare X (an exact match).
AddressPart read_standard_address(const LineWords& w, std::size_t at);

// An extended entry whose action word is word `action_at` and whose
// protocol follows it. nullopt when the line lacks a word the shape needs.
std::optional<ExtendedEntry> read_extended_entry(Sim& sim, const LineWords& w, std::size_t action_at);

}  // namespace tw::sim
