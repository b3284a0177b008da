// Both manuals open at every named destination that their sources give: the
// manual window moves to the destination's page, and that page shows the
// heading the destination was set on. Every section of both trees and every
// lab caption of both index files leads to such a destination.
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <map>

#include "sim/windows/manual_index.h"
#include "sim/windows/manual_window.h"
#include "windows_fixture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using tw::ui::ManualWindow;

// Each "@dest NAME" of a manual source with the heading that follows it,
// without its markup.
std::map<std::string, QString> destinations_of(const fs::path& source) {
    std::map<std::string, QString> out;
    std::ifstream in(source);
    std::string pending;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("@dest ", 0) == 0) {
            pending = line.substr(6);
        } else if (!pending.empty() && line.rfind("#", 0) == 0) {
            out[pending] = QString::fromStdString(line).remove(QRegularExpression("^#+\\s*|[`*]")).simplified();
            pending.clear();
        }
    }
    return out;
}

QString page_text(ManualWindow& w) { return w.document()->getAllText(w.current_page()).text().simplified(); }

void expect_every_destination_opens(ManualWindow& window, const fs::path& source) {
    const auto destinations = destinations_of(source);
    EXPECT_GE(destinations.size(), 6u) << source;
    for (const auto& [name, heading] : destinations) {
        window.set_named_dest(name);
        EXPECT_TRUE(page_text(window).contains(heading)) << name << ": " << heading.toStdString();
    }
}

// The named destination each tree node leads to is one the manual sets.
void expect_tree_nodes_lead_to_destinations(ManualWindow& window, const fs::path& index, const fs::path& source) {
    const auto destinations = destinations_of(source);
    QTreeWidget* tree = window.tree();
    for (int s = 0; s < tree->topLevelItemCount(); ++s) {
        QTreeWidgetItem* section = tree->topLevelItem(s);
        window.node_clicked(section);
        EXPECT_TRUE(page_text(window).contains(section->text(0).simplified())) << section->text(0).toStdString();
        for (int l = 0; l < section->childCount(); ++l) {
            const std::string lab = section->child(l)->text(0).toStdString();
            EXPECT_TRUE(destinations.count(tw::ui::find_lab_destination(index, lab))) << lab;
        }
    }
}

TEST_F(WindowsTest, BothManualsOpenAtEveryNamedDestination) {
    const fs::path manuals = fs::path(TW_SOURCE_DIR) / "data/manuals";
    ManualWindow& essentials = windows.open_essentials_window();
    expect_every_destination_opens(essentials, manuals / "networking-essentials.md");
    expect_tree_nodes_lead_to_destinations(essentials, folder.path() / "lab_basic_network.txt",
                                           manuals / "networking-essentials.md");
    ManualWindow& labs = windows.open_labs_window();
    expect_every_destination_opens(labs, manuals / "lab-exercises.md");
    expect_tree_nodes_lead_to_destinations(labs, folder.path() / "labs-sim.txt", manuals / "lab-exercises.md");
}

}  // namespace
}  // namespace tw::test
