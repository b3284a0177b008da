// A lab loaded into a fresh program folder, with a console to type at in the
// transcripts' notation ({click:PC1}, host dialog OKs, plain lines). Tests
// that run many commands on one lab and judge each reply use it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sim/app/sim.h"
#include "sim/app/ui_port.h"
#include "sim/cli/console.h"
#include "support/program_folder.h"

namespace tw::test {

using Lines = std::vector<std::string>;

class LabConsole {
public:
    LabConsole();

    // Loads a lab file named relative to tests/fixtures (.con: Load Config,
    // .exp: Open Exported File), or keeps the built-in lab for "default";
    // false when the load failed.
    bool load(const std::string& lab);
    // Types the lines; an error names a line the notation cannot read.
    std::string type(const Lines& lines);
    // What the console shows after the command typed at the device (a fresh
    // console there, in the device's first prompt, after the lines typed first).
    std::string run(const std::string& device, const std::string& line, const Lines& first = {});

    ProgramFolder folder;
    sim::ScriptedUi ui;
    sim::Sim sim;
    std::unique_ptr<sim::cli::Console> console;
};

}  // namespace tw::test
