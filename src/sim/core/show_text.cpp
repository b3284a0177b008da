/*
 * Formats columns, splits text and does mask arithmetic for show output. The address helpers
 * return nullopt for input they cannot use, so a caller must test the result before printing it.
 */
#include "sim/core/show_text.h"

#include "sim/core/network_address.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace tw::sim::show {

namespace {

// tolower is undefined for negative values, hence the cast through unsigned char.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string pad(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string cell(std::string_view text, std::size_t width) { return pad(text, std::max(width, text.size() + 1)); }

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Empty parts are kept: "a,,b" gives three parts, a trailing separator adds an empty last one, and
// an empty text gives one empty part.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::optional<std::string> dotted_network(const std::string& address, const std::string& mask) {
    std::string network = network_address(address, mask);
    if (network.empty()) return std::nullopt;
    return network;
}

std::optional<std::string> wildcard_of(const std::string& mask) {
    const auto m = parse_dotted(mask);
    if (!m) return std::nullopt;
    std::string out;
    for (int i = 0; i < 4; ++i) out += (i ? "." : "") + std::to_string(255 - (*m)[i]);
    return out;
}

std::optional<int> prefix_length(const std::string& mask) {
    const auto m = parse_dotted(mask);
    if (!m) return std::nullopt;
    std::uint32_t bits = 0;
    for (int octet : *m) bits = (bits << 8) | static_cast<std::uint32_t>(octet);
    int length = 0;
    while (length < 32 && (bits & (0x80000000u >> length))) ++length;
    const std::uint32_t ones = length == 0 ? 0 : ~std::uint32_t(0) << (32 - length);
    if (bits != ones) return std::nullopt;
    return length;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool contains_ignoring_case(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [](char x, char y) { return lower(x) == lower(y); }) != text.end();
}

}  // namespace tw::sim::show
