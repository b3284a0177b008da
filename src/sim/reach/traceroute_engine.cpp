#include "sim/reach/traceroute_engine.h"

#include "sim/app/sim.h"
#include "sim/core/reply_texts.h"
#include "sim/reach/search_runs.h"
#include "sim/reach/topology.h"

namespace tw::sim {

bool traceroute_engine(Sim& sim, const Topology& topo, const std::string& target, const std::string& shown) {
    auto& rs = sim.reach;
    auto& in = sim.interp;
    rs.path_seg_lo = rs.path_seg_hi = 0;
    in.path_dest_ip = target;
    if (is_own_up_address(topo, sim, target)) {
        if (!own_gateway_permits(sim, target)) return false;
        rs.trace_dest_is_local = true;
        in.cmd_output = trace_block(shown, TraceBlock::final_form);
        return true;
    }
    // The translation a ping follows: the router that translates the target
    // hands it straight to the inside host; an address another router
    // publishes is traced to where the packet enters that router, and the
    // inside host answers behind it.
    if (own_published_answers(sim, topo, target)) {
        in.cmd_output = trace_block(shown, TraceBlock::final_form);
        return true;
    }
    const auto goal = run_search_to_published(sim, topo);
    in.cmd_output.clear();
    if (!goal) return false;
    std::string last;
    for (std::int64_t i = rs.path_starts[0]; i < rs.path_starts[1]; ++i) {
        last = rs.path_hops[static_cast<std::size_t>(i)];
        in.cmd_output += trace_block(last, TraceBlock::hop_form);
    }
    if (last != *goal) in.cmd_output += trace_block(*goal, TraceBlock::final_form);
    if (*goal != shown) in.cmd_output += trace_block(shown, TraceBlock::final_form);
    return true;
}

}  // namespace tw::sim
