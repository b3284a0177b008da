// The simulator's whole run-time state in one object, grouped by owner. There
// are no globals: a test can run several labs side by side, each with its own
// Sim over its own database.
#pragma once

#include <filesystem>

#include "shared/db/db.h"
#include "sim/app/clock.h"
#include "sim/app/interpreter_state.h"
#include "sim/app/protocol_state.h"
#include "sim/app/table_set.h"
#include "sim/app/ui_port.h"
#include "sim/app/window_state.h"
#include "sim/app/console_state.h"
#include "sim/app/reach_state.h"
#include "sim/app/scratch.h"

namespace tw::sim {

struct Sim {
    Sim(db::Db& database, std::filesystem::path folder, UiPort& ui_port)
        : db(database), program_folder(std::move(folder)), ui(ui_port) {}

    db::Db& db;
    std::filesystem::path program_folder;
    UiPort& ui;
    TableSet tables;
    InterpreterState interp;
    WindowState window;
    LabState lab;
    ProtocolState protocols;
    ConsoleState console;
    ReachState reach;
    Clock clock;
    ShowScratch show_scratch;
};

}  // namespace tw::sim
