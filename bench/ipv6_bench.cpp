// ping ipv6 and traceroute ipv6 to the farthest address of generated labs: a
// chain of 50 routers and a 7x7 grid, under RIPng, OSPFv3 and EIGRP for IPv6.
#include <benchmark/benchmark.h>

#include "../tests/ipv6/ipv6_lab_builder.h"
#include "bench_lab.h"
#include "sim/ipv6/handlers.h"

namespace {

using tw::test::Ipv6LabBuilder;
using tw::test::LabBuilder;
using tw::test::link_ip;
using tw::test::link_ipv6;

enum Shape { chain50, grid7 };
const char* kProto[] = {"r", "o", "e"};

std::unique_ptr<tw::bench::BenchLab> make_lab(Shape shape, const std::string& proto) {
    auto lab = std::make_unique<tw::bench::BenchLab>("ipv6_bench_" + std::to_string(shape) + proto);
    tw::db::Transaction tx(*lab->db);
    LabBuilder b(*lab->db);
    Ipv6LabBuilder v6(*lab->db, b);
    const int n = shape == chain50 ? 50 : 49;
    const auto edges = shape == chain50 ? tw::bench::chain_links(n) : tw::bench::grid_links(7);
    const auto name = [](int i) { return "R" + std::to_string(i); };
    for (int i = 0; i < n; ++i) {
        b.device(name(i));
        v6.unicast_routing(name(i));
    }
    std::vector<int> ports(n, 0);
    int links = 0;
    for (auto [a, c] : edges) {
        const std::string ia = "Serial" + std::to_string(ports[a]++), ic = "Serial" + std::to_string(ports[c]++);
        b.interface(name(a), ia, link_ip(links, 1));
        b.interface(name(c), ic, link_ip(links, 2));
        v6.address(name(a), ia, link_ipv6(links, 1));
        v6.address(name(c), ic, link_ipv6(links, 2));
        v6.link(link_ipv6(links, 1), link_ipv6(links, 2));
        v6.protocol(link_ipv6(links, 1), proto);
        v6.protocol(link_ipv6(links, 2), proto);
        ++links;
    }
    lab->farthest = "2001:0db8:ffff:0000:0000:0000:0000:0001";
    b.interface(name(n - 1), "Ethernet0", "192.168.200.1");
    v6.address(name(n - 1), "Ethernet0", lab->farthest);
    tx.commit();
    lab->at_first_router();
    return lab;
}

void run(benchmark::State& state, const char* word, bool trace) {
    auto lab = make_lab(static_cast<Shape>(state.range(0)), kProto[state.range(1)]);
    const std::string line = std::string(word) + " ipv6 " + lab->farthest;
    bool reached = false;
    for (auto _ : state) {
        lab->sim->interp.cmd_line = line;
        if (trace)
            tw::sim::traceroute_ipv6_cmd(*lab->sim);
        else
            reached = tw::sim::ping_ipv6_cmd(*lab->sim);
        benchmark::DoNotOptimize(lab->sim->interp.cmd_output);
    }
    if (trace) reached = lab->sim->reach.path_starts.size() > 1;
    state.SetLabel(reached ? "reached" : "unreachable");
}

void BM_PingIpv6Farthest(benchmark::State& s) { run(s, "ping", false); }
void BM_TraceIpv6Farthest(benchmark::State& s) { run(s, "traceroute", true); }

void shapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"shape", "proto"});
    for (int shape : {chain50, grid7})
        for (int p = 0; p < 3; ++p) b->Args({shape, p});
    b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_PingIpv6Farthest)->Apply(shapes);
BENCHMARK(BM_TraceIpv6Farthest)->Apply(shapes);
