// The base figures: opening the lab database and one prepared lookup.
#include <benchmark/benchmark.h>

#include <string>

#include "shared/db/db.h"

namespace {

// Times the database layer alone, directly on the built database rather than a temporary copy, as
// neither benchmark issues a write.
const std::string kDb = std::string(TW_BIN_DIR) + "/commandsbackup.db";

void BM_OpenDatabase(benchmark::State& state) {
    for (auto _ : state) {
        // Destroyed at the end of each pass, so the time includes closing.
        tw::db::Db db(kDb);
        benchmark::DoNotOptimize(db.handle());
    }
}
BENCHMARK(BM_OpenDatabase);

void BM_PreparedLookup(benchmark::State& state) {
    // Opened before the loop, which keeps that cost out of the lookup's time.
    tw::db::Db db(kDb);
    for (auto _ : state) {
        auto v = db.scalar("SELECT count(*) FROM config_template WHERE Config_Variable = ?", {std::string("HostName")});
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_PreparedLookup);

}  // namespace
