// The main window: menus and their hints, the exit question, the designer
// lock and the placement kept between runs.
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>

#include <filesystem>
#include <fstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "sim/windows/about_box.h"
#include "sim/windows/help_window.h"
#include "sim/windows/main_window.h"
#include "sim/windows/menu_hints.h"
#include "sim/windows/proportional_resize.h"
#include "windows_fixture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using tw::sim::Answer;

// The lookup takes the caption as the menu stores it, with the ampersand that marks its shortcut
// key. "E&xit" finds its hint while "Exit" finds none, so renaming a menu entry or moving its
// ampersand loses the hint unless the table changes too.
TEST(MenuHints, CaptionsAreComparedExactly) {
    EXPECT_EQ(tw::ui::menu_hint_text("E&xit"), "Exits the application");
    EXPECT_EQ(tw::ui::menu_hint_text("Lab Exercises"),
              "Opens Lab Manual. You will find several pre-defined labs for hands-on practice.");
    EXPECT_EQ(tw::ui::menu_hint_text("Exit"), "");
    EXPECT_EQ(tw::ui::menu_hint_text("&Manuals"), "");
}

TEST_F(WindowsTest, MainWindowHasItsMenusAndHidesTheStatusBar) {
    tw::ui::MainWindow& main = windows.main_window();
    EXPECT_EQ(main.windowTitle(), "Kestrix");
    for (const char* name : {"mnuNetSim", "mnuexit", "mnuload", "mnunetwork", "mnudunlinman", "mnucont", "mnudisc",
                             "mnuabout"})
        EXPECT_NE(main.action(name), nullptr) << name;
    EXPECT_EQ(main.action("mnuNetSim")->text(), "&Networking Kestrix");
    // A child of a window that is not shown always reports itself as not visible. The window goes
    // up first so that the check below tells that the bar itself is hidden.
    main.show();
    auto* bar = main.findChild<QStatusBar*>("StatusBar1");
    EXPECT_FALSE(bar->isVisible());

    auto* manuals = main.findChild<QMenu*>("mnulabman");
    auto* panel = main.findChild<QLabel*>("Panel1");
    // The menu's signals are emitted by hand, in the order a real menu sends them, so no mouse or
    // popup is needed: showing raises the bar, hovering fills the panel, hiding clears it.
    emit manuals->aboutToShow();
    EXPECT_TRUE(bar->isVisible());
    emit manuals->hovered(main.action("mnudunlinman"));
    EXPECT_EQ(panel->text().toStdString(),
              "Opens Lab Manual. You will find several pre-defined labs for hands-on practice.");
    emit manuals->aboutToHide();
    EXPECT_EQ(panel->text(), "");
}

TEST_F(WindowsTest, ExitAnsweredNoKeepsTheWindowAndSavesNothing) {
    tw::ui::MainWindow& main = windows.main_window();
    main.show();
    ui.answers = {Answer::No};
    // QWidget::close returns false when the close event is ignored, which is how a refused exit
    // shows here.
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    // Max is written for a normal placement ("0") and for a maximised one ("2"), so its absence
    // shows that nothing was saved.
    EXPECT_FALSE(tw::ui::window_settings()->contains("frmnetsimmain1/Max"));
}

TEST_F(WindowsTest, ExitWhileTheDesignerRunsIsRefusedAfterSavingThePlacement) {
    // A stand-in designer process named plovane.
    const fs::path designer = folder.path() / "plovane";
    fs::copy_file("/bin/sleep", designer);
    const pid_t pid = ::fork();
    // The child goes straight to exec. If that fails, _exit ends it without running the exit
    // handlers or flushing the buffers it inherited from the test process.
    if (pid == 0) {
        ::execl(designer.c_str(), "plovane", "30", nullptr);
        ::_exit(127);
    }
    tw::ui::MainWindow& main = windows.main_window();
    main.show();
    // The lock is given the child's process id directly, in place of a launch through
    // start_designer.
    main.designer_lock().started(pid);
    ui.answers = {Answer::Yes};
    EXPECT_FALSE(main.close());
    EXPECT_EQ(ui.messages.back(), "Kestrix: Please close the plovane before exiting the application");
    // The answer Yes gets past the question and the placement is stored before the designer is
    // found running, so the settings change although the exit is refused.
    EXPECT_EQ(tw::ui::window_settings()->value("frmnetsimmain1/Max").toString(), "0");

    main.start_designer();
    EXPECT_EQ(ui.messages.back(), "Kestrix: Already opened");

    // Once the designer has died without removing its lock, exit works.
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // The child has been reaped by now. Without waitpid it would stay a zombie whose process id
    // still exists, and the lock's owner could still look alive.
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(fs::exists(main.designer_lock().lock_path()));
}

TEST_F(WindowsTest, StaleLockIsRemovedAtLoadAndAMissingDesignerIsReported) {
    const fs::path lock = folder.path() / "zelvantempstr.txt";
    std::ofstream(lock) << "";
    // Removing a file needs write permission on its folder, not on the file, so a read-only lock
    // can still be cleared.
    fs::permissions(lock, fs::perms::owner_read);
    // The lock has to be on disk before this call, because loading the main window is what removes
    // it.
    tw::ui::MainWindow& main = windows.main_window();
    EXPECT_FALSE(fs::exists(lock));
    main.start_designer();
    EXPECT_EQ(ui.messages.back(), "Kestrix: The designer Plovane is not installed in the program folder.");
    EXPECT_FALSE(fs::exists(lock));
}

