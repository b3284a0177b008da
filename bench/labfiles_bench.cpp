// Load Config of the built-in default lab (11 devices) and of generated labs
// of 100 and 400 devices, and Open Exported File of the generated ones: the
// cost of a load must grow with the lab's size, no faster.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_lab.h"
#include "generated_lab_file.h"
#include "sim/labfiles/default_lab.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/labfiles/save_config.h"

namespace {

namespace fs = std::filesystem;
namespace lf = tw::sim::labfiles;
using tw::bench::BenchLab;

using Load = bool (*)(tw::sim::Sim&, const fs::path&, lf::ProgressSink&);

void run_load(benchmark::State& state, BenchLab& lab, const fs::path& file, Load load) {
    lf::NoProgress progress;
    for (auto _ : state)
        if (!load(lab.sim, file, progress)) state.SkipWithError(lab.ui.last_message.c_str());
}

void BM_LoadConfigDefaultLab(benchmark::State& state) {
    BenchLab lab("default");
    tw::sim::set_default_tablenames(lab.sim.tables);
    tw::sim::reset_bgp_tables(lab.db, lab.sim.tables);
    lf::set_default(lab.sim);
    const fs::path file = lab.dir / "default.con";
    lf::save_config(lab.sim, file);
    run_load(state, lab, file, lf::load_config);
}
BENCHMARK(BM_LoadConfigDefaultLab)->Unit(benchmark::kMillisecond);

// A generated lab of state.range(0) devices, read by the given load.
void load_generated(benchmark::State& state, bool exported, Load load) {
    const int devices = static_cast<int>(state.range(0));
    BenchLab lab("generated" + std::to_string(devices));
    const fs::path file = lab.dir / (exported ? "generated.exp" : "generated.con");
    std::ofstream(file, std::ios::binary) << tw::bench::generated_lab(lab.db, devices / 4, exported);
    run_load(state, lab, file, load);
}

void BM_LoadConfig(benchmark::State& state) { load_generated(state, false, lf::load_config); }
void BM_OpenExportedFile(benchmark::State& state) { load_generated(state, true, lf::open_exported_file); }

BENCHMARK(BM_LoadConfig)->ArgName("devices")->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenExportedFile)->ArgName("devices")->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
