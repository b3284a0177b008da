// A configuration line typed at a router's serial interface, in the built-in
// lab and in exported labs of 100 and 400 routers in a chain and in a grid:
// "description", which changes no link fact, and "no shutdown", which brings
// the link at both ends of the cable back (the "shutdown" before it is not
// timed). A line costs what it changes, so neither may grow with the lab.
// And the link-state refresh of a whole lab, as a load runs it, in generated
// labs of 100 and 400 devices: it grows with the lab, no faster.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench_lab.h"
#include "generated_lab_file.h"
#include "generated_labs.h"
#include "sim/cli/console.h"
#include "sim/cli/device_switch.h"
#include "sim/cli/window_load.h"
#include "sim/interfaces/link_state.h"
#include "sim/labfiles/load_pipelines.h"

namespace {

namespace fs = std::filesystem;
using tw::bench::BenchLab;
using tw::sim::cli::Console;

enum LabShape { builtin, chain, grid };

// Types one line and Enter. Kept out of line so that a profiler can count
// the measured lines alone (valgrind --toggle-collect='*type_measured*').
[[gnu::noinline]] void type_measured(Console& console, const std::string& line) {
    console.paste(line);
    console.key(Console::kEnter);
}

void type(Console& console, const std::string& line) {
    console.paste(line);
    console.key(Console::kEnter);
}

// Loads the exported lab of a plan into the lab's working tables.
bool open_exported(BenchLab& lab, const tw::bench::LabPlan& plan) {
    const fs::path file = lab.dir / "generated.exp";
    std::ofstream(file, std::ios::binary) << tw::bench::lab_file(lab.db, plan, true);
    tw::sim::labfiles::NoProgress progress;
    return tw::sim::labfiles::open_exported_file(lab.sim, file, progress);
}

// The lab of the shape with its console in interface mode on a serial port
// of its middle router (R1 of the built-in lab).
struct LabAtInterface {
    LabAtInterface(LabShape shape, int routers) : lab("link-line-" + std::to_string(shape) + "-" + std::to_string(routers)) {
        tw::sim::load_simulator_window(lab.sim);
        std::string device = "R1", port = "serial 0";
        if (shape != builtin) {
            int side = 1;
            while (side * side < routers) ++side;
            const auto links = shape == chain ? tw::bench::chain_edges(routers) : tw::bench::grid_edges(side);
            loaded = open_exported(lab, tw::bench::serial_routers(routers, links));
            const int middle = shape == chain ? routers / 2 : (side / 2) * side + side / 2;
            device = "R" + std::to_string(middle + 1);
            port = "serial 1/0";
        }
        tw::sim::switch_console_device(lab.sim, device);
        for (const std::string& line : {std::string("enable"), std::string("configure terminal"), "interface " + port})
            type(console, line);
    }

    BenchLab lab;
    Console console{lab.sim};
    bool loaded = true;
};

void lab_args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"shape", "routers"});
    b->Args({builtin, 11});
    for (int shape : {chain, grid})
        for (int routers : {100, 400}) b->Args({shape, routers});
    b->Unit(benchmark::kMicrosecond);
}

// Each line is typed once before it is measured, as a learner has typed
// lines before: the measured ones find their statements prepared.
void BM_DescriptionLine(benchmark::State& state) {
    LabAtInterface at(static_cast<LabShape>(state.range(0)), static_cast<int>(state.range(1)));
    if (!at.loaded) state.SkipWithError("the lab did not load");
    type(at.console, "description uplink");
    for (auto _ : state) type_measured(at.console, "description uplink");
}
BENCHMARK(BM_DescriptionLine)->Apply(lab_args);

void BM_NoShutdownLine(benchmark::State& state) {
    LabAtInterface at(static_cast<LabShape>(state.range(0)), static_cast<int>(state.range(1)));
    if (!at.loaded) state.SkipWithError("the lab did not load");
    for (const char* line : {"shutdown", "no shutdown"}) type(at.console, line);
    for (auto _ : state) {
        state.PauseTiming();
        type(at.console, "shutdown");
        state.ResumeTiming();
        type_measured(at.console, "no shutdown");
    }
}
BENCHMARK(BM_NoShutdownLine)->Apply(lab_args);

// The refresh as a load runs it: the stored states are put back to what the
// exported lab's load leaves before its refresh (the interface details follow
// the routing rows, the switch ports hold none), then worked out again.
void BM_LoadRefresh(benchmark::State& state) {
    const int devices = static_cast<int>(state.range(0));
    BenchLab lab("link-load-" + std::to_string(devices));
    if (!open_exported(lab, tw::bench::groups_of_four(devices / 4))) state.SkipWithError("the lab did not load");
    std::string forget_switch_ports = "UPDATE routervariables SET ";
    for (int g = 1; g <= devices / 4; ++g)
        forget_switch_ports += std::string(g > 1 ? ", " : "") + "\"SW" + std::to_string(g) + "\" = ''";
    forget_switch_ports += " WHERE Config_Variable LIKE 'FastEthernet%\\_line' ESCAPE '\\'"
                           " OR Config_Variable LIKE 'FastEthernet%\\_prot' ESCAPE '\\'";
    for (auto _ : state) {
        state.PauseTiming();
        tw::db::Transaction tx(lab.db);
        lab.db.exec("UPDATE int_det SET line = shutdown, prot = shutdown");
        lab.db.exec(forget_switch_ports);
        state.ResumeTiming();
        tw::sim::refresh_link_states(lab.sim);
        state.PauseTiming();
        tx.commit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadRefresh)->ArgName("devices")->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
