// The simulator window: its modes, caption, buttons and console, the device
// click of the diagram, keys typed into Text1, and the lab buttons with
// scripted file dialogs.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QFontMetricsF>
#include <QScreen>

#include <filesystem>

#include "sim/cli/device_switch.h"
#include "sim/cli/window_load.h"
#include "sim/cli/console.h"
#include "sim/core/console_text.h"
#include "sim/labfiles/save_config.h"
#include "sim/windows/console_view.h"
#include "sim/windows/main_window.h"
#include "sim/windows/proportional_resize.h"
#include "sim/windows/qt_ui_port.h"
#include "sim/windows/sim_window.h"
#include "sim_window_keys.h"
#include "support/file_bytes.h"
#include "windows_fixture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using tw::sim::SimMode;
using tw::ui::SimWindow;

// The engine's text as the view shows it: one line break per line.
std::string shown(std::string text) {
    // QTextDocument gives one "\n" per line break, so the engine's carriage returns must go before
    // the two texts can compare equal. The text arrives by value, so the caller's string, such as
    // sim.console.text, stays as it was.
    std::erase(text, '\r');
    return text;
}

// A mouse movement over a widget, as the window system delivers it.
void move_over(QWidget* widget, QPoint at) {
    // No button is held, so the widget takes this as hovering. sendEvent delivers it before it
    // returns, so a caller can check the effect on the next line without running the event loop.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST_F(WindowsTest, NetworkModeShowsTheBuiltInLab) {
    SimWindow& w = windows.open_sim_window(SimMode::Network);
    EXPECT_EQ(w.windowTitle(), "Kestrix");
    for (const char* name : {"cmdOpenExp", "Command2", "Command5", "Command6", "Command4"})
        EXPECT_TRUE(w.button(name)->isEnabled()) << name;
    // The "&" is Qt's mark for the keyboard shortcut letter. text() returns it with the rest,
    // though the button draws it as an underline.
    EXPECT_EQ(w.button("cmdOpenExp")->text(), "&Open Exported File");
    EXPECT_EQ(console_text(w), shown(tw::sim::core::kWelcomeText));
    EXPECT_EQ(w.diagram()->icon_count(), 10);
    EXPECT_FALSE(w.diagram()->picture()->pixmap().isNull());
    auto* title = w.findChild<QLabel*>("lblnetlabel");
    EXPECT_EQ(title->text(), "Small Business Networking Practice Lab");
    const QString description = w.findChild<QTextEdit*>("rtxtlabdesc")->toPlainText();
    EXPECT_TRUE(description.startsWith("The default lab consists of"));
    EXPECT_TRUE(description.contains("(WS3 through WS6), 2950 Switch (SW1), 2501 Router (R1). All these"));
    EXPECT_TRUE(w.findChild<QLabel*>("Label2")->text().contains("     "));
}

// The columns of text the console shows on one line.
int console_columns(SimWindow& w) {
    // The viewport leaves out the scroll bar, and the document margin is taken off on both sides.
    // The cast drops a part column: with a viewport of 650 pixels, margins of 4 and an M of 7
    // pixels, 642 / 7 = 91.7 counts as 91. One letter's width stands for all, which holds for a
    // fixed-pitch font.
    const QFontMetricsF metrics(w.console()->font());
    const double width = w.console()->viewport()->width() - 2 * w.console()->document()->documentMargin();
    return static_cast<int>(width / metrics.horizontalAdvance(QLatin1Char('M')));
}

// The console's lines that the view breaks in two or more.
std::vector<std::string> wrapped_lines(SimWindow& w) {
    std::vector<std::string> wrapped;
    // A text block is one console line, and its layout holds one entry per row on the screen, so a
    // count above 1 means that the line wraps. A block that has not been laid out counts 0 rows
    // and is not reported.
    for (QTextBlock b = w.console()->document()->begin(); b.isValid(); b = b.next())
        if (b.layout() && b.layout()->lineCount() > 1) wrapped.push_back(b.text().toStdString());
    return wrapped;
}

