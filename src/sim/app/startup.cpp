#include "startup.h"

#include "shared/db/datasource.h"

namespace tw::sim {

Started start_simulator(const std::filesystem::path& program_folder, const std::filesystem::path& config_dir) {
    const auto db_path = program_folder / db::kDatabaseFile;
    Started started;
    started.data_source_problem = db::write_data_source(config_dir, db_path);
    started.db = std::make_unique<db::Db>(db_path.string());
    // A file that opens but is not our database (or is damaged) must fail
    // here, with a message, rather than at the first command.
    if (!started.db->table_exists("config_template"))
        throw db::Error("the file is not a lab database (no table config_template): " + db_path.string());
    return started;
}

}  // namespace tw::sim
