/*
 * Copies the built program folder to a temporary place, opens the copy's database on demand and
 * deletes the copy at the end. The process id and a counter keep the folders of parallel processes
 * and of several objects apart.
 */
#include "program_folder.h"

#include <atomic>
#include <string>
#include <unistd.h>

#include "shared/db/datasource.h"

namespace tw::test {

namespace fs = std::filesystem;

ProgramFolder::ProgramFolder() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("tw-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
    // Copy the program folder's data files, not the executables.
    for (const auto& entry : fs::directory_iterator(TW_BIN_DIR)) {
        // Directories usually carry the execute bit too, so only regular files are tested for it.
        if (entry.is_regular_file() && (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none)
            continue;
        fs::copy(entry.path(), path_ / entry.path().filename(), fs::copy_options::recursive);
    }
}

ProgramFolder::~ProgramFolder() {
    // The connection is closed before its file is removed; the error_code overload reports a
    // failed removal without throwing from the destructor.
    db_.reset();
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path ProgramFolder::db_path() const { return path_ / db::kDatabaseFile; }

db::Db& ProgramFolder::db() {
    if (!db_) db_ = std::make_unique<db::Db>(db_path().string());
    return *db_;
}

}  // namespace tw::test
