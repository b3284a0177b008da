/*
 * Decides neighbours in two steps: the row itself must run the protocol, then every candidate far
 * row passes one shared check, whether it came from the row's cable or from the caller's LAN
 * lookup.
 */
#include "sim/routing/adjacency.h"

#include "sim/core/caseless.h"
#include "sim/core/network_address.h"
#include "sim/core/numbers.h"
#include "sim/routing/static_routes.h"

namespace tw::sim {

bool usable_address(const View& route, const std::string& ip) {
    if (gateway_unset(ip)) return false;
    const IfRow* r = route.find(ip);
    return r && r->up && parse_dotted(r->ip) && parse_dotted(r->mask);
}

// The address check comes first because it proves the lookup after it non-null. The device
// comparison then drops a row whose address the routing view holds for another router.
bool runs_protocol(char letter, const IfRow& row, const View& route) {
    return row.proto.size() == 1 && core::fold_ascii(row.proto[0]) == letter && usable_address(route, row.ip) &&
           core::same_ignoring_case(route.find(row.ip)->dev, row.dev);
}

std::vector<const IfRow*> adjacent_rows(char letter, const View& view, const IfRow& row, const AdjacencyFacts& facts) {
    std::vector<const IfRow*> out;
    if (!runs_protocol(letter, row, facts.route)) return out;
    const auto agrees = [&](const IfRow& far) {
        if (core::same_ignoring_case(far.dev, row.dev) || !runs_protocol(letter, far, facts.route)) return false;
        if (letter == 'e' && facts.eigrp_as(row.dev) != facts.eigrp_as(far.dev)) return false;
        return letter != 'o' || (row.area && far.area && *row.area == *far.area);
    };
    // A cable straight to another interface: the row names its far end.
    if (parse_dotted(row.nh_ip)) {
        // A row with a cable address does not fall through to the LAN lookup, even when its far
        // end is not found or disagrees.
        const IfRow* far = view.find(row.nh_ip);
        if (far && agrees(*far) && row_in_subnet(row)) out.push_back(far);
        return out;
    }
    for (const IfRow* far : facts.lan_rows(view, row))
        if (agrees(*far)) out.push_back(far);
    return out;
}

}  // namespace tw::sim