// Opens the window twice: first with no saved placement, where the size comes from the screen,
// then after a resize and a close, where it must come from the settings.
TEST_F(WindowsTest, TheFirstStartFitsTheScreenAndASavedPlacementWins) {
    SimWindow& w = windows.open_sim_window();
    const QRect avail = w.screen()->availableGeometry();
    EXPECT_TRUE(avail.contains(w.geometry()));
    // The multiplication comes first to keep the integer division exact: an available width of 800
    // asks for at least 640 pixels.
    EXPECT_GE(w.width(), avail.width() * 8 / 10);
    // The window keeps the proportions of its design size, 12075 by 8940, about 1.351. The
    // tolerance covers rounding to whole pixels: 640 x 474 gives 1.350. The cast and the ".0" keep
    // both divisions from being integer ones.
    EXPECT_NEAR(static_cast<double>(w.width()) / w.height(), 12075.0 / 8940, 0.02);
    // The lab's title stays over the diagram, clear of the console.
    auto* title = w.findChild<QLabel*>("lblnetlabel");
    EXPECT_LT(title->geometry().right(), w.console()->x());
    // This size is smaller than the 80 percent of the screen width checked above on an 800-pixel
    // screen, so finding it again shows that the saved placement was used.
    w.resize(500, 400);
    w.close();
    // Deferred deletions otherwise wait for an event loop, and the test runs none here. Sending
    // them now lets the closed window go before the next one opens, so w must not be used below
    // this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SimWindow& again = windows.open_sim_window();
    EXPECT_EQ(again.size(), QSize(500, 400));
}

TEST_F(WindowsTest, ALargerWindowShowsMoreColumnsAndWholeTablesWhenMaximised) {
    SimWindow& w = windows.open_sim_window();
    w.show();
    // Measured before the resize and kept for the failure message further down, where it shows how
    // many columns the window started with.
    const int first_start = console_columns(w);
    const int points = w.console()->font().pointSize();
    EXPECT_GE(first_start, 40);
    // Maximised on a 1600 x 1000 screen, below a title bar.
    w.resize(1600, 970);
    // Lets the resize reach the console and its layout. Without it the column count could still be
    // that of the old size.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.console()->font().pointSize(), points) << "the console keeps its font";
    EXPECT_GE(console_columns(w), 91) << "first start: " << first_start;
    ASSERT_TRUE(click_device(w, "R1"));
    w.console()->setFocus();
    type(w, "enable");
    type(w, "show ip interface brief");
    type(w, "show ip route");
    ASSERT_TRUE(click_device(w, "WS1"));
    w.console()->setFocus();
    type(w, "ipconfig/all");
    const std::string text = console_text(w);
    // One phrase from the output of each of the three commands. Without this check a console that
    // printed nothing would also have no wrapped lines, and the last expectation would pass for
    // the wrong reason.
    for (const char* shown_output : {"administratively down", "Codes: C - connected", "Physical Address"})
        EXPECT_NE(text.find(shown_output), std::string::npos) << shown_output;
    EXPECT_EQ(wrapped_lines(w), std::vector<std::string>{});
}

// At the first-start size on a 1600 x 1000 screen, with the console's
// scroll bar shown, the interface tables of a router and of a switch (91
// characters a row) and the routing table fit without wrapping.
TEST_F(WindowsTest, TheFirstStartOnA1600By1000ScreenHoldsTheInterfaceTables) {
    SimWindow& w = windows.open_sim_window();
    w.show();
    // There are 15 twips to a pixel here, so the design size is 805 x 596 pixels.
    const QSize natural(tw::ui::twips_to_px(12075), tw::ui::twips_to_px(8940));
    // The screen is passed in as a rectangle, so the size is the one for 1600 x 1000 whatever
    // screen the tests run on.
    w.resize(tw::ui::first_start_size(natural, QRect(0, 0, 1600, 1000)));
    QCoreApplication::processEvents();
    ASSERT_TRUE(click_device(w, "R1"));
    w.console()->setFocus();
    type(w, "enable");
    // Repeated to fill the console past its height, which brings up the vertical scroll bar that
    // the test needs.
    for (int i = 0; i < 3; ++i) type(w, "show ip interface brief");
    type(w, "show ip route");
    ASSERT_TRUE(click_device(w, "SW1"));
    w.console()->setFocus();
    type(w, "enable");
    type(w, "show ip interface brief");
    QCoreApplication::processEvents();
    // The bar takes width from the text. If it were hidden, the column count below would be
    // measured under easier conditions than the test is about, so the test stops here.
    ASSERT_TRUE(w.console()->verticalScrollBar()->isVisible());
    EXPECT_GE(console_columns(w), 91) << w.size().width() << "x" << w.size().height();
    EXPECT_EQ(wrapped_lines(w), std::vector<std::string>{});
}

