// A simulator over a private copy of the program folder with one of the
// security fixture labs loaded, and a console to type at any of its devices.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sim/cli/device_switch.h"
#include "sim/app/sim.h"
#include "sim/cli/window_load.h"
#include "sim/cli/console.h"
#include "sim/labfiles/load_pipelines.h"
#include "support/program_folder.h"

namespace tw::test {

struct SecurityLab {
    explicit SecurityLab(const std::string& fixture) : sim(folder.db(), folder.path(), ui), console(sim) {
        sim::load_simulator_window(sim);
        sim::labfiles::NoProgress progress;
        const auto path = std::filesystem::path(TW_FIXTURES_DIR) / "security" / fixture;
        loaded = path.extension() == ".con" ? sim::labfiles::load_config(sim, path, progress)
                                            : sim::labfiles::open_exported_file(sim, path, progress);
    }

    // Clicks the device and types the lines from its user mode.
    void type_at(const std::string& device, const std::vector<std::string>& lines) {
        sim::switch_console_device(sim, sim::hostname_of_device(sim, device));
        for (const std::string& line : lines) {
            console.paste(line);
            console.key(sim::cli::Console::kEnter);
        }
    }

    // The text the console printed since the last call.
    std::string take_output() {
        if (seen_ > console.text().size()) seen_ = 0;
        std::string text = console.text().substr(seen_);
        seen_ = console.text().size();
        return text;
    }

    ProgramFolder folder;
    sim::ScriptedUi ui;
    sim::Sim sim;
    sim::cli::Console console;
    bool loaded = false;

private:
    std::size_t seen_ = 0;
};

}  // namespace tw::test
