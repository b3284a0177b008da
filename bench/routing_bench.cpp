// show ip route and debug ip rip at the middle router of a 50-router chain
// and at the centre of a 7x7 grid, every link under RIP.
#include <benchmark/benchmark.h>

#include "generated_labs.h"
#include "sim/routing/handlers.h"
#include "sim/show/handlers.h"

namespace {

using namespace tw::bench;

void run(benchmark::State& state, void (*cmd)(tw::sim::Sim&)) {
    const auto shape = static_cast<Shape>(state.range(0));
    auto lab = make_lab(shape, "r");
    auto& in = lab->sim.interp;
    in.cur_device_name = in.cur_hostname = shape == chain50 ? "R25" : "R24";
    for (auto _ : state) {
        cmd(lab->sim);
        benchmark::DoNotOptimize(lab->sim.console.show_output);
        lab->sim.console.show_output.clear();
    }
}

void show_ip_route(tw::sim::Sim& sim) { tw::sim::show_command_output(sim, "show Router ip route"); }

void BM_ShowIpRoute(benchmark::State& s) { run(s, show_ip_route); }
void BM_DebugIpRip(benchmark::State& s) { run(s, tw::sim::debug_ip_rip_cmd); }

void shapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"shape"});
    for (int shape : {chain50, grid7}) b->Args({shape});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_ShowIpRoute)->Apply(shapes);
BENCHMARK(BM_DebugIpRip)->Apply(shapes);
