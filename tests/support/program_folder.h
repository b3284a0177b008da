// A temporary copy of the built program folder (the shipped database and data
// files), so a test can change the database without touching the build.
#pragma once

#include <filesystem>
#include <memory>

#include "shared/db/db.h"

namespace tw::test {

class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path db_path() const;
    // A connection to this folder's database, opened on first use.
    db::Db& db();

private:
    std::filesystem::path path_;
    std::unique_ptr<db::Db> db_;
};

}  // namespace tw::test
