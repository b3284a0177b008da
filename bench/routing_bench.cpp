// show ip route and debug ip rip at the middle router of a 50-router chain
// and at the centre of a 7x7 grid, every link under RIP. At scale, show ip
// route at the centre of square grids of 100 and 400 routers under RIP,
// OSPF and EIGRP: the table lists four times as many networks at 400, and
// its cost should grow about as much, no faster.
#include <benchmark/benchmark.h>

#include <cmath>

#include "generated_labs.h"
#include "sim/routing/handlers.h"
#include "sim/show/handlers.h"

namespace {

using namespace tw::bench;

void run(benchmark::State& state, Lab& lab, const std::string& router, void (*cmd)(tw::sim::Sim&)) {
    auto& in = lab.sim.interp;
    in.cur_device_name = in.cur_hostname = router;
    for (auto _ : state) {
        cmd(lab.sim);
        benchmark::DoNotOptimize(lab.sim.console.show_output);
        lab.sim.console.show_output.clear();
    }
}

void run(benchmark::State& state, void (*cmd)(tw::sim::Sim&)) {
    const auto shape = static_cast<Shape>(state.range(0));
    auto lab = make_lab(shape, "r");
    run(state, *lab, shape == chain50 ? "R25" : "R24", cmd);
}

void show_ip_route(tw::sim::Sim& sim) { tw::sim::show_command_output(sim, "show Router ip route"); }

void BM_ShowIpRoute(benchmark::State& s) { run(s, show_ip_route); }
void BM_DebugIpRip(benchmark::State& s) { run(s, tw::sim::debug_ip_rip_cmd); }

void shapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"shape"});
    for (int shape : {chain50, grid7}) b->Args({shape});
    b->Unit(benchmark::kMillisecond);
}

void BM_ShowIpRouteAtScale(benchmark::State& state) {
    const int routers = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::lround(std::sqrt(routers)));
    auto lab = make_lab("route-grid" + std::to_string(routers) + "-", routers, grid_edges(side), kProto[state.range(1)]);
    run(state, *lab, "R" + std::to_string(side / 2 * side + side / 2), show_ip_route);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"routers", "proto"});
    for (int routers : {100, 400})
        for (int p = 0; p < 3; ++p) b->Args({routers, p});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_ShowIpRoute)->Apply(shapes);
BENCHMARK(BM_DebugIpRip)->Apply(shapes);
BENCHMARK(BM_ShowIpRouteAtScale)->Apply(sizes);
