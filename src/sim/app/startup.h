// Start-up of the simulator: register the data source for the database in the
// program folder and open the one connection the process uses.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "shared/db/db.h"

namespace tw::sim {

struct Started {
    std::unique_ptr<db::Db> db;
    // Why the data source could not be written, for the person, or empty.
    std::string data_source_problem;
};

// Writes the data source and opens the database. Throws db::Error with the
// database's own message when the database cannot be opened.
Started start_simulator(const std::filesystem::path& program_folder, const std::filesystem::path& config_dir);

}  // namespace tw::sim
