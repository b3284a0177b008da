// show ip interface brief at the middle router of the 400-router chain: the
// interfaces' states come from both ends of their cables, and the cost should
// stay that of reading the router's own rows.
#include <benchmark/benchmark.h>

#include "generated_labs.h"
#include "sim/show/handlers.h"

namespace {

using namespace tw::bench;

void BM_ShowIpInterfaceBriefAtScale(benchmark::State& state) {
    const int routers = static_cast<int>(state.range(0));
    auto lab = make_lab("brief" + std::to_string(routers) + "-", routers, chain_edges(routers), "r");
    // The generated lab has routing rows only; the show reads the interface
    // details, which a loaded lab derives from them the same way.
    lab->db.exec("INSERT INTO int_device (\"index\", dev_name) SELECT dev_no, dev_name FROM rout_dev");
    lab->db.exec("INSERT INTO int_det (int_name, ip_address, mask_address, shutdown, line, prot, ref)"
                 " SELECT int_name, ip, mask, 'up', 'up', 'up', ref FROM route_ip");
    auto& in = lab->sim.interp;
    in.cur_device_name = in.cur_hostname = "R" + std::to_string(routers / 2);
    for (auto _ : state) {
        tw::db::Transaction tx(lab->db);
        tw::sim::show_command_output(lab->sim, "show Router ip interface brief");
        benchmark::DoNotOptimize(lab->sim.console.show_output);
        lab->sim.console.show_output.clear();
    }
}

}  // namespace

BENCHMARK(BM_ShowIpInterfaceBriefAtScale)->ArgName("routers")->Arg(400)->Unit(benchmark::kMillisecond);
