/*
 * Settles an interface's bandwidth and delay from stored texts or, failing those, from its name,
 * and turns such numbers into OSPF and EIGRP metrics. The name picks a row of defaults by prefix,
 * and each stored value that parses replaces its own default. Nothing here keeps state.
 */
#include "sim/routing/interface_costs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace tw::sim {

namespace {

struct Kind {
    std::string_view prefix;
    std::int64_t bw_kbit;
    std::int64_t delay_usec;
};

// Prefixes must be lower case, since only the name is lowered in the comparison. The serial row
// must stay third: kind_of falls back to index 2.
constexpr std::array<Kind, 6> kKinds = {{
    {"ethernet", 10000, 1000},
    {"fastethernet", 100000, 100},
    {"serial", 1544, 20000},
    {"isdnbri", 64, 20000},
    {"loopback", 8000000, 5000},
    {"gigabitethernet", 1000000, 10},
}};

bool starts_with_caseless(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

const Kind& kind_of(const std::string& int_name) {
    const Kind* found = nullptr;
    for (const Kind& k : kKinds)
        if (starts_with_caseless(int_name, k.prefix) && (!found || k.prefix.size() > found->prefix.size())) found = &k;
    return found ? *found : kKinds[2];
}

// Gives -1 for anything but one to nine digits; the length cap keeps stoll in range.
std::int64_t stored(const std::string& v) {
    if (v.empty() || v.size() > 9) return -1;
    for (char c : v)
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
    return std::stoll(v);
}

}  // namespace

std::pair<std::int64_t, std::int64_t> link_bandwidth_delay(const std::string& int_name, const std::string& bandwidth,
                                                           const std::string& delay) {
    const Kind& k = kind_of(int_name);
    const std::int64_t bw = stored(bandwidth);
    const std::int64_t tens = stored(delay);
    // A stored bandwidth of 0 yields to the default, while a stored delay of 0 stands.
    return {bw > 0 ? bw : k.bw_kbit, tens >= 0 ? tens : k.delay_usec / 10};
}

std::int64_t ospf_cost(std::int64_t bandwidth_kbit, const std::string& int_name) {
    if (starts_with_caseless(int_name, "loopback") || bandwidth_kbit <= 0) return 1;
    // Whole division: 1544 gives 64, and 1000000 gives 0, which is raised to 1.
    return std::max<std::int64_t>(1, 100000 / bandwidth_kbit);
}

std::int64_t eigrp_composite(std::int64_t min_bandwidth_kbit, std::int64_t delay_tens) {
    const std::int64_t bw = min_bandwidth_kbit <= 0 ? 1 : min_bandwidth_kbit;
    // The division truncates before the sum: 1544 and 2000 give 256 * (6476 + 2000) = 2169856.
    return 256 * (10000000 / bw + delay_tens);
}

}  // namespace tw::sim
