// Start-up: the data source is rewritten at every start and follows the
// program folder, or the person is told why it could not be; a missing
// database is an error with a message; the designer opens only the database
// of its own program folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shared/db/datasource.h"
#include "sim/app/startup.h"
#include "support/limited_folder.h"
#include "support/program_folder.h"

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(StartupTest, RegistersTheDataSourceOfThisProgramFolderAtEveryStart) {
    tw::test::ProgramFolder folder;
    const fs::path config = folder.path() / "config";
    fs::create_directories(config);
    {
        std::ofstream stale(tw::db::data_source_file(config));
        stale << "[wrenfeld02]\nDBQ=/elsewhere/old.db\nExtra=1\n";
    }
    auto started = tw::sim::start_simulator(folder.path(), config);
    ASSERT_TRUE(started.db);
    EXPECT_EQ(started.data_source_problem, "");
    EXPECT_EQ(tw::db::read_data_source(config), folder.db_path());
    const std::string ini = slurp(tw::db::data_source_file(config));
    EXPECT_EQ(ini.find("Extra"), std::string::npos);
    EXPECT_NE(ini.find("\nPWD=\n"), std::string::npos);
    EXPECT_NE(ini.find("[wrenfeld02\\Engines\\Jet]"), std::string::npos);
    EXPECT_NE(ini.find("[ODBC Data Sources]\nwrenfeld02="), std::string::npos);
    // A second start writes the same content and still opens the database.
    started.db.reset();
    started = tw::sim::start_simulator(folder.path(), config);
    EXPECT_EQ(slurp(tw::db::data_source_file(config)), ini);
}

TEST(StartupTest, MissingOrForeignDatabaseIsReportedWithAMessage) {
    tw::test::ProgramFolder folder;
    const fs::path config = folder.path() / "config";
    fs::remove(folder.db_path());
    try {
        tw::sim::start_simulator(folder.path(), config);
        FAIL() << "opened a missing database";
    } catch (const tw::db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("commandsbackup.db"), std::string::npos);
    }
    { std::ofstream junk(folder.db_path()); junk << "this is not a database"; }
    EXPECT_THROW(tw::sim::start_simulator(folder.path(), config), tw::db::Error);
}

// A data source that cannot be written is told, with its file and reason,
// and the simulator still starts; the record left from another program
// folder then leads the designer nowhere.
TEST(StartupTest, ADataSourceThatCannotBeWrittenIsToldAndItsStaleRecordRefused) {
    tw::test::ProgramFolder here, elsewhere;
    const fs::path config = here.path() / "config";
    fs::create_directories(config);
    ASSERT_EQ(tw::db::write_data_source(config, elsewhere.db_path()), "");
    EXPECT_EQ(tw::db::designer_database(config, elsewhere.path()), elsewhere.db_path());

    // A folder under the file's name.
    const fs::path ini = tw::db::data_source_file(config);
    fs::rename(ini, config / "kept.ini");
    fs::create_directory(ini);
    auto started = tw::sim::start_simulator(here.path(), config);
    EXPECT_TRUE(started.db);
    EXPECT_NE(started.data_source_problem.find("cannot be registered in " + ini.string() + " (Not a plain file)"),
              std::string::npos)
        << started.data_source_problem;
    fs::remove(ini);
    fs::rename(config / "kept.ini", ini);

    // A read-only folder: the record of the other folder stays, and the
    // designer of this folder refuses it, naming both databases.
    const auto verdict = tw::test::in_limited_folder(config, tw::test::FolderLimit::ReadOnly, [&] {
        const auto read_only = tw::sim::start_simulator(here.path(), config);
        EXPECT_TRUE(read_only.db);
        EXPECT_NE(read_only.data_source_problem.find("(Read-only file system)"), std::string::npos)
            << read_only.data_source_problem;
    });
    if (verdict) EXPECT_TRUE(*verdict);
    try {
        tw::db::designer_database(config, here.path());
        ADD_FAILURE() << "the designer opened another folder's database";
    } catch (const tw::db::Error& e) {
        EXPECT_NE(std::string(e.what()).find(elsewhere.db_path().string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(here.db_path().string()), std::string::npos) << e.what();
    }
    fs::remove(ini);
    EXPECT_THROW(tw::db::designer_database(config, here.path()), tw::db::Error) << "no record at all";
}

}  // namespace
