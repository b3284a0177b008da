// The manual windows: their trees, the named destinations they move to, and
// the lab dialog that a lab of the lab exercises window opens.
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfView>
#include <QScrollBar>
#include <QTreeWidget>
#include <QCoreApplication>
#include <QTreeWidgetItemIterator>

#include <filesystem>
#include <set>

#include <fstream>

#include "sim/windows/lab_dialog.h"
#include "sim/windows/main_window.h"
#include "sim/windows/manual_index.h"
#include "sim/windows/manual_window.h"
#include "sim/windows/pdf_destinations.h"
#include "sim/windows/sim_window.h"
#include "windows_fixture.h"

namespace tw::test {
namespace {

using tw::ui::ManualWindow;

QTreeWidgetItem* node(QTreeWidget* tree, const QString& caption) {
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QString page_text(ManualWindow& w) { return w.document()->getAllText(w.current_page()).text(); }

TEST_F(WindowsTest, NetworkingEssentialsMovesToSectionsAndLabs) {
    windows.main_window().open_essentials();
    ManualWindow* w = windows.essentials_window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Networking Essentials");
    EXPECT_FALSE(windows.main_window().action("mnunetwork")->isEnabled());
    ASSERT_EQ(w->document()->status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(w->current_page(), 0);

    const struct {
        const char* caption;
        const char* heading;
    } cases[] = {
        {"Frequently used TCP/IP Protocols", "Frequently used TCP/IP Protocols"},
        {"Introduction", "Introduction"},
        {"3-layer Hierarchical model", "3-layer Hierarchical model"},
        {"Appendix", "Private address ranges"},
        {"Router Connectivity", "Router Connectivity"},
        {"Using ping and tracert", "Using ping and tracert"},
    };
    for (const auto& c : cases) {
        QTreeWidgetItem* item = node(w->tree(), c.caption);
        ASSERT_NE(item, nullptr) << c.caption;
        w->node_clicked(item);
        EXPECT_GT(w->current_page(), 0) << c.caption;
        EXPECT_TRUE(page_text(*w).contains(c.heading)) << c.caption;
    }
    w->close();
    EXPECT_TRUE(windows.main_window().action("mnunetwork")->isEnabled());
}

// Every entry of the networking essentials tree, section or lab, brings the
// page that begins with its heading; the manual's chapters and their index
// entries are written with the same captions. A lab entry must name a
// destination the PDF holds, and the click must land on that destination.
TEST_F(WindowsTest, EveryEssentialsEntryOpensItsOwnPage) {
    windows.main_window().open_essentials();
    ManualWindow* w = windows.essentials_window();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->document()->status(), QPdfDocument::Status::Ready);
    const std::filesystem::path program = folder.path();
    const auto index = program / "lab_basic_network.txt";
    const auto dests = tw::ui::load_pdf_destinations(program / "labs/Basic-Networking-Lab-Manual.pdf");
    std::set<int> destination_pages;
    for (const auto& [name, page] : dests) destination_pages.insert(page);

    int entries = 0;
    for (QTreeWidgetItemIterator it(w->tree()); *it; ++it, ++entries) {
        QTreeWidgetItem* item = *it;
        const QString caption = item->text(0);
        w->node_clicked(item);
        if (item->parent()) {
            const std::string dest = tw::ui::find_lab_destination(index, caption.toStdString());
            ASSERT_EQ(dests.count(dest), 1u) << caption.toStdString() << " names #" << dest;
            EXPECT_EQ(w->current_page(), dests.at(dest)) << caption.toStdString();
        } else {
            EXPECT_EQ(destination_pages.count(w->current_page()), 1u) << caption.toStdString();
        }
        EXPECT_TRUE(page_text(*w).simplified().contains(caption)) << caption.toStdString();
    }
    EXPECT_GE(entries, 40);
}

TEST_F(WindowsTest, LabExercisesReplacesTheMainWindowUntilItCloses) {
    tw::ui::MainWindow& main = windows.main_window();
    main.show();
    main.open_lab_exercises();
    ManualWindow* labs = windows.labs_window();
    ASSERT_NE(labs, nullptr);
    EXPECT_EQ(labs->windowTitle(), "Labs");
    EXPECT_FALSE(main.isVisible());
    EXPECT_TRUE(windows.manual.labs_from_main_menu);

    labs->node_clicked(node(labs->tree(), "Switch Configuration and Troubleshooting Labs"));
    EXPECT_TRUE(page_text(*labs).contains("Switch Configuration and Troubleshooting Labs"));

    labs->close();
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.action("mnudunlinman")->isEnabled());
    EXPECT_FALSE(windows.manual.labs_from_main_menu);
    EXPECT_EQ(tw::ui::window_settings()->value("frmLabs/Max").toString(), "0");
}

TEST_F(WindowsTest, LabClickOpensTheDialogAndViewLabShowsItsPage) {
    ManualWindow& labs = windows.open_labs_window();
    labs.node_clicked(node(labs.tree(), "Lab 12: Troubleshooting a Router Interface"));
    EXPECT_FALSE(labs.isVisible());
    EXPECT_EQ(windows.manual.sel_lab_caption, "Lab 12: Troubleshooting a Router Interface");
    tw::ui::LabDialog* dialog = windows.lab_dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Kestrix - Labs");
    auto* name = dialog->findChild<QLineEdit*>("txtlabname");
    EXPECT_EQ(name->text(), "Lab Exercise- Lab 12: Troubleshooting a Router Interface");
    // Longer than its box, the name reads from its start.
    ASSERT_TRUE(dialog->isVisible());
    name->grab();  // laid out as drawn
    EXPECT_LE(name->cursorPositionAt(QPoint(name->contentsRect().left() + 6, name->height() / 2)), 1);

    dialog->view_lab();
    EXPECT_TRUE(labs.isVisible());
    EXPECT_TRUE(page_text(labs).contains("Lab 12: Troubleshooting a Router Interface"));
}

// The page of a lab in the lab exercises manual.
int lab_page(const std::filesystem::path& program, const std::string& caption) {
    return tw::ui::load_pdf_destinations(program / "labs/Orvik-Manual.pdf")
        .at(tw::ui::find_lab_destination(program / "labs-sim.txt", caption));
}

// Where the view stands on a page, told by the view's own page tops (where
// it scrolls to for a jump to a page): 0 at the page's top, 1 at the next
// page's.
double place_on_page(ManualWindow& w, int page) {
    QScrollBar* bar = w.pdf_view()->verticalScrollBar();
    QPdfPageNavigator* navigator = w.pdf_view()->pageNavigator();
    const int shown = bar->value();
    auto top = [&](int p) {
        navigator->jump(p == 0 ? 1 : 0, {}, 0);
        navigator->jump(p, {}, 0);
        return bar->value();
    };
    const int top_of_page = top(page), top_of_next = top(page + 1);
    bar->setValue(shown);
    return (shown - top_of_page) / static_cast<double>(top_of_next - top_of_page);
}

// A lab picked in the maximised browser: the browser hides, and comes back
// at the lab's page from its top, by View Lab or after Load Lab. The window
// manager shows it again at its normal size first, then maximised.
TEST_F(WindowsTest, ViewLabAndLoadLabTurnTheMaximisedBrowserToTheLabsPage) {
    struct Case {
        const char* lab;
        void (tw::ui::LabDialog::*button)();
    } cases[] = {
        {"Lab 4: Troubleshooting a Wireless Connection", &tw::ui::LabDialog::view_lab},
        {"Lab 7: Basic Router Configuration", &tw::ui::LabDialog::load_lab},
        {"Lab 4: Troubleshooting a Wireless Connection", &tw::ui::LabDialog::view_lab},
    };
    ManualWindow& labs = windows.open_labs_window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lab);
        labs.resize(1600, 970);
        QCoreApplication::processEvents();
        labs.node_clicked(node(labs.tree(), c.lab));
        labs.resize(800, 560);
        (windows.lab_dialog()->*c.button)();
        labs.resize(1600, 970);
        QCoreApplication::processEvents();
        ASSERT_TRUE(labs.isVisible());
        const int page = lab_page(folder.path(), c.lab);
        EXPECT_EQ(labs.current_page(), page);
        EXPECT_NEAR(place_on_page(labs, page), 0, 0.01);
    }
}

