// Reload answered No on a loaded lab file: the reloading device's
// configuration is read again from the file, without doubling the rows it
// fills; a lab file that is gone since the load fails the line and keeps the
// configuration.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/cli_fixture.h"
#include "sim/cli/device_switch.h"
#include "sim/core/config_store.h"
#include "sim/core/console_text.h"
#include "sim/labfiles/load_pipelines.h"

namespace {

namespace fs = std::filesystem;

class ReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        lab = f.folder.path() / "server_lab.exp";
        fs::copy_file(fs::path(TW_FIXTURES_DIR) / "cli" / "server_lab.exp", lab);
        tw::sim::labfiles::NoProgress progress;
        ASSERT_TRUE(tw::sim::labfiles::open_exported_file(f.sim, lab, progress)) << f.ui.last_message;
        tw::sim::switch_console_device(f.sim, "R1");
    }
    std::int64_t rows(const std::string& table) {
        return std::get<std::int64_t>(*f.sim.db.scalar("SELECT count(*) FROM " + table));
    }
    std::string last_line() const {
        auto l = tw::sim::core::console_lines(f.console.text());
        while (!l.empty() && l.back().empty()) l.pop_back();
        return l.empty() ? std::string() : l.back();
    }
    void rename_router(const std::string& name) {
        f.type("enable");
        f.type("configure terminal");
        f.type("hostname " + name);
        f.type("end");
        ASSERT_EQ(last_line(), name + "#");
    }
    tw::test::CliFixture f;
    fs::path lab;
};

TEST_F(ReloadTest, TheLoadRecordsItsFileAndNoReadsTheHeadAgainOnce) {
    EXPECT_EQ(f.sim.lab.loaded_lab_file, lab.string());
    const char* tables[] = {"device", "int_device", "int_det", "rout_dev", "route_ip", "ospf_ip", "eigrp_ip"};
    std::vector<std::int64_t> before;
    for (const char* t : tables) before.push_back(rows(t));
    const auto columns = f.sim.db.table_columns("routervariables").size();

    rename_router("Edge");
    f.ui.next_answer = tw::sim::Answer::No;
    f.type("reload");
    EXPECT_EQ(last_line(), "R1>");
    EXPECT_EQ(tw::sim::core::read_device_variable(f.sim, "hostname"), "R1");
    for (std::size_t i = 0; i < std::size(tables); ++i) EXPECT_EQ(rows(tables[i]), before[i]) << tables[i];
    EXPECT_EQ(f.sim.db.table_columns("routervariables").size(), columns);
    EXPECT_EQ(f.sim.lab.lab_description, "A router, a work station and a server on one switch#Server lab");
}

TEST_F(ReloadTest, ALabFileGoneSinceTheLoadKeepsTheConfiguration) {
    rename_router("Edge");
    ASSERT_TRUE(fs::remove(lab));
    ASSERT_FALSE(fs::exists(f.sim.lab.loaded_lab_file));
    f.ui.next_answer = tw::sim::Answer::No;
    f.type("reload");
    EXPECT_NE(f.console.text().find("% The command failed:"), std::string::npos);
    EXPECT_EQ(last_line(), "Edge#");
    EXPECT_EQ(tw::sim::core::read_device_variable(f.sim, "hostname"), "Edge");
    EXPECT_EQ(rows("device"), 4);
}

// Reload answered No gives back the reloading router's static routes and
// route maps as the lab has them, once, and leaves the other routers' alone:
// a route typed at R1 goes, one typed at R2 stays, none is doubled.
TEST(ReloadRoutesTest, NoGivesBackTheLabsRoutesOfTheReloadingRouterOnly) {
    tw::test::CliFixture f;
    tw::sim::labfiles::NoProgress progress;
    ASSERT_TRUE(tw::sim::labfiles::load_config(f.sim, fs::path(TW_FIXTURES_DIR) / "routing" / "saved_routes.con",
                                               progress))
        << f.ui.last_message;
    auto rows = [&](const std::string& where) {
        return std::get<std::int64_t>(*f.sim.db.scalar("SELECT count(*) FROM " + where));
    };
    ASSERT_EQ(rows("staticroutedet"), 4);
    ASSERT_EQ(rows("rout_map_tbl"), 3);
    const std::string r1 = "staticroutedet WHERE refdev = (SELECT dev_no FROM rout_dev WHERE dev_name = 'R1')";
    const std::int64_t r1_routes = rows(r1);
    for (const char* router : {"R2", "R1"}) {
        tw::sim::switch_console_device(f.sim, router);
        for (const char* line : {"enable", "configure terminal", "ip route 172.31.0.0 255.255.0.0 10.1.1.9", "end"})
            f.type(line);
    }
    ASSERT_EQ(rows("staticroutedet"), 6);
    f.ui.next_answer = tw::sim::Answer::No;
    f.type("reload");
    EXPECT_EQ(rows(r1), r1_routes);
    EXPECT_EQ(rows("staticroutedet"), 5);
    EXPECT_EQ(rows("rout_map_tbl"), 3);
    EXPECT_EQ(rows("rout_dev"), 5);
}

}  // namespace
