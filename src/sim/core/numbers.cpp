/*
 * Reads numbers out of typed text and offers small text helpers. number_prefix measures how much
 * of a text is a decimal number; read_number demands that this be the whole text, while
 * leading_number converts just that part. to_int16 builds on leading_number, clamps and then
 * rounds. read_whole scans by itself, because it accepts no fraction or exponent.
 */
#include "sim/core/numbers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tw::sim::core {

namespace {

// Length of the decimal number at the start of text, 0 when there is none.
std::size_t number_prefix(std::string_view s) {
    // ".5" and "5." both count as numbers, but a lone "." or sign gives 0. Leading blanks are not
    // skipped.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        std::size_t exp_digits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++exp_digits;
        // The exponent is taken only if digits follow it: "1e+5" has length 4, but "1e" has length
        // 1.
        if (exp_digits > 0) i = j;
    }
    return i;
}

}  // namespace

std::optional<double> read_number(std::string_view text) {
    const std::size_t n = number_prefix(text);
    if (n == 0 || n != text.size()) return std::nullopt;
    const double v = std::strtod(std::string(text).c_str(), nullptr);
    // A well-formed number too large for a double, such as "1e999", becomes infinite and is
    // refused; leading_number turns it into 0.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> read_whole(std::string_view text, long long lo, long long hi) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) ++i;
    if (i == text.size()) return std::nullopt;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        // Beyond any range a caller asks for: stop before the value overflows.
        if (v > 1'000'000'000'000'000LL) return std::nullopt;
        // The test above leaves v at 10^15 or less, so this step reaches at most 10^16 + 9, well
        // inside a long long.
        v = v * 10 + (text[i] - '0');
    }
    if (negative) v = -v;
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

double leading_number(std::string_view text) {
    const std::size_t n = number_prefix(text);
    if (n == 0) return 0;
    const double v = std::strtod(std::string(text.substr(0, n)).c_str(), nullptr);
    return std::isfinite(v) ? v : 0;
}

long round_half_even(double v) {
    // 2^63 is exactly representable; every double below it converts.
    constexpr double kEnd = 9223372036854775808.0;
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // here and never reaches the cast.
    if (!(v < kEnd)) return std::numeric_limits<long>::max();
    if (v < -kEnd) return std::numeric_limits<long>::min();
    return static_cast<long>(std::nearbyint(v));
}

int to_int16(std::string_view text) {
    const double v = leading_number(text);
    const double lo = std::numeric_limits<short>::min();
    const double hi = std::numeric_limits<short>::max();
    // Clamping comes before rounding: "40000" gives 32767, "-40000" gives -32768 and "2.5" gives
    // 2.
    return static_cast<int>(round_half_even(v < lo ? lo : (v > hi ? hi : v)));
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    // Equal lengths are required first, which also keeps the index into b within bounds.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The result has at least one piece, even for empty text, so callers may read element 0 without a
// check. "a::b" split at ':' gives "a", "" and "b".
std::vector<std::string> split(std::string_view text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t pos = text.find(sep, start);
        if (pos == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

std::string address_rank_text(std::string_view address) {
    const auto parts = split(address, '.');
    // Only the number of parts is checked, not that they are digits.
    if (parts.size() != 4) return {};
    std::string text;
    for (const auto& p : parts) text += p;
    return text;
}

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace tw::sim::core