// A link or a folder under the lock's name is no designer: Plovane and Exit
// name it, as the designer does, and the program still ends.
TEST_F(WindowsTest, SomethingElseUnderTheLocksNameIsNamedAndKeepsNothingOpen) {
    const fs::path lock = folder.path() / "zelvantempstr.txt";
    const std::string named = "Kestrix: The lock file " + lock.string();
    for (const bool link : {true, false}) {
        if (link) fs::create_symlink(folder.path() / "user", lock);
        else fs::create_directory(lock);
        // A new set in each round makes the main window load with that round's link or folder
        // already in place.
        tw::ui::WindowSet set(sim);
        tw::ui::MainWindow& main = set.main_window();
        main.start_designer();
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the message begins with the expected text.
        EXPECT_EQ(ui.messages.back().rfind(named, 0), 0u) << ui.messages.back();
        EXPECT_NE(ui.messages.back().find("Remove it before starting the designer."), std::string::npos);
        ui.answers = {Answer::Yes};
        EXPECT_TRUE(main.close()) << ui.messages.back();
        EXPECT_EQ(ui.messages.back().rfind(named, 0), 0u) << ui.messages.back();
        // symlink_status looks at the link itself instead of following it, so the check does not
        // depend on what the link points to.
        EXPECT_TRUE(fs::exists(fs::symlink_status(lock))) << "left for the person to remove";
        // The name must be free before the next round can create the folder under it.
        fs::remove(lock);
    }
}

TEST_F(WindowsTest, ARunningDesignersLockSurvivesTheLoad) {
    // A second lock object on the same folder plays the running designer. It claims before the
    // main window loads, and the load must tell this live claim from a stale file.
    db::DesignerLock designer(folder.path());
    ASSERT_TRUE(designer.claim());
    tw::ui::MainWindow& main = windows.main_window();
    EXPECT_TRUE(fs::exists(designer.lock_path()));
    main.start_designer();
    EXPECT_EQ(ui.messages.back(), "Kestrix: Already opened");
    ui.answers = {Answer::Yes};
    EXPECT_FALSE(main.close());
    EXPECT_EQ(ui.messages.back(), "Kestrix: Please close the plovane before exiting the application");
}

TEST_F(WindowsTest, PlacementSurvivesARestart) {
    {
        // Each WindowSet stands for one run of the program. The braces destroy the first before
        // the second is built, so the placement can pass between them only through the settings.
        tw::ui::WindowSet first(sim);
        tw::ui::MainWindow& main = first.main_window();
        main.show();
        main.move(40, 60);
        main.resize(700, 500);
        ui.answers = {Answer::Yes};
        main.close();
    }
    // Lengths are stored as fifteenths of a pixel: a width of 700 pixels becomes 700 * 15 = 10500.
    EXPECT_EQ(tw::ui::window_settings()->value("frmnetsimmain1/Width").toString(), "10500");
    {
        tw::ui::WindowSet second(sim);
        tw::ui::MainWindow& main = second.main_window();
        EXPECT_EQ(main.size(), QSize(700, 500));
        EXPECT_EQ(main.pos(), QPoint(40, 60));
    }
    // A placement from a larger screen is kept inside this one.
    auto settings = tw::ui::window_settings();
    // At 15 units to the pixel this is a width of 6000 pixels, and the Left below is 200 pixels
    // off the screen's left edge.
    settings->setValue("frmnetsimmain1/Width", "90000");
    settings->setValue("frmnetsimmain1/Left", "-3000");
    settings.reset();
    tw::ui::WindowSet third(sim);
    // The limits come from the screen the test runs on, so only bounds are checked, not exact
    // values.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(third.main_window().width(), screen.width());
    EXPECT_GE(third.main_window().x(), screen.left());
}

TEST_F(WindowsTest, MaximisedPlacementWritesOnlyMax) {
    {
        tw::ui::WindowSet first(sim);
        first.main_window().showMaximized();
        ui.answers = {Answer::Yes};
        first.main_window().close();
    }
    auto settings = tw::ui::window_settings();
    EXPECT_EQ(settings->value("frmnetsimmain1/Max").toString(), "2");
    // A maximised window leaves its size out, so the full-screen width is never stored as the
    // normal one.
    EXPECT_FALSE(settings->contains("frmnetsimmain1/Width"));
    tw::ui::WindowSet second(sim);
    EXPECT_TRUE(second.main_window().windowState() & Qt::WindowMaximized);
}

TEST_F(WindowsTest, AboutBoxShowsTitleAndVersionCentredOverTheMainWindow) {
    windows.main_window().setGeometry(40, 30, 600, 500);
    windows.main_window().show();
    windows.show_about();
    tw::ui::AboutBox* box = windows.about_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "About Kestrix");
    EXPECT_EQ(box->findChild<QLabel*>("lblTitle")->text(), "Kestrix");
    EXPECT_EQ(box->findChild<QLabel*>("lblVersion")->text(), "Version 1.0.0");
    // The Manhattan length adds the horizontal and vertical offsets, so a box 2 pixels off in both
    // directions still passes.
    EXPECT_LE((box->frameGeometry().center() - windows.main_window().frameGeometry().center()).manhattanLength(), 4);
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

TEST_F(WindowsTest, HelpShowsTheContentsAndTheDisclaimer) {
    windows.main_window().action("mnucont")->trigger();
    ASSERT_NE(windows.help_window(), nullptr);
    EXPECT_EQ(windows.help_window()->browser()->documentTitle(), "Kestrix Help");
    // The window is asked for again after the second action, so the test holds whether the help
    // window is reused or replaced.
    windows.main_window().action("mnudisc")->trigger();
    EXPECT_EQ(windows.help_window()->browser()->documentTitle(), "Disclaimer and licence");
}

}  // namespace
}  // namespace tw::test
