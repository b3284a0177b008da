// Small text helpers of the show builders: column padding, dotted-address
// arithmetic and the not-set values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::sim::show {

inline constexpr const char* kCrLf = "\r\n";

// The text followed by blanks up to width characters; a text as wide as the
// column or wider is kept whole and gets no blanks (never a negative count).
std::string pad(std::string_view text, std::size_t width);
// A table cell: the text padded to width, and a text as wide as the column
// or wider followed by one blank, so the next column never runs on from it.
std::string cell(std::string_view text, std::size_t width);
// n blanks.
std::string blanks(std::size_t n);

std::vector<std::string> split(std::string_view text, char separator);

// address AND mask part by part; nullopt when either is not a dotted
// address (an unassigned "UA", for example), so no row without an address
// ever gives a network.
std::optional<std::string> dotted_network(const std::string& address, const std::string& mask);
// 255 minus each part of the mask; nullopt when it is not dotted.
std::optional<std::string> wildcard_of(const std::string& mask);
// The number of leading one bits of a dotted mask ("255.255.255.0" gives
// 24); nullopt when it is not dotted or its ones are not contiguous.
std::optional<int> prefix_length(const std::string& mask);

bool contains_ignoring_case(std::string_view text, std::string_view part);
bool equals_ignoring_case(std::string_view a, std::string_view b);

}  // namespace tw::sim::show
