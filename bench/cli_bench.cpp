// Replays a 1,500-line console session on the default lab: each line is
// typed at the prompt and Enter pressed, through the interpreter, the
// variable writer and the console's rewrite. Reports the time per line; and
// the time of a line on the default lab (11 devices) and on a loaded lab of
// 200, which should be about the same.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_lab.h"
#include "generated_lab_file.h"
#include "sim/cli/device_switch.h"
#include "sim/cli/window_load.h"
#include "sim/cli/console.h"
#include "sim/labfiles/load_pipelines.h"

namespace {

namespace fs = std::filesystem;
using tw::bench::BenchLab;
using tw::sim::cli::Console;

const std::vector<std::string> kCycle = {
    "enable",          "configure terminal", "hostname Core",    "line console 0",   "password amber",
    "exit",            "banner motd #Hello#", "interface serial 0", "exit",          "line vty 0 4",
    "login",           "end",                "copy running-config tftp:", "10.0.0.9", "conf t",
    "hostn R1",        "no banner motd",     "enbl",             "exit",             "disable",
};

void type_lines(Console& console, int lines) {
    for (int i = 0; i < lines; ++i) {
        console.paste(kCycle[i % kCycle.size()]);
        console.key(Console::kEnter);
    }
}

void per_line(benchmark::State& state, int lines) {
    state.SetItemsProcessed(state.iterations() * lines);
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(state.iterations() * lines),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A fresh screen, as after a long session scrolled away; the caret goes back
// to the prompt line.
void fresh_screen(BenchLab& lab, Console& console) {
    lab.sim.console.text = lab.sim.console.text.substr(lab.sim.console.text.size() - 200);
    console.click();
}

void BM_ConsoleSession(benchmark::State& state) {
    BenchLab lab("cli-session");
    tw::sim::load_simulator_window(lab.sim);
    tw::sim::switch_console_device(lab.sim, "R1");
    Console console(lab.sim);
    constexpr int kLines = 1500;
    for (auto _ : state) {
        type_lines(console, kLines);
        state.PauseTiming();
        fresh_screen(lab, console);
        state.ResumeTiming();
    }
    per_line(state, kLines);
}
BENCHMARK(BM_ConsoleSession)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The default lab for 11 devices, otherwise a generated lab of that many
// loaded by Load Config.
void BM_ConsoleLine(benchmark::State& state) {
    const int devices = static_cast<int>(state.range(0));
    BenchLab lab("cli-line" + std::to_string(devices));
    tw::sim::load_simulator_window(lab.sim);
    if (devices != 11) {
        const fs::path file = lab.dir / "generated.con";
        std::ofstream(file, std::ios::binary) << tw::bench::generated_lab(lab.db, devices / 4);
        tw::sim::labfiles::NoProgress progress;
        if (!tw::sim::labfiles::load_config(lab.sim, file, progress)) state.SkipWithError("the lab did not load");
    }
    tw::sim::switch_console_device(lab.sim, "R1");
    Console console(lab.sim);
    const int lines = static_cast<int>(kCycle.size());
    std::int64_t rounds = 0;
    for (auto _ : state) {
        type_lines(console, lines);
        if (++rounds % 50 == 0) {
            state.PauseTiming();
            fresh_screen(lab, console);
            state.ResumeTiming();
        }
    }
    per_line(state, lines);
}
BENCHMARK(BM_ConsoleLine)->ArgName("devices")->Arg(11)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
