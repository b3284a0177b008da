// tw-dbbuild DATA_DIR OUT_DB: builds the shipped lab database from the
// readable sources under DATA_DIR. The database is written to a temporary
// file first and renamed at the end, so a failed build never leaves a
// half-built database in the program folder.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "steps.h"

namespace tw::dbbuild {

// Binary mode hands the bytes over unchanged, so CR LF files keep their CR and line-based readers
// have to strip it. An empty file gives an empty string, not an error.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void load_schema(db::Db& db, const std::filesystem::path& data_dir) {
    db.exec_script(read_file(data_dir / "schema.sql"));
}

void load_lookups(db::Db& db, const std::filesystem::path& data_dir) {
    std::vector<std::filesystem::path> files;
    // The lookups folder is optional: without it nothing is loaded and the build goes on.
    if (!std::filesystem::is_directory(data_dir / "lookups")) return;
    for (const auto& e : std::filesystem::directory_iterator(data_dir / "lookups"))
        if (e.path().extension() == ".sql") files.push_back(e.path());
    // A directory iterator promises no order, so sorting makes the scripts run the same way on
    // every machine.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) db.exec_script(read_file(f));
}

}  // namespace tw::dbbuild

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::fprintf(stderr, "usage: tw-dbbuild DATA_DIR OUT_DB\n");
        return 2;
    }
    const fs::path data_dir = argv[1];
    const fs::path out = argv[2];
    const fs::path tmp = out.string() + ".tmp";
    try {
        // Remains of an earlier run would otherwise be opened as the new database. Removing a file
        // that does not exist is not an error.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(tmp.string() + suffix);
        {
            tw::db::Db db(tmp.string(), true);
            tw::db::Transaction tx(db);
            // The order matters: the schema creates the tables the later steps fill, and
            // load_config_template reads the variable names out of the command tables that
            // compile_vocabulary has written.
            tw::dbbuild::load_schema(db, data_dir);
            tw::dbbuild::load_lookups(db, data_dir);
            tw::dbbuild::compile_vocabulary(db, data_dir);
            tw::dbbuild::load_config_template(db, data_dir);
            tw::dbbuild::load_device_catalogue(db, data_dir);
            tw::dbbuild::load_default_lab(db, data_dir);
            tx.commit();
            // Only the main file is renamed, so the write-ahead log must be emptied into it first.
            // SQLite cannot checkpoint inside an open write transaction, hence the place after the
            // commit.
            db.exec_script("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        // A log left beside the old database does not belong to the new file and must not be found
        // next to it under the same name.
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(out.string() + suffix);
        fs::rename(tmp, out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tw-dbbuild: %s\n", e.what());
        return 1;
    }
    return 0;
}
