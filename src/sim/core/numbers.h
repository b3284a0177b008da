// Typed text read as the argument check and the dispatch read it: as numbers a whole text that reads as a decimal number (sign, digits, fraction,
// exponent), or the leading number of a text with 0 when there is none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::sim::core {

// The value of a text that is one decimal number as a whole; nullopt otherwise.
std::optional<double> read_number(std::string_view text);

// A typed word read as a whole number from lo to hi: an optional sign and
// digits only. A fraction, an exponent, a word with other characters or a
// value out of range gives nullopt, so the caller can refuse the line
// before anything is stored.
std::optional<long long> read_whole(std::string_view text, long long lo, long long hi);

// The number at the start of a text ("12abc" gives 12), 0 when none.
double leading_number(std::string_view text);

// A typed number converted to a 16-bit integer, rounded half to even and
// clamped, so an oversized value never wraps into a different number.
int to_int16(std::string_view text);

// Rounds half to the even neighbour (1.5 -> 2, 2.5 -> 2). A value beyond
// what a long holds gives the nearest end rather than an undefined value;
// the argument check keeps typed numbers far inside it.
long round_half_even(double v);

// Text comparison without regard to letter case (ASCII), as the database
// compares its text columns.
bool same_ignoring_case(std::string_view a, std::string_view b);

// The text by which router ids are ranked: the four parts of a dotted
// address run together ("10.0.0.2" gives "10002") and compared as text, so
// 2.2.2.2 ranks above 10.0.0.2. Empty unless the value has four parts.
std::string address_rank_text(std::string_view address);

// Splits at every occurrence of sep; empty pieces are kept.
std::vector<std::string> split(std::string_view text, char sep);

// ASCII lower case, the way the database compares names without regard to
// case.
std::string lower_ascii(std::string_view s);

}  // namespace tw::sim::core
