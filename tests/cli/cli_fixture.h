// A Sim over a private copy of the built program folder, with the default lab
// loaded as the simulator window loads it.
#pragma once

#include <memory>

#include "sim/app/sim.h"
#include "sim/cli/window_load.h"
#include "sim/cli/console.h"
#include "support/program_folder.h"

namespace tw::test {

struct CliFixture {
    CliFixture() : sim(folder.db(), folder.path(), ui), console(sim) { sim::load_simulator_window(sim); }

    // Types a line at the prompt and presses Enter.
    void type(const std::string& line) {
        console.paste(line);
        console.key(sim::cli::Console::kEnter);
    }

    ProgramFolder folder;
    sim::ScriptedUi ui;
    sim::Sim sim;
    sim::cli::Console console;
};

}  // namespace tw::test