TEST_F(WindowsTest, TheLabsManualKeepsItsPlaceWhenRestoredAndMaximised) {
    ManualWindow& labs = windows.open_labs_window();
    labs.show();
    labs.resize(1600, 970);
    QCoreApplication::processEvents();
    const char* lab4 = "Lab 4: Troubleshooting a Wireless Connection";
    labs.node_clicked(node(labs.tree(), lab4));
    windows.lab_dialog()->view_lab();
    QCoreApplication::processEvents();
    // Read a little way down the page: restored and maximised again, the
    // view stays at that place, not at the page's top.
    const int page = lab_page(folder.path(), lab4);
    QScrollBar* bar = labs.pdf_view()->verticalScrollBar();
    bar->setValue(bar->value() + bar->pageStep() / 2);
    const double place = place_on_page(labs, page);
    ASSERT_GT(place, 0.2);
    for (const QSize size : {QSize(800, 560), QSize(1600, 970), QSize(1000, 700)}) {
        labs.resize(size);
        QCoreApplication::processEvents();
        EXPECT_EQ(labs.current_page(), page) << size.width();
        EXPECT_NEAR(place_on_page(labs, page), place, 0.01) << size.width();
    }
}

TEST_F(WindowsTest, EveryTreeTitleReadsWholeAtTheFirstSize) {
    windows.main_window().show();
    for (ManualWindow* w : {&windows.open_labs_window(), &windows.open_essentials_window()}) {
        w->show();
        QCoreApplication::processEvents();
        QTreeWidget* tree = w->tree();
        tree->expandAll();
        QCoreApplication::processEvents();
        const QFontMetrics metrics(tree->font());
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const int indent = (*it)->parent() ? 2 * tree->indentation() : tree->indentation();
            EXPECT_GE(tree->columnWidth(0), indent + metrics.horizontalAdvance((*it)->text(0)))
                << (*it)->text(0).toStdString();
            // Wider than the tree, a title reads whole in its tooltip.
            EXPECT_EQ((*it)->toolTip(0), (*it)->text(0));
        }
    }
}

