// ping ipv6 and traceroute ipv6 to the farthest address of generated labs
// (chains of 10, 50 and 100 routers and a 7x7 grid) with their IPv6 side
// under RIPng, OSPFv3 and EIGRP for IPv6. At scale, chains and square grids
// of 25, 100 and 400 routers under RIPng: a ping's cost should grow with the
// number of routers, no faster.
#include <benchmark/benchmark.h>

#include <cmath>

#include "../tests/ipv6/ipv6_lab_builder.h"
#include "generated_labs.h"
#include "sim/ipv6/handlers.h"

namespace {

using namespace tw::bench;

void run(benchmark::State& state, const char* word, bool trace, const std::string& proto) {
    const bool grid = state.range(0) != 0;
    const int routers = static_cast<int>(state.range(1));
    const int side = static_cast<int>(std::lround(std::sqrt(routers)));
    auto lab = make_lab((grid ? "v6grid" : "v6chain") + std::to_string(routers) + "-", routers,
                        grid ? grid_edges(side) : chain_edges(routers), proto);
    {
        tw::db::Transaction tx(lab->db);
        tw::test::Ipv6LabBuilder(lab->db).mirror_ipv4(proto);
        tx.commit();
    }
    const std::string line = std::string(word) + " ipv6 " + tw::test::ipv6_of(lab->farthest);
    bool reached = false;
    for (auto _ : state) {
        lab->sim.interp.cmd_line = line;
        if (trace)
            tw::sim::traceroute_ipv6_cmd(lab->sim);
        else
            reached = tw::sim::ping_ipv6_cmd(lab->sim);
        benchmark::DoNotOptimize(lab->sim.interp.cmd_output);
    }
    if (trace) reached = lab->sim.reach.path_starts.size() > 1;
    state.SetLabel(reached ? "reached" : "unreachable");
}

void BM_PingIpv6Farthest(benchmark::State& s) { run(s, "ping", false, kProto[s.range(2)]); }
void BM_TraceIpv6Farthest(benchmark::State& s) { run(s, "traceroute", true, kProto[s.range(2)]); }
void BM_PingIpv6AtScaleFarthest(benchmark::State& s) { run(s, "ping", false, "r"); }

void labs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"grid", "routers", "proto"});
    for (int p = 0; p < 3; ++p) {
        for (int routers : {10, 50, 100}) b->Args({0, routers, p});
        b->Args({1, 49, p});
    }
    b->Unit(benchmark::kMillisecond);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"grid", "routers"});
    for (int grid : {0, 1})
        for (int routers : {25, 100, 400}) b->Args({grid, routers});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PingIpv6Farthest)->Apply(labs);
BENCHMARK(BM_TraceIpv6Farthest)->Apply(labs);
BENCHMARK(BM_PingIpv6AtScaleFarthest)->Apply(sizes);