// Whether the console's caret (at the prompt) is inside the visible part.
bool caret_in_view(SimWindow& w) {
    // cursorRect() is in viewport coordinates, so it is compared with the viewport's own rect().
    // The caret must lie wholly inside; one cut off at an edge counts as out of view.
    return w.console()->viewport()->rect().contains(w.console()->cursorRect());
}

TEST_F(WindowsTest, TheConsoleStaysAtThePromptAfterEveryResize) {
    SimWindow& w = windows.open_sim_window();
    w.show();
    ASSERT_TRUE(click_device(w, "R1"));
    w.console()->setFocus();
    type(w, "enable");
    // Makes the text long enough to scroll, so that a resize which lost the scroll position would
    // leave the prompt out of view.
    for (int i = 0; i < 6; ++i) type(w, "show ip interface brief");
    ASSERT_TRUE(caret_in_view(w));
    const QSize first = w.size();
    // Smaller, maximised on a large screen, restored.
    for (const QSize size : {QSize(500, 400), QSize(1600, 970), first}) {
        // The sizes run in sequence on the same window, so each step starts from the scroll
        // position that the step before left behind.
        w.resize(size);
        QCoreApplication::processEvents();
        EXPECT_TRUE(caret_in_view(w)) << size.width() << "x" << size.height();
    }
}

TEST_F(WindowsTest, SingleDeviceModesKeepTheLabButtonsDisabled) {
    const struct {
        SimMode mode;
        const char* caption;
    } cases[] = {{SimMode::RouterOnly, "Router Simulator"}, {SimMode::SwitchOnly, "Switch Simulator"}};
    // Each mode gets a window of its own: the loop closes it and sends its deferred deletion
    // before the next mode opens one.
    for (const auto& c : cases) {
        SimWindow& w = windows.open_sim_window(c.mode);
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_FALSE(w.button("cmdOpenExp")->isEnabled());
        EXPECT_FALSE(w.button("Command2")->isEnabled());
        EXPECT_FALSE(w.button("Command5")->isEnabled());
        EXPECT_TRUE(w.button("Command4")->isEnabled());
        EXPECT_EQ(console_text(w), shown(tw::sim::core::kWelcomeText));
        w.close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WindowsTest, ClickOnR1PutsTheConsoleAtItsPrompt) {
    SimWindow& w = windows.open_sim_window();
    ASSERT_TRUE(click_device(w, "R1"));
    EXPECT_EQ(sim.interp.cur_device_name, "R1");
    EXPECT_EQ(sim.interp.cur_prompt, ">");
    const std::string text = console_text(w);
    // Takes what follows the last line break, which is the prompt line. With no line break at all,
    // rfind gives npos, adding 1 wraps it to 0, and the whole text is compared.
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), sim.interp.cur_hostname + ">");
    // A cursor position counts each line break as one character, as the plain text does, so
    // equality means that the caret is at the very end, where typing continues.
    EXPECT_EQ(w.console()->textCursor().position(), w.console()->toPlainText().size());

    ASSERT_TRUE(click_device(w, "WS1"));
    EXPECT_EQ(sim.interp.cur_prompt, ":");
}

TEST_F(WindowsTest, ClickOnADeviceWhoseHostnameNoColumnHoldsMakesThatDeviceCurrent) {
    SimWindow& w = windows.open_sim_window();
    // R1 becomes current first, so the later click on WS1 has to change the device, the hostname
    // and the prompt. If the click failed to find WS1, R1's values would still be there.
    ASSERT_TRUE(click_device(w, "R1"));
    // The icon view trims the hostname, which then matches no column exactly.
    sim.db.exec("UPDATE routervariables_def SET \"WS1\" = 'WS1 ' WHERE Config_Variable = 'HostName'");
    ASSERT_TRUE(click_device(w, "WS1"));
    EXPECT_EQ(sim.interp.cur_hostname, "WS1");
    EXPECT_EQ(sim.interp.cur_device_name, "WS1");
    EXPECT_EQ(sim.interp.cur_prompt, ":");
}

