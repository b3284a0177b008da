// A simulator over a private copy of the built program folder, with the
// helpers the lab file tests share: table dumps and small file fixtures.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shared/db/db.h"
#include "sim/app/sim.h"
#include "sim/labfiles/default_lab.h"
#include "sim/labfiles/load_pipelines.h"
#include "support/program_folder.h"

namespace tw::test {

struct LabFixture : ::testing::Test {
    ProgramFolder folder;
    sim::ScriptedUi ui;
    sim::Sim sim{folder.db(), folder.path(), ui};
    sim::labfiles::NoProgress progress;

    // The built-in lab, as the reset to it leaves the default table set.
    void open_default_lab() {
        sim::set_default_tablenames(sim.tables);
        sim::reset_bgp_tables(sim.db, sim.tables);
        ASSERT_TRUE(sim::labfiles::set_default(sim)) << ui.last_message;
        sim.lab.lab_file_path = "\\vantorel.exp";
    }

    // Every row of a table, in rowid order, one line per row.
    std::vector<std::string> dump(const std::string& table) {
        std::vector<std::string> rows;
        auto s = sim.db.query("SELECT * FROM " + db::quote_ident(table) + " ORDER BY rowid");
        while (s.next()) {
            std::string row;
            for (int c = 0; c < s.column_count(); ++c)
                row += (c ? "|" : "") + (s.is_null(c) ? std::string("<null>") : s.text(c));
            rows.push_back(row);
        }
        return rows;
    }
    long long count(const std::string& sql, const std::vector<db::Value>& values = {}) {
        auto v = sim.db.scalar(sql, values);
        return v ? std::get<std::int64_t>(*v) : -1;
    }
    std::filesystem::path write_file(const std::string& name, const std::string& bytes) {
        auto p = folder.path() / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    static std::string read_bytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::filesystem::path fixture(const std::string& name) {
        return std::filesystem::path(TW_FIXTURES_DIR) / "labs" / name;
    }
};

}  // namespace tw::test
