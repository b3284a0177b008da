// ping ipv6 and traceroute ipv6 to the farthest address of generated labs: a
// chain of 50 routers and a 7x7 grid, under RIPng, OSPFv3 and EIGRP for IPv6.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "../tests/ipv6/ipv6_lab_builder.h"
#include "sim/app/sim.h"
#include "sim/ipv6/handlers.h"

namespace {

using tw::test::Ipv6LabBuilder;
using tw::test::LabBuilder;
using tw::test::link_ip;
using tw::test::link_ipv6;

enum Shape { chain50, grid7 };
const char* kProto[] = {"r", "o", "e"};

struct Lab {
    std::filesystem::path dir;
    std::unique_ptr<tw::db::Db> db;
    tw::sim::ScriptedUi ui;
    std::unique_ptr<tw::sim::Sim> sim;
    std::string farthest;
};

std::unique_ptr<Lab> make_lab(Shape shape, const std::string& proto) {
    auto lab = std::make_unique<Lab>();
    lab->dir = std::filesystem::temp_directory_path() / ("ipv6_bench_" + std::to_string(shape) + proto);
    std::filesystem::create_directories(lab->dir);
    std::filesystem::copy_file(std::filesystem::path(TW_BIN_DIR) / "commandsbackup.db", lab->dir / "commandsbackup.db",
                               std::filesystem::copy_options::overwrite_existing);
    lab->db = std::make_unique<tw::db::Db>((lab->dir / "commandsbackup.db").string());
    lab->sim = std::make_unique<tw::sim::Sim>(*lab->db, lab->dir, lab->ui);
    tw::sim::set_tablenames(lab->sim->tables);
    tw::db::Transaction tx(*lab->db);
    LabBuilder b(*lab->db);
    Ipv6LabBuilder v6(*lab->db, b);
    std::vector<std::pair<int, int>> edges;
    int n = 0;
    if (shape == chain50) {
        n = 50;
        for (int i = 0; i + 1 < n; ++i) edges.push_back({i, i + 1});
    } else {
        n = 49;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                if (c + 1 < 7) edges.push_back({r * 7 + c, r * 7 + c + 1});
                if (r + 1 < 7) edges.push_back({r * 7 + c, (r + 1) * 7 + c});
            }
    }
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
    auto& in = lab->sim->interp;
    in.cur_device_name = in.cur_hostname = "R0";
    in.cur_device_type = 1;
    in.cur_prompt = "#";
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
