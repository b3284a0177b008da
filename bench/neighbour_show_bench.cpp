// show ip ospf neighbor and show ip eigrp neighbors at the centre of square
// grids of 100 and 400 routers, every link under the protocol. The shows read
// the lab's interface views once to apply the routing table's adjacency rule,
// so their cost grows with the lab, about as show ip route's does.
#include <benchmark/benchmark.h>

#include <cmath>

#include "generated_labs.h"
#include "sim/show/handlers.h"

namespace {

using namespace tw::bench;

void BM_NeighbourShowAtScale(benchmark::State& state) {
    const int routers = static_cast<int>(state.range(0));
    const bool ospf = state.range(1) == 0;
    const int side = static_cast<int>(std::lround(std::sqrt(routers)));
    auto lab = make_lab("neighbour-grid" + std::to_string(routers) + "-", routers, grid_edges(side), ospf ? "o" : "e");
    auto& in = lab->sim.interp;
    in.cur_device_name = in.cur_hostname = "R" + std::to_string(side / 2 * side + side / 2);
    const std::string key = ospf ? "show Router ip ospf neighbor" : "show Router ip eigrp neighbors";
    for (auto _ : state) {
        tw::sim::show_command_output(lab->sim, key);
        benchmark::DoNotOptimize(lab->sim.console.show_output);
        lab->sim.console.show_output.clear();
    }
}

}  // namespace

BENCHMARK(BM_NeighbourShowAtScale)
    ->ArgNames({"routers", "ospf0_eigrp1"})
    ->Args({100, 0})
    ->Args({400, 0})
    ->Args({100, 1})
    ->Args({400, 1})
    ->Unit(benchmark::kMillisecond);