// Types the same keys along two paths, through the console widget and straight into an engine
// console of a separate simulation, and expects the same text, Backspace included.
TEST_F(WindowsTest, KeysInText1GiveTheEngineConsoleText) {
    SimWindow& w = windows.open_sim_window();
    ASSERT_TRUE(click_device(w, "R1"));
    w.console()->setFocus();
    type(w, "enable");
    type(w, "configure terminal");
    type(w, "hostname Core");
    QTest::keyClicks(w.console(), "ex");
    QTest::keyClick(w.console(), Qt::Key_Backspace);
    EXPECT_EQ(console_text(w), shown(sim.console.text));
    EXPECT_NE(console_text(w).find("Core(config)#e"), std::string::npos);

    // The same keys straight into a second engine console give the same text.
    tw::test::ProgramFolder other_folder;
    RecordingUi other_ui;
    // The second simulation has its own folder, database and message recorder, so the hostname set
    // in the first cannot reach it and both start from the same state.
    tw::sim::Sim other(other_folder.db(), other_folder.path(), other_ui);
    tw::sim::load_simulator_window(other);
    tw::ui::WindowSet other_windows(other);
    SimWindow& second = other_windows.open_sim_window();
    ASSERT_TRUE(click_device(second, "R1"));
    // Built after the click has made R1 current in the second simulation, so both sets of keys are
    // meant for the same device.
    tw::sim::cli::Console engine(other);
    for (const char* line : {"enable", "configure terminal", "hostname Core"}) {
        for (const char* c = line; *c; ++c) engine.key(*c);
        engine.key(tw::sim::cli::Console::kEnter);
    }
    engine.key('e');
    engine.key('x');
    engine.key(tw::sim::cli::Console::kBackspace);
    EXPECT_EQ(console_text(w), shown(engine.text()));
}

