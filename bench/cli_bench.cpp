// Replays a 500-line console session on the default lab: each line is typed
// at the prompt and Enter pressed, through the interpreter, the variable
// writer and the console's rewrite. Reports the time per line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "sim/cli/device_switch.h"
#include "sim/app/sim.h"
#include "sim/cli/window_load.h"
#include "sim/cli/console.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kCycle = {
    "enable",          "configure terminal", "hostname Core",    "line console 0",   "password cisco",
    "exit",            "banner motd #Hello#", "interface serial 0", "exit",          "line vty 0 4",
    "login",           "end",                "copy running-config tftp:", "10.0.0.9", "conf t",
    "hostn R1",        "no banner motd",     "enbl",             "exit",             "disable",
};

void BM_ConsoleSession(benchmark::State& state) {
    std::random_device rd;
    const fs::path folder = fs::temp_directory_path() / ("tw-cli-bench-" + std::to_string(rd()));
    fs::create_directories(folder);
    fs::copy_file(fs::path(TW_BIN_DIR) / "commandsbackup.db", folder / "commandsbackup.db");
    {
        tw::db::Db db((folder / "commandsbackup.db").string());
        tw::sim::ScriptedUi ui;
        tw::sim::Sim sim(db, folder, ui);
        tw::sim::load_simulator_window(sim);
        tw::sim::switch_console_device(sim, "R1");
        tw::sim::cli::Console console(sim);
        constexpr int kLines = 500;
        for (auto _ : state) {
            for (int i = 0; i < kLines; ++i) {
                console.paste(kCycle[i % kCycle.size()]);
                console.key(tw::sim::cli::Console::kEnter);
            }
            state.PauseTiming();
            // A fresh screen for the next round, as after a long session
            // scrolled away; the caret goes back to the prompt line.
            sim.console.text = sim.console.text.substr(sim.console.text.size() - 200);
            console.click();
            state.ResumeTiming();
        }
        state.SetItemsProcessed(state.iterations() * kLines);
        state.counters["per_line"] =
            benchmark::Counter(static_cast<double>(state.iterations() * kLines),
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    fs::remove_all(folder);
}

BENCHMARK(BM_ConsoleSession)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
