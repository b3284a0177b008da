// A simulator over a fresh copy of the built lab database in a temporary
// folder of its own, with the working table set selected: the empty lab the
// benchmarks build their topologies in. The folder goes when the lab does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "sim/app/sim.h"

namespace tw::bench {

// A folder of its own under the temporary folder holding a copy of the built
// database; removed with all it holds when the benchmark is done. The process
// id keeps two benchmark runs at once apart.
struct TempFolder {
    explicit TempFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("tw-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
        std::filesystem::copy_file(std::filesystem::path(TW_BIN_DIR) / "commandsbackup.db", database(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path database() const { return path / "commandsbackup.db"; }

    std::filesystem::path path;
};

struct BenchLab {
    explicit BenchLab(const std::string& name)
        : folder(name), dir(folder.path), db(folder.database().string()), sim(db, dir, ui) {
        sim::set_tablenames(sim.tables);
    }

    // Declared first so that it is removed after the database is closed.
    TempFolder folder;
    std::filesystem::path dir;
    db::Db db;
    sim::ScriptedUi ui;
    sim::Sim sim;
};

}  // namespace tw::bench
