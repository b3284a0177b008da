/*
 * Builds the launcher window, whose menu items open the program's other windows or start the
 * designer as a separate process. The menus come from one helper, so opening any of them shows the
 * status bar; an event filter on the central widget hides it again at the next mouse move or press
 * there. Items are found by object name, which lets the manual windows enable theirs again when
 * they close. The designer lock decides both whether a designer may be started and whether the
 * program may end. Closing this window ends the whole application, after a question.
 */
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>

#include "sim/app/sim.h"
#include "sim/windows/manual_window.h"
#include "sim/windows/menu_hints.h"
#include "sim/windows/proportional_resize.h"
#include "sim/windows/window_placement.h"
#include "sim/windows/window_set.h"

namespace tw::ui {

namespace {
// The key of the stored placement; restoring and saving must use the same one. It is not the
// window's object name.
constexpr const char* kSection = "frmnetsimmain1";
}

MainWindow::MainWindow(WindowSet& windows) : windows_(windows), lock_(windows.sim.program_folder) {
    setObjectName("frmnetsimmain");
    setWindowTitle("Kestrix");

    auto* client = new QWidget(this);
    client->setObjectName("client");
    // Without tracking, moves arrive only while a button is held, and plain movement would not
    // hide the status bar.
    client->setMouseTracking(true);
    client->installEventFilter(this);
    setCentralWidget(client);
    auto* line = new QFrame(client);
    line->setObjectName("Line1");
    line->setStyleSheet("background: palette(highlight);");
    place(line, 0, 0, 11880, 45);

    status_bar_ = new QStatusBar(this);
    status_bar_->setObjectName("StatusBar1");
    status_bar_->setFont(design_font("Arial", 9));
    status_bar_->setSizeGripEnabled(false);
    panel_ = new QLabel(status_bar_);
    panel_->setObjectName("Panel1");
    status_bar_->addWidget(panel_, 1);
    setStatusBar(status_bar_);

    QMenu* sim_menu = add_menu("mnuRsim", "&Simulator");
    connect(add_item(sim_menu, "mnuNetSim", "&Networking Kestrix"), &QAction::triggered, this, [this] {
        windows_.open_sim_window();
        hide();
    });
    sim_menu->addSeparator()->setObjectName("mnuex");
    // Exit goes through close(), so the question and the lock check of closeEvent apply to it too.
    connect(add_item(sim_menu, "mnuexit", "E&xit"), &QAction::triggered, this, &QWidget::close);

    QMenu* designer_menu = add_menu("mnunwdes", "&Plovane");
    connect(add_item(designer_menu, "mnuload", "Open Plovane"), &QAction::triggered, this,
            &MainWindow::start_designer);

    QMenu* manuals = add_menu("mnulabman", "&Manuals");
    connect(add_item(manuals, "mnunetwork", "Networking Essentials"), &QAction::triggered, this,
            &MainWindow::open_essentials);
    connect(add_item(manuals, "mnudunlinman", "Lab Exercises"), &QAction::triggered, this,
            &MainWindow::open_lab_exercises);

    QMenu* help = add_menu("mnuhelp", "&Help");
    connect(add_item(help, "mnucont", "&Contents"), &QAction::triggered, this,
            [this] { windows_.show_help("index.htm"); });
    connect(add_item(help, "mnudisc", "&Disclaimer"), &QAction::triggered, this,
            [this] { windows_.show_help("software_license_agreement.htm"); });
    connect(add_item(help, "mnuabout", "&About"), &QAction::triggered, this, [this] { windows_.show_about(); });

    // Load: the design size, then the stored placement; the status bar
    // starts hidden; a designer lock left by a designer that no longer runs
    // is removed (a running designer's lock stays).
    client->resize(twips_to_px(11880), twips_to_px(8115));
    resize_form(this);
    // The design size is that of the central area, so the heights of the menu bar and the status
    // bar are added to it.
    resize(twips_to_px(11880), twips_to_px(8115) + menuBar()->sizeHint().height() + status_bar_->sizeHint().height());
    restore_placement(this, kSection);
    status_bar_->hide();
    lock_.remove_stale();
}

// Uses status_bar_ and panel_, which the constructor must therefore create before the first menu.
QMenu* MainWindow::add_menu(const char* name, const char* caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    connect(menu, &QMenu::aboutToShow, status_bar_, &QWidget::show);
    install_menu_hints(menu, panel_);
    return menu;
}

QAction* MainWindow::add_item(QMenu* menu, const char* name, const char* caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

// Items are children of their menus, not of the window; findChild searches the whole tree below it
// and gives nullptr for an unknown name.
QAction* MainWindow::action(const char* name) const { return findChild<QAction*>(name); }

void MainWindow::enable_item(const char* name, bool enabled) {
    if (QAction* a = action(name)) a->setEnabled(enabled);
}

void MainWindow::start_designer() {
    if (lock_.designer_open()) {
        windows_.sim.ui.message("Already opened", "Kestrix");
        return;
    }
    // A link, a folder or an unreadable file under the lock's name: the
    // designer would refuse it, so the person hears which file to remove.
    if (!lock_.refusal().empty()) {
        windows_.sim.ui.message(lock_.refusal(), "Kestrix");
        return;
    }
    const QString program = QString::fromStdString(lock_.designer_path().string());
    qint64 pid = 0;
    if (!QFileInfo::exists(program)) {
        windows_.sim.ui.message("The designer Plovane is not installed in the program folder.", "Kestrix");
        return;
    }
    // Started detached, the designer runs on independently of this program, with the program
    // folder as its working folder.
    if (!QProcess::startDetached(program, {}, windows_.program_folder(), &pid)) {
        windows_.sim.ui.message("The designer Plovane could not be started.", "Kestrix");
        return;
    }
    // Reached only after a successful start, so the lock is never given the id of a process that
    // did not come up.
    lock_.started(pid);
}

void MainWindow::open_essentials() {
    ManualWindow& w = windows_.open_essentials_window();
    (void)w;
    // Stays disabled until the closeEvent of that window enables it again.
    enable_item("mnunetwork", false);
}

void MainWindow::open_lab_exercises() {
    windows_.open_labs_window();
    // The labs window's closeEvent clears this flag and enables the item again; it also shows this
    // hidden window, unless the simulator had asked for the manual.
    windows_.manual.labs_from_main_menu = true;
    enable_item("mnudunlinman", false);
    hide();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Refused up front, so that each early return below keeps the window open; accept() at the end
    // reverses it.
    event->ignore();
    if (windows_.sim.ui.ask("Do you want to exit?", "Exit", false) != tw::sim::Answer::Yes) return;
    // Stored before the lock check, so the placement is kept even when a running designer then
    // stops the exit.
    save_placement(this, kSection);
    status_bar_->show();
    if (lock_.designer_open()) {
        windows_.sim.ui.message("Please close the plovane before exiting the application", "Kestrix");
        return;
    }
    // Something that is no designer's lock never keeps the program open;
    // the person hears about it, as the next designer would refuse it.
    if (!lock_.refusal().empty()) windows_.sim.ui.message(lock_.refusal(), "Kestrix");
    // The program ends at once: the other windows close without their own
    // closing steps.
    event->accept();
    QApplication::exit(0);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates s = windowState();
        // Minimised is tested first: a maximised window that is then minimised has both bits set
        // and counts as 1. The manual windows look for 2 when they are built.
        windows_.manual.main_window_state = (s & Qt::WindowMinimized) ? 1 : (s & Qt::WindowMaximized) ? 2 : 0;
    }
    QMainWindow::changeEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget()) {
        switch (event->type()) {
            case QEvent::Resize:
                // Follows the central widget rather than the window, since showing or hiding the
                // status bar changes the room for the controls while the window keeps its size.
                resize_form(this);
                break;
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
                status_bar_->hide();
                break;
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tw::ui
