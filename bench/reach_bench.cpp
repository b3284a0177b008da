// Ping and traceroute on generated labs: a chain of routers, a grid and a
// full mesh, each under RIP, OSPF and EIGRP, to the farthest address and to
// an address nothing reaches. At scale, chains and square grids of 25, 100
// and 400 routers under RIP: a ping's cost should grow with the number of
// routers, no faster.
#include <benchmark/benchmark.h>

#include <cmath>

#include "generated_labs.h"
#include "sim/reach/handlers.h"

namespace {

using namespace tw::bench;

void run(benchmark::State& state, Lab& lab, void (*cmd)(tw::sim::Sim&), const char* word, bool reachable) {
    const std::string line = std::string(word) + " " + (reachable ? lab.farthest : std::string("172.31.1.1"));
    for (auto _ : state) {
        // One transaction per line, as the console runs every line.
        tw::db::Transaction tx(lab.db);
        lab.sim.interp.cmd_line = line;
        cmd(lab.sim);
        benchmark::DoNotOptimize(lab.sim.interp.cmd_output);
    }
    state.SetLabel(lab.sim.interp.path_found ? "reached" : "unreachable");
}

void run(benchmark::State& state, void (*cmd)(tw::sim::Sim&), const char* word, bool reachable) {
    auto lab = make_lab(static_cast<Shape>(state.range(0)), kProto[state.range(1)]);
    run(state, *lab, cmd, word, reachable);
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

void run_at_scale(benchmark::State& state, bool reachable) {
    const bool grid = state.range(0) != 0;
    const int routers = static_cast<int>(state.range(1));
    const int side = static_cast<int>(std::lround(std::sqrt(routers)));
    auto lab = make_lab((grid ? "grid" : "chain") + std::to_string(routers) + "-", routers,
                        grid ? grid_edges(side) : chain_edges(routers), "r");
    run(state, *lab, tw::sim::ping_cmd, "ping", reachable);
}

void BM_PingAtScaleFarthest(benchmark::State& s) { run_at_scale(s, true); }
void BM_PingAtScaleUnreachable(benchmark::State& s) { run_at_scale(s, false); }

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"grid", "routers"});
    for (int grid : {0, 1})
        for (int routers : {25, 100, 400}) b->Args({grid, routers});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PingFarthest)->Apply(shapes);
BENCHMARK(BM_PingUnreachable)->Apply(shapes);
BENCHMARK(BM_TraceFarthest)->Apply(shapes);
BENCHMARK(BM_TraceUnreachable)->Apply(shapes);
BENCHMARK(BM_PingAtScaleFarthest)->Apply(sizes);
BENCHMARK(BM_PingAtScaleUnreachable)->Apply(sizes);
