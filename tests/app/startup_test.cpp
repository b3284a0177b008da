// Start-up: the data source is rewritten at every start and follows the
// program folder; a missing database is an error with a message.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shared/db/datasource.h"
#include "sim/app/startup.h"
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
    auto db = tw::sim::start_simulator(folder.path(), config);
    ASSERT_TRUE(db);
    EXPECT_EQ(tw::db::read_data_source(config), folder.db_path());
    const std::string ini = slurp(tw::db::data_source_file(config));
    EXPECT_EQ(ini.find("Extra"), std::string::npos);
    EXPECT_NE(ini.find("\nPWD=\n"), std::string::npos);
    EXPECT_NE(ini.find("[wrenfeld02\\Engines\\Jet]"), std::string::npos);
    EXPECT_NE(ini.find("[ODBC Data Sources]\nwrenfeld02="), std::string::npos);
    // A second start writes the same content and still opens the database.
    db.reset();
    db = tw::sim::start_simulator(folder.path(), config);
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

}  // namespace
