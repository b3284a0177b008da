// The gateway leg: where a device offers no usable interface, the walk goes
// on from the address of its default gateway (or static route next hop).
#pragma once

#include "sim/reach/search_context.h"

namespace tw::sim {

// first_hop: the leg after the first hop (arrival needs only an up interface
// in the area); backtrack: later in the walk (arrival also needs the
// protocol). Either records the path on arrival, or walks the interfaces of
// the first device on the gateway chain that has usable ones, or fails.
enum class LegKind { first_hop, backtrack };

void follow_gateway(SearchContext& ctx, const SearchContext::Gateway& gw, LegKind kind);

}  // namespace tw::sim
