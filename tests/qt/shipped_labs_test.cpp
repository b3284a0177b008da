// Every lab exercise that the Labs window lists, loaded as a learner loads
// it: its caption names a lab file in the lab path list and a page of the
// manual, the file loads through the lab dialog, the diagram shows its
// picture with every clickable device a device of the lab, and a transcript
// follows its page.
#include <QCoreApplication>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTreeWidget>

#include <filesystem>
#include <set>

#include "sim/core/program_path.h"
#include "sim/windows/lab_dialog.h"
#include "sim/windows/manual_index.h"
#include "sim/windows/manual_window.h"
#include "sim/windows/sim_window.h"
#include "sim/windows/text_lines.h"
#include "windows_fixture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using tw::ui::DiagramView;
using tw::ui::ManualWindow;

std::set<std::string> lab_devices(tw::sim::Sim& sim) {
    std::set<std::string> names;
    auto st = sim.db.query("SELECT Device_Name FROM device");
    while (st.next()) names.insert(st.text(0));
    return names;
}

// The devices a learner can click in the diagram: each clickable icon or
// spot is pressed and must make one of the lab's devices current.
void expect_clickable_devices(tw::sim::Sim& sim, DiagramView& diagram, const std::string& lab) {
    const auto devices = lab_devices(sim);
    int clickable = 0;
    if (diagram.view() == DiagramView::View::Icons) {
        for (int n = 0; n < diagram.icon_count(); ++n, ++clickable)
            EXPECT_TRUE(devices.count(diagram.icon_device(n))) << lab << ": icon " << diagram.icon_device(n);
    } else {
        auto st = sim.db.query("SELECT hostname, xpos, ypos FROM devicenames ORDER BY rowid");
        while (st.next()) {
            ++clickable;
            diagram.press_at(static_cast<double>(st.integer(1)) + 15, static_cast<double>(st.integer(2)) + 15);
            EXPECT_EQ(sim.interp.cur_device_name, st.text(0)) << lab << ": the spot of " << st.text(0);
        }
    }
    EXPECT_GE(clickable, 2) << lab;
}

TEST_F(WindowsTest, EveryListedLabLoadsWithItsPictureItsPageAndItsTranscript) {
    ManualWindow& labs = windows.open_labs_window();
    QTreeWidget* tree = labs.tree();
    ASSERT_EQ(tree->topLevelItemCount(), 7);
    int count = 0;
    for (int s = 0; s < tree->topLevelItemCount(); ++s) {
        QTreeWidgetItem* section = tree->topLevelItem(s);
        EXPECT_GE(section->childCount(), 2) << section->text(0).toStdString();
        for (int l = 0; l < section->childCount(); ++l, ++count) {
            const QString caption = section->child(l)->text(0);
            const std::string lab = caption.toStdString();
            const std::string path = tw::ui::find_lab_path(fs::path(TW_BIN_DIR) / "load_labs.txt", lab);
            ASSERT_FALSE(path.empty()) << lab;
            const std::string stem = fs::path(tw::sim::core::program_path({}, path)).stem().string();
            EXPECT_TRUE(fs::exists(fs::path(TW_SOURCE_DIR) / "tests/transcripts" / ("lab_" + stem + ".txt"))) << lab;

            labs.node_clicked(section->child(l));
            ui.messages.clear();
            windows.lab_dialog()->load_lab();
            for (const auto& m : ui.messages)
                EXPECT_EQ(m, "Load Lab Success: Lab has been Successfully loaded into the Simulator") << lab;
            EXPECT_EQ(sim.lab.lab_description.substr(sim.lab.lab_description.rfind('#') + 1), lab);
            DiagramView& diagram = *windows.sim_window()->diagram();
            EXPECT_FALSE(diagram.picture()->pixmap().isNull()) << lab;
            expect_clickable_devices(sim, diagram, lab);
            EXPECT_TRUE(labs.document()->getAllText(labs.current_page()).text().contains(caption)) << lab;
            // The dialog closes itself; let it go before the next lab opens one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_GE(count, 16);
}

}  // namespace
}  // namespace tw::test
