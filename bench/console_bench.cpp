// What one key and one Enter cost in the console, on a fresh console and
// after 2 MB of earlier output (an hour of show running-config). The console
// keeps a bounded scrollback, so both should cost about the same.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_lab.h"
#include "sim/cli/device_switch.h"
#include "sim/app/sim.h"
#include "sim/cli/window_load.h"
#include "sim/cli/console.h"
#include "sim/core/console_text.h"

namespace {

namespace fs = std::filesystem;
using tw::sim::cli::Console;

// A simulator on a copy of the shipped database, at R1's privileged prompt.
class ConsoleAtR1 {
public:
    ConsoleAtR1() : folder_("console"), db_(folder_.database().string()), sim_(db_, folder_.path, ui_) {
        tw::sim::load_simulator_window(sim_);
        tw::sim::switch_console_device(sim_, "R1");
        console_.paste("enable");
        console_.key(Console::kEnter);
        prompt_ = sim_.console.text.substr(sim_.console.text.rfind("\r\n", sim_.console.text.size() - 3) + 2);
    }

    // The console as it stands after earlier_bytes of output, at the prompt.
    void reset(std::size_t earlier_bytes) {
        if (earlier_bytes_ != earlier_bytes) {
            const std::string line = " ip address 10.1.1.1 255.255.255.0 secondary   ! earlier output\r\n";
            earlier_.clear();
            while (earlier_.size() < earlier_bytes) earlier_ += line;
            earlier_bytes_ = earlier_bytes;
        }
        tw::sim::core::set_console_text(sim_, earlier_ + prompt_);
        console_.click();
    }

    Console& console() { return console_; }
    std::size_t text_size() const { return sim_.console.text.size(); }

private:
    // Declared first so that it is removed after the database is closed.
    tw::bench::TempFolder folder_;
    tw::db::Db db_;
    tw::sim::ScriptedUi ui_;
    tw::sim::Sim sim_;
    Console console_{sim_};
    std::string prompt_;
    std::string earlier_;
    std::size_t earlier_bytes_ = 0;
};

// A typed character and the Backspace that takes it back: two keys.
void BM_ConsoleKey(benchmark::State& state) {
    ConsoleAtR1 c;
    c.reset(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        c.console().key('x');
        c.console().key(Console::kBackspace);
    }
    state.counters["per_key"] = benchmark::Counter(static_cast<double>(state.iterations() * 2),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["text_kb"] = static_cast<double>(c.text_size()) / 1024;
}

// "show clock" and Enter. Every hundred lines the console goes back to the
// earlier text, so that the fresh console stays fresh; the one after 2 MB
// keeps growing and being cut back meanwhile, as a long session does.
void BM_ConsoleEnter(benchmark::State& state) {
    ConsoleAtR1 c;
    std::int64_t n = 0;
    for (auto _ : state) {
        if (n++ % 100 == 0) {
            state.PauseTiming();
            c.reset(static_cast<std::size_t>(state.range(0)));
            state.ResumeTiming();
        }
        c.console().paste("show clock");
        c.console().key(Console::kEnter);
    }
    state.counters["text_kb"] = static_cast<double>(c.text_size()) / 1024;
}

BENCHMARK(BM_ConsoleKey)->Arg(0)->Arg(2 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConsoleEnter)->Arg(0)->Arg(2 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
