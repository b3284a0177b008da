// The designer's figures: placing and cabling a design of 100 devices,
// moving a device that has 20 links, with and without painting the canvas
// (a move should repaint well within a frame, 16 ms), and exporting a
// design of 100 devices as a lab file and opening it in the simulator (aim:
// well under a second each).
#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench_lab.h"
#include "designer/core/address_assign.h"
#include "designer/core/design.h"
#include "designer/core/export.h"
#include "designer/editor/design_canvas.h"
#include "designer/scripted_port.h"
#include "sim/app/sim.h"
#include "sim/app/ui_port.h"
#include "sim/labfiles/load_pipelines.h"

namespace {

namespace fs = std::filesystem;

// A private copy of the shipped database, with the icons the canvas paints.
struct Folder {
    // Declared first so that it is removed after the database is closed.
    tw::bench::TempFolder temp;
    fs::path path;
    std::unique_ptr<tw::db::Db> db;
    explicit Folder(const std::string& name) : temp(name), path(temp.path) {
        fs::copy(fs::path(TW_BIN_DIR) / "icons", path / "icons", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        db = std::make_unique<tw::db::Db>(temp.database().string());
    }
};

void place(tw::designer::Design& design, tw::test::ScriptedPort& port, const char* model, double x, double y,
           const std::string& name) {
    port.hostnames = {name};
    design.drop(x, y, model);
}

void cable(tw::designer::Design& design, const std::string& a, const std::string& b) {
    auto centre = [&](const std::string& host) {
        for (const auto& d : design.canvas_devices)
            if (d.hostname == host) return std::pair{d.x + 15, d.y + 15};
        return std::pair{0.0, 0.0};
    };
    const auto [ax, ay] = centre(a);
    const auto [bx, by] = centre(b);
    design.drop(ax, ay, "Ethernet");
    design.left_press(bx, by);
}

// Ten switches in a chain, each with nine PCs: 100 devices, 99 cables.
void BM_PlaceAndConnect100Devices(benchmark::State& state) {
    Folder folder("place");
    tw::test::ScriptedPort port;
    tw::designer::Design design(*folder.db, port);
    for (auto _ : state) {
        design.load();
        for (int s = 0; s < 10; ++s) {
            const std::string sw = "SW" + std::to_string(s);
            place(design, port, "2950", 50.0 * s, 10, sw);
            if (s > 0) cable(design, sw, "SW" + std::to_string(s - 1));
            for (int p = 0; p < 9; ++p) {
                const std::string pc = "PC" + std::to_string(s * 9 + p);
                place(design, port, "PC", 50.0 * s, 60.0 + 45 * p, pc);
                cable(design, pc, sw);
            }
        }
        if (design.lines.size() != 99) state.SkipWithError("not every cable was made");
    }
}
BENCHMARK(BM_PlaceAndConnect100Devices)->Unit(benchmark::kMillisecond);

// Ten routers, each with a switch on its LAN and eight addressed PCs behind
// it; the routers in a serial chain: 100 devices, 99 cables.
bool design_100_devices(Folder& folder, tw::designer::Design& design, tw::test::ScriptedPort& port) {
    design.load();
    for (int r = 0; r < 10; ++r) {
        const std::string router = "R" + std::to_string(r), sw = "SW" + std::to_string(r);
        const std::string net = "10." + std::to_string(r) + ".0.";
        place(design, port, "2501", 60.0 * r, 10, router);
        place(design, port, "2950", 60.0 * r, 60, sw);
        cable(design, router, sw);
        tw::designer::assign_address(*folder.db, router, "2501", "Ethernet0", net + "1", "255.255.255.0");
        if (r > 0) {
            port.interfaces = {tw::designer::InterfaceChoice{"Serial0", false},
                               tw::designer::InterfaceChoice{"Serial1", true}};
            design.drop(60.0 * r + 15, 25, "Serial");
            design.left_press(60.0 * (r - 1) + 15, 25);
        }
        for (int p = 0; p < 8; ++p) {
            const std::string pc = "PC" + std::to_string(r * 8 + p);
            place(design, port, "PC", 60.0 * r, 110.0 + 45 * p, pc);
            cable(design, pc, sw);
            folder.db->exec("UPDATE ip SET ipadd = ?, maskadd = '255.255.255.0' WHERE hostname = ?",
                            {net + std::to_string(10 + p), pc});
        }
    }
    return design.canvas_devices.size() == 100 && design.lines.size() == 99;
}

void BM_Export100DeviceDesign(benchmark::State& state) {
    Folder folder("export");
    tw::test::ScriptedPort port;
    tw::designer::Design design(*folder.db, port);
    if (!design_100_devices(folder, design, port)) state.SkipWithError("the design is not whole");
    const fs::path file = folder.path / "lab.exp";
    for (auto _ : state) tw::designer::export_lab(*folder.db, "Hundred devices#Export", file);
}
BENCHMARK(BM_Export100DeviceDesign)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same export opened by the simulator, as Open Exported File does (aim:
// well under a second).
void BM_Load100DeviceExportInTheSimulator(benchmark::State& state) {
    Folder folder("load");
    tw::test::ScriptedPort port;
    tw::designer::Design design(*folder.db, port);
    if (!design_100_devices(folder, design, port)) state.SkipWithError("the design is not whole");
    const fs::path file = folder.path / "lab.exp";
    tw::designer::export_lab(*folder.db, "Hundred devices#Export", file);
    // The simulator is a program of its own, with its own connection.
    tw::db::Db database((folder.path / "commandsbackup.db").string());
    tw::sim::ScriptedUi ui;
    tw::sim::Sim sim(database, folder.path, ui);
    tw::sim::labfiles::NoProgress progress;
    for (auto _ : state)
        if (!tw::sim::labfiles::open_exported_file(sim, file, progress)) state.SkipWithError("the export did not load");
}
BENCHMARK(BM_Load100DeviceExportInTheSimulator)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A 2960-24TT-L cabled to 20 PCs around it, moved back and forth.
struct Star {
    Folder folder{"move"};
    tw::test::ScriptedPort port;
    tw::designer::Design design{*folder.db, port};
    Star() {
        design.load();
        place(design, port, "2960-24TT-L", 250, 200, "SW1");
        for (int p = 0; p < 20; ++p) {
            const std::string pc = "PC" + std::to_string(p);
            place(design, port, "PC", 20.0 + 50 * (p % 10), p < 10 ? 20 : 400, pc);
            cable(design, pc, "SW1");
        }
    }
    void move(int i) {
        const auto& sw = design.canvas_devices[0];
        design.left_press(sw.x + 10, sw.y + 10);
        design.begin_device_drag();
        design.drop(i % 2 ? 250 : 200, 200, "");
    }
};

void BM_MoveDeviceWith20Links(benchmark::State& state) {
    Star star;
    int i = 0;
    for (auto _ : state) star.move(i++);
    if (star.design.lines.size() != 20) state.SkipWithError("the links were not made");
}
BENCHMARK(BM_MoveDeviceWith20Links)->Unit(benchmark::kMillisecond);

void BM_MoveDeviceWith20LinksAndRepaint(benchmark::State& state) {
    Star star;
    tw::designer::DesignCanvas canvas(star.design, star.folder.path);
    canvas.resize(545, 449);
    int i = 0;
    for (auto _ : state) {
        star.move(i++);
        benchmark::DoNotOptimize(canvas.grab());
    }
}
BENCHMARK(BM_MoveDeviceWith20LinksAndRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
