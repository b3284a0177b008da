// libFuzzer target over the lab file readers: any bytes, read as a config
// file and as an export file, must end in a loaded lab or a LabFileError or
// database error, never in a crash. Each run is rolled back, so every input
// starts from the shipped database.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include <unistd.h>

#include "shared/db/db.h"
#include "sim/app/sim.h"
#include "sim/labfiles/lab_text.h"
#include "sim/labfiles/load_pipelines.h"

namespace {

namespace fs = std::filesystem;
namespace lf = tw::sim::labfiles;

struct World {
    fs::path folder;
    std::unique_ptr<tw::db::Db> db;
    tw::sim::ScriptedUi ui;
};

World& world() {
    static World w = [] {
        World x;
        x.folder = fs::temp_directory_path() / ("tw-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(x.folder);
        fs::copy_file(fs::path(TW_BIN_DIR) / "commandsbackup.db", x.folder / "commandsbackup.db",
                      fs::copy_options::overwrite_existing);
        x.db = std::make_unique<tw::db::Db>((x.folder / "commandsbackup.db").string());
        return x;
    }();
    return w;
}

void load(World& w, const lf::LabFile& file, bool config) {
    lf::NoProgress progress;
    tw::sim::Sim sim(*w.db, w.folder, w.ui);
    try {
        tw::db::Transaction tx(*w.db);  // never committed
        if (config)
            lf::load_config_steps(sim, file, progress);
        else
            lf::open_exported_file_steps(sim, file, progress);
    } catch (const lf::LabFileError&) {
    } catch (const tw::db::Error&) {
    }
    w.db->clear_cache();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    lf::LabFile file;
    try {
        file = lf::parse_lab_text(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.exp");
    } catch (const lf::LabFileError&) {
        return 0;
    }
    load(w, file, true);
    load(w, file, false);
    return 0;
}
