// Ping and traceroute on generated labs: a chain of routers, a grid and a
// full mesh, each under RIP, OSPF and EIGRP, to the farthest address and to
// an address nothing reaches.
#include <benchmark/benchmark.h>

#include "../tests/reach/lab_builder.h"
#include "bench_lab.h"
#include "sim/reach/handlers.h"

namespace {

using tw::test::LabBuilder;
using tw::test::link_ip;

enum Shape { chain5, chain50, grid7, mesh6 };
const char* kProto[] = {"r", "o", "e"};

std::unique_ptr<tw::bench::BenchLab> make_lab(Shape shape, const std::string& proto) {
    auto lab = std::make_unique<tw::bench::BenchLab>("reach_bench_" + std::to_string(shape) + proto);
    LabBuilder b(*lab->db);
    tw::db::Transaction tx(*lab->db);
    int n = 0, links = 0;
    std::vector<std::pair<int, int>> edges;
    if (shape == chain5 || shape == chain50) {
        n = shape == chain5 ? 5 : 50;
        edges = tw::bench::chain_links(n);
    } else if (shape == grid7) {
        n = 49;
        edges = tw::bench::grid_links(7);
    } else {
        n = 6;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) edges.push_back({i, j});
    }
    for (int i = 0; i < n; ++i) b.device("R" + std::to_string(i));
    std::vector<int> ports(n, 0);
    for (auto [a, c] : edges) {
        const std::string ia = link_ip(links, 1), ic = link_ip(links, 2);
        b.interface("R" + std::to_string(a), "Serial" + std::to_string(ports[a]++), ia);
        b.interface("R" + std::to_string(c), "Serial" + std::to_string(ports[c]++), ic);
        b.link(ia, ic);
        b.protocol(ia, proto);
        b.protocol(ic, proto);
        ++links;
    }
    const std::string lan = "192.168.200.1";
    b.interface("R" + std::to_string(n - 1), "Ethernet0", lan);
    b.protocol(lan, proto);
    tx.commit();
    lab->farthest = lan;
    lab->at_first_router();
    return lab;
}

void run(benchmark::State& state, void (*cmd)(tw::sim::Sim&), const char* word, bool reachable) {
    auto lab = make_lab(static_cast<Shape>(state.range(0)), kProto[state.range(1)]);
    const std::string line = std::string(word) + " " + (reachable ? lab->farthest : std::string("172.31.1.1"));
    for (auto _ : state) {
        lab->sim->interp.cmd_line = line;
        cmd(*lab->sim);
        benchmark::DoNotOptimize(lab->sim->interp.cmd_output);
    }
    state.SetLabel(lab->sim->interp.path_found ? "reached" : "unreachable");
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
