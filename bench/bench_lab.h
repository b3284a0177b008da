// A simulator over a private copy of the built lab database, for benchmarks
// that build their labs straight into the working tables.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sim/app/sim.h"

namespace tw::bench {

struct BenchLab {
    explicit BenchLab(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / name) {
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(std::filesystem::path(TW_BIN_DIR) / "commandsbackup.db", dir / "commandsbackup.db",
                                   std::filesystem::copy_options::overwrite_existing);
        db = std::make_unique<db::Db>((dir / "commandsbackup.db").string());
        sim = std::make_unique<sim::Sim>(*db, dir, ui);
        sim::set_tablenames(sim->tables);
    }

    // Types at the router R0 in privileged mode.
    void at_first_router() {
        auto& in = sim->interp;
        in.cur_device_name = in.cur_hostname = "R0";
        in.cur_device_type = 1;
        in.cur_prompt = "#";
    }

    std::filesystem::path dir;
    std::unique_ptr<db::Db> db;
    sim::ScriptedUi ui;
    std::unique_ptr<sim::Sim> sim;
    std::string farthest;  // the address the benchmark aims at
};

// The links of a chain of n routers and of a side-by-side grid, as pairs of
// router numbers.
inline std::vector<std::pair<int, int>> chain_links(int n) {
    std::vector<std::pair<int, int>> links;
    for (int i = 0; i + 1 < n; ++i) links.push_back({i, i + 1});
    return links;
}
inline std::vector<std::pair<int, int>> grid_links(int side) {
    std::vector<std::pair<int, int>> links;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) {
            if (c + 1 < side) links.push_back({r * side + c, r * side + c + 1});
            if (r + 1 < side) links.push_back({r * side + c, (r + 1) * side + c});
        }
    return links;
}

}  // namespace tw::bench
