#include "sim/security/acl_match.h"

#include "sim/core/network_address.h"

namespace tw::sim {

std::optional<std::uint32_t> dotted_value(const std::string& text) {
    const auto octets = parse_dotted(text);
    if (!octets) return std::nullopt;
    std::uint32_t v = 0;
    for (int o : *octets) v = (v << 8) | static_cast<std::uint32_t>(o);
    return v;
}

std::string dotted_text(std::uint32_t value) {
    return std::to_string(value >> 24) + "." + std::to_string((value >> 16) & 255) + "." +
           std::to_string((value >> 8) & 255) + "." + std::to_string(value & 255);
}

bool wildcard_match(const std::string& address, const std::string& entry, const std::string& wildcard) {
    const auto a = dotted_value(address), e = dotted_value(entry), w = dotted_value(wildcard);
    return a && e && w && ((*a ^ *e) & ~*w) == 0;
}

bool wildcard_match_pair(const std::string& source, const std::string& destination, const std::string& entry_source,
                         const std::string& entry_destination, const std::string& source_wildcard,
                         const std::string& destination_wildcard) {
    return wildcard_match(source, entry_source, source_wildcard) &&
           wildcard_match(destination, entry_destination, destination_wildcard);
}

bool range_holds_network(std::uint32_t first, std::uint32_t last, std::uint32_t mask, std::uint32_t network) {
    // The addresses of the network are those whose mask bits equal the
    // network's; the other bits are free. A network with bits outside the
    // mask has no address at all.
    if (first > last || (network & ~mask) != 0) return false;
    if ((first & mask) == network) return true;
    // The smallest such address above first keeps first's bits down to some
    // bit p where first has 0 and the address may have 1 (a free bit, or a
    // network bit that is 1), sets that bit, and has only the network's bits
    // below it. The lowest usable p gives the smallest address.
    for (int p = 0; p < 32; ++p) {
        const std::uint32_t bit = std::uint32_t{1} << p;
        const std::uint32_t above = p == 31 ? 0 : ~((bit << 1) - 1);
        const std::uint32_t below = bit - 1;
        if ((first & bit) != 0) continue;
        if ((mask & bit) != 0 && (network & bit) == 0) continue;
        if ((first & above & mask) != (network & above)) continue;
        const std::uint32_t candidate = (first & above) | bit | (network & below);
        return candidate <= last;
    }
    return false;
}

}  // namespace tw::sim
