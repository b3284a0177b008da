// interface range <type> 0/a - b: the ports that the interface commands typed
// in the range mode apply to.
#include "sim/app/sim.h"
#include "sim/core/numbers.h"
#include "sim/switching/handlers.h"

namespace tw::sim {

void interface_range_cmd(Sim& sim) {
    auto& in = sim.interp;
    const auto typed = core::split(in.cmd_line, ' ');
    if (typed.size() < 6) return;
    const auto first_port = core::split(typed[3], '/');
    const auto a = first_port.size() == 2 ? core::read_number(first_port[1]) : std::nullopt;
    const auto b = core::read_number(typed[5]);
    if (!a || !b) return;
    const int first = static_cast<int>(core::round_half_even(*a));
    const int last = static_cast<int>(core::round_half_even(*b));
    // The port rule has checked that the switch has every port of the range.
    if (first < 1 || last < first) return;
    in.if_range_first = first;
    in.if_range_last = last;
    in.if_range_names.assign(static_cast<std::size_t>(last) + 1, "nill");
    for (int i = first; i <= last; ++i) in.if_range_names[static_cast<std::size_t>(i)] = in.cmd_words[2] + "0/" + std::to_string(i);
}

}  // namespace tw::sim
