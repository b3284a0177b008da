// A simulator over a fresh copy of the built lab database in a temporary
// folder of its own, with the working table set selected: the empty lab the
// benchmarks build their topologies in.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "sim/app/sim.h"

namespace tw::bench {

struct BenchLab {
    explicit BenchLab(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("tw_bench_" + name)),
          db((prepare(dir), (dir / "commandsbackup.db").string())),
          sim(db, dir, ui) {
        sim::set_tablenames(sim.tables);
    }

    std::filesystem::path dir;
    db::Db db;
    sim::ScriptedUi ui;
    sim::Sim sim;

private:
    static void prepare(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(std::filesystem::path(TW_BIN_DIR) / "commandsbackup.db", dir / "commandsbackup.db",
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

}  // namespace tw::bench