// Keys typed one at a time into the console give the line a paste gives: a
// whole word that begins a longer one keeps its Space, and an ambiguous
// abbreviation lists its candidates and keeps its Space too.
TEST_F(WindowsTest, AShowTypedKeyByKeyRunsAsTyped) {
    SimWindow& w = windows.open_sim_window();
    ASSERT_TRUE(click_device(w, "SW1"));
    w.console()->setFocus();
    type(w, "enable");
    type(w, "show vlan brief");
    // This local string hides the shown() helper for the rest of the test.
    std::string shown = console_text(w);
    // The prompt, the whole command and the table heading are matched as one piece, so a lost
    // Space or an extra line between command and output fails the test.
    EXPECT_NE(shown.find("SW1#show vlan brief\nVLAN  NAME"), std::string::npos) << shown;
    type(w, "show vl brief");
    shown = console_text(w);
    EXPECT_NE(shown.find("Possible completions"), std::string::npos) << shown;
    // The spelling is that of the simulator's own output and has to match it letter for letter.
    EXPECT_NE(shown.find("SW1#show vl brief\nambigious command"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Command Not Found"), std::string::npos) << shown;
}

TEST_F(WindowsTest, SaveConfigAndLoadConfigGoThroughTheFileDialog) {
    SimWindow& w = windows.open_sim_window();
    ASSERT_TRUE(click_device(w, "R1"));
    type(w, "enable");
    type(w, "configure terminal");
    type(w, "hostname Saved1");
    const fs::path file = folder.path() / "user" / "mine.con";
    std::vector<tw::ui::FileRequest> asked;
    // Stands in for the file dialog: it notes what was asked and answers with one fixed path, so
    // the save and the load use the same file. It holds references to the local asked and file, so
    // it is good only while they exist.
    windows.choose_file = [&](QWidget*, const tw::ui::FileRequest& r) {
        asked.push_back(r);
        return QString::fromStdString(file.string());
    };
    QTest::mouseClick(w.button("Command2"), Qt::LeftButton);
    // Stops the test if no dialog was asked for, because the next lines index into the list.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].title, "Save Config As");
    EXPECT_EQ(asked[0].filter, "config(*.con)");
    EXPECT_EQ(asked[0].folder, windows.program_folder() + "/user");
    ASSERT_TRUE(fs::exists(file));

    QTest::mouseClick(w.button("Command5"), Qt::LeftButton);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FALSE(asked[1].save);
    EXPECT_EQ(asked[1].title, "Load Config File");
    EXPECT_EQ(sim.tables.tbl_routervariables, "routervariables");
    // The hostname typed before the save has come back through the file.
    EXPECT_EQ(tw::sim::hostname_of_device(sim, "R1"), "Saved1");
    EXPECT_FALSE(w.progress_bar()->isVisible());

    // Cancel loads nothing.
    windows.choose_file = [](QWidget*, const tw::ui::FileRequest&) { return QString(); };
    const std::string before = sim.interp.cur_hostname;
    QTest::mouseClick(w.button("cmdOpenExp"), Qt::LeftButton);
    EXPECT_EQ(sim.interp.cur_hostname, before);
}

// A name typed without an extension is saved as a config file, which Load
// Config's filter lists. Saving over it asks first, and Enter answers No.
TEST_F(WindowsTest, SaveConfigAddsTheExtensionAndEnterKeepsAFileItWouldReplace) {
    // The fixture's port only records messages, so this test builds its own simulation on a port
    // that shows real boxes. The order of the declarations matters: each object is handed to a
    // later one, and they are destroyed in reverse.
    tw::test::ProgramFolder own_folder;
    tw::ui::QtUiPort port;  // the question as a person sees it
    tw::sim::Sim own(own_folder.db(), own_folder.path(), port);
    tw::ui::WindowSet own_windows(own);
    SimWindow& w = own_windows.open_sim_window();
    w.show();
    const fs::path typed = own_folder.path() / "user" / "mylab8b";
    own_windows.choose_file = [&](QWidget*, const tw::ui::FileRequest&) { return QString::fromStdString(typed.string()); };
    QTest::mouseClick(w.button("Command2"), Qt::LeftButton);
    const fs::path saved = own_folder.path() / "user" / "mylab8b.con";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_FALSE(fs::exists(typed));
    EXPECT_TRUE(QDir(QString::fromStdString(saved.parent_path().string())).entryList({"*.con"}).contains("mylab8b.con"));

    ASSERT_TRUE(click_device(w, "R1"));
    w.console()->setFocus();
    // Changes the configuration after the first save. Otherwise a second save would write the same
    // bytes, and the comparison at the end could not tell a kept file from a replaced one.
    for (const char* line : {"enable", "configure terminal", "hostname Changed"}) type(w, line);
    const std::string before = file_bytes(saved);
    QString question;
    bool no_by_default = false;
    // Must be queued before the click. The question box runs its own event loop inside the click,
    // and the timer fires in that loop, reads the box and closes it. Queued afterwards, it would
    // never get its turn, because the click would not return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        question = box->text();
        no_by_default = box->defaultButton() == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(w.button("Command2"), Qt::LeftButton);
    EXPECT_EQ(question.toStdString(), saved.string() + " already exists.\nDo you want to replace it?");
    EXPECT_TRUE(no_by_default);
    EXPECT_EQ(file_bytes(saved), before);
}

TEST_F(WindowsTest, EveryLabLoadStartsTheConsoleAfresh) {
    SimWindow& w = windows.open_sim_window();
    const fs::path saved = folder.path() / "user" / "saved.con";
    // Saved before the loop, so that Command5 has a valid file to load in the first round.
    ASSERT_TRUE(tw::sim::labfiles::save_config(sim, saved));
    const struct {
        const char* button;
        fs::path file;
    } loads[] = {{"Command5", saved}, {"cmdOpenExp", folder.path() / "labs" / "router_basic.exp"}};
    for (const auto& load : loads) {
        SCOPED_TRACE(load.button);
        // Leaves the console as untidy as possible before the load: a device chosen, configuration
        // mode entered and half a word typed. Any of it that survived would show in the text or in
        // the prompt.
        ASSERT_TRUE(click_device(w, "R1"));
        w.console()->setFocus();
        type(w, "enable");
        type(w, "configure terminal");
        QTest::keyClicks(w.console(), "host");
        windows.choose_file = [&](QWidget*, const tw::ui::FileRequest&) {
            return QString::fromStdString(load.file.string());
        };
        QTest::mouseClick(w.button(load.button), Qt::LeftButton);
        EXPECT_EQ(console_text(w), shown(tw::sim::core::kWelcomeText));
        // Enter shows the first device's user prompt, where a command works.
        const std::string prompt = sim.interp.cur_hostname + (sim.interp.cur_device_type == 3 ? ":" : ">");
        w.console()->setFocus();
        QTest::keyClick(w.console(), Qt::Key_Return);
        // The prompt must follow directly on the end of the welcome text, so a leftover "host"
        // between them would fail.
        EXPECT_NE(console_text(w).find("to start\n" + prompt), std::string::npos) << console_text(w);
        type(w, "?");
        // The echoed "?" and a new prompt alone add only a few characters. The margin of 100 asks
        // for real help output.
        EXPECT_GT(console_text(w).size(), shown(tw::sim::core::kWelcomeText).size() + 100) << console_text(w);
    }
}

TEST_F(WindowsTest, LabButtonMessagesOpenOverTheSimulatorWindow) {
    tw::ui::QtUiPort port;
    // The port gets a function, not a window, so the owner is looked up when a message opens. That
    // lets the answer change from the main window to the simulator window during this test.
    port.set_owner([this] { return windows.working_window(); });
    windows.main_window().show();
    EXPECT_EQ(windows.working_window(), &windows.main_window());
    SimWindow& w = windows.open_sim_window();
    w.show();
    windows.main_window().hide();
    // Just after a file dialog closed, no window is active.
    QApplication::setActiveWindow(nullptr);
    QWidget* owner = nullptr;
    // Queued first because message() does not return until its box is closed. By then owner holds
    // the box's parent.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        owner = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    port.message("The configuration could not be saved.", "Save Config");
    EXPECT_EQ(owner, &w);
}

TEST_F(WindowsTest, ButtonHintsShowOneAtATime) {
    SimWindow& w = windows.open_sim_window();
    // isVisible() is true only if the parents are shown too, so without this the hints would count
    // as hidden whatever the pointer did.
    w.show();
    move_over(w.button("Command2"), QPoint(5, 5));
    auto* hint = w.findChild<QTextEdit*>("rtxttooltip2");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->toPlainText(), "Use this option to save the configuration for use at a later stage.");
    EXPECT_FALSE(w.findChild<QTextEdit*>("rtxttooltip1")->isVisible());
    // A point near the bottom left corner of the window's background, away from the buttons.
    move_over(w.centralWidget(), QPoint(5, w.centralWidget()->height() - 5));
    EXPECT_FALSE(hint->isVisible());
    // No hint over a disabled button.
    w.button("Command5")->setEnabled(false);
    move_over(w.button("Command5"), QPoint(5, 5));
    EXPECT_FALSE(w.findChild<QTextEdit*>("rtxttooltip3")->isVisible());
}

TEST_F(WindowsTest, AHintGoesWhenThePointerLeavesOrTheButtonIsClicked) {
    SimWindow& w = windows.open_sim_window();
    w.show();
    auto* save_hint = w.findChild<QTextEdit*>("rtxttooltip2");
    move_over(w.button("Command2"), QPoint(5, 5));
    ASSERT_TRUE(save_hint->isVisible());
    // The earlier movement was only a sent event, with no real pointer behind it, so the leaving
    // has to be sent by hand as well.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.button("Command2"), &leave);
    EXPECT_FALSE(save_hint->isVisible());

    // The Lab Manual button opens a window: its hint does not stay behind.
    auto* manual_hint = w.findChild<QTextEdit*>("rtxttooltip5");
    move_over(w.button("Command6"), QPoint(5, 5));
    ASSERT_TRUE(manual_hint->isVisible());
    QTest::mouseClick(w.button("Command6"), Qt::LeftButton);
    ASSERT_NE(windows.labs_window(), nullptr);
    EXPECT_FALSE(manual_hint->isVisible());
}

// Follows the round trip: the menu action hides the main window and opens the simulator, and
// closing the simulator shows the main window again, resets the lab description to a single space
// and writes the window's settings.
TEST_F(WindowsTest, ClosingTheSimulatorBringsTheMainWindowBack) {
    tw::ui::MainWindow& main = windows.main_window();
    main.show();
    main.action("mnuNetSim")->trigger();
    EXPECT_FALSE(main.isVisible());
    ASSERT_NE(windows.sim_window(), nullptr);
    windows.sim_window()->close();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(sim.lab.lab_description, " ");
    EXPECT_EQ(tw::ui::window_settings()->value("frmRoutsim1/Max").toString(), "0");
}

TEST_F(WindowsTest, LabManualButtonOpensTheLabsWindowOnce) {
    SimWindow& w = windows.open_sim_window();
    QTest::mouseClick(w.button("Command6"), Qt::LeftButton);
    ASSERT_NE(windows.labs_window(), nullptr);
    EXPECT_FALSE(w.button("Command6")->isEnabled());
    EXPECT_TRUE(windows.manual.lab_manual_open);

    windows.manual.labs_from_main_menu = true;
    // Called directly because the button is disabled while the labs window is open, and a click on
    // a disabled button does nothing.
    w.lab_manual();
    EXPECT_EQ(ui.messages.back(), "Kestrix: Lab Manual is already opened , it's in minimized mode");
}

}  // namespace
}  // namespace tw::test