TEST_F(WindowsTest, LoadLabOfAManualOnlyLabShowsItsPage) {
    // A lab path of the manual-only list has nothing to load.
    std::ofstream(folder.path() / "load_labs.txt")
        << "labname = Lab 3: Joining a Wireless Network\r\nlabpath = \\labs\\wsconfig8.exp\r\n";
    ManualWindow& labs = windows.open_labs_window();
    labs.node_clicked(node(labs.tree(), "Lab 3: Joining a Wireless Network"));
    windows.lab_dialog()->load_lab();
    EXPECT_TRUE(page_text(labs).contains("Lab 3: Joining a Wireless Network"));
    // The simulator window shows the built-in lab: nothing was loaded.
    EXPECT_EQ(sim.tables.tbl_routervariables, "routervariables_def");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WindowsTest, LoadLabWithoutALabPathReportsTheFailure) {
    windows.manual.sel_lab_caption = "No such lab";
    windows.open_lab_dialog().load_lab();
    EXPECT_EQ(ui.messages.back(), "Load Lab Failure: Not able to find the Lab Path");
    EXPECT_NE(windows.lab_dialog(), nullptr);
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

TEST_F(WindowsTest, LabBrowserLoadsAnExportedLabAndReportsSuccess) {
    ManualWindow& labs = windows.open_labs_window();
    labs.node_clicked(node(labs.tree(), "Lab 7: Basic Router Configuration"));
    windows.lab_dialog()->load_lab();
    EXPECT_EQ(ui.messages.back(), "Load Lab Success: Lab has been Successfully loaded into the Simulator");
    EXPECT_FALSE(windows.lab_dialog()->isVisible());
    ASSERT_NE(windows.sim_window(), nullptr);
    EXPECT_TRUE(windows.sim_window()->isVisible());
    EXPECT_EQ(sim.tables.tbl_routervariables, "routervariables");
    EXPECT_TRUE(page_text(labs).contains("Lab 7: Basic Router Configuration"));
    EXPECT_TRUE(labs.isVisible());
    EXPECT_TRUE(windows.manual.labs_from_simulator);
    // The exported lab's picture, with a spot for each device.
    EXPECT_EQ(windows.sim_window()->diagram()->view(), tw::ui::DiagramView::View::Picture);
    EXPECT_FALSE(windows.sim_window()->diagram()->picture()->pixmap().isNull());
}

TEST_F(WindowsTest, LabBrowserLoadsAConfigLabWithoutAMessage) {
    ManualWindow& labs = windows.open_labs_window();
    labs.node_clicked(node(labs.tree(), "Lab 1: Configuring a Wired Work Station"));
    windows.lab_dialog()->load_lab();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(sim.tables.tbl_routervariables, "routervariables");
    EXPECT_EQ(windows.sim_window()->diagram()->icon_count(), 10);
    EXPECT_FALSE(windows.sim_window()->diagram()->picture()->pixmap().isNull());
    EXPECT_EQ(sim.lab.lab_description.substr(sim.lab.lab_description.find('#')),
              "#Lab 1: Configuring a Wired Work Station");
}

}  // namespace
}  // namespace tw::test
