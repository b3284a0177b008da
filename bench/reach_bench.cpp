// Ping and traceroute on generated labs: a chain of routers, a grid and a
// full mesh, each under RIP, OSPF and EIGRP, to the farthest address and to
// an address nothing reaches.
#include <benchmark/benchmark.h>

#include "generated_labs.h"
#include "sim/reach/handlers.h"

namespace {

using namespace tw::bench;

void run(benchmark::State& state, void (*cmd)(tw::sim::Sim&), const char* word, bool reachable) {
    auto lab = make_lab(static_cast<Shape>(state.range(0)), kProto[state.range(1)]);
    const std::string line = std::string(word) + " " + (reachable ? lab->farthest : std::string("172.31.1.1"));
    for (auto _ : state) {
        lab->sim.interp.cmd_line = line;
        cmd(lab->sim);
        benchmark::DoNotOptimize(lab->sim.interp.cmd_output);
    }
    state.SetLabel(lab->sim.interp.path_found ? "reached" : "unreachable");
}

void BM_PingFarthest(benchmark::State& s) { run(s, tw::sim::ping_cmd, "ping", true); }
void BM_PingUnreachable(benchmark::State& s) { run(s, tw::sim::ping_cmd, "ping", false); }
void BM_TraceFarthest(benchmark::State& s) { run(s, tw::sim::traceroute_cmd, "traceroute", true); }
void BM_TraceUnreachable(benchmark::State& s) { run(s, tw::sim::traceroute_cmd, "traceroute", false); }

void shapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"shape", "proto"});
    for (int shape : {chain5, chain50, grid7, mesh6})
        for (int p = 0; p < 3; ++p) b->Args({shape, p});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PingFarthest)->Apply(shapes);
BENCHMARK(BM_PingUnreachable)->Apply(shapes);
BENCHMARK(BM_TraceFarthest)->Apply(shapes);
BENCHMARK(BM_TraceUnreachable)->Apply(shapes);
