/*
 * Builds the simulator window and passes input and state between its widgets and the engine state
 * in windows_.sim. Keys, pastes and diagram clicks go to the engine, which changes its console
 * state; show_console then draws that state. File loads run through run_load, which afterwards
 * rebuilds the diagram and the console. The constructor lays the widgets out at design size before
 * the resize records them, and fills them from the engine after the engine's own load. The Lab
 * Manual button follows the flags in windows_.manual instead, and closing the window brings the
 * main window back.
 */
#include "sim_window.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "sim/cli/device_switch.h"
#include "sim/app/sim.h"
#include "sim/core/program_path.h"
#include "sim/cli/window_load.h"
#include "sim/core/device_lookup.h"
#include "sim/core/program_files.h"
#include "sim/labfiles/save_config.h"
#include "sim/windows/bar_progress.h"
#include "sim/windows/console_view.h"
#include "sim/windows/diagram_coords.h"
#include "sim/windows/main_window.h"
#include "sim/windows/manual_window.h"
#include "sim/windows/proportional_resize.h"
#include "sim/windows/text_lines.h"
#include "sim/windows/window_placement.h"
#include "sim/windows/window_set.h"

namespace tw::ui {

namespace {

// Names the saved placement. It differs from the object name "frmRoutSim", under which the resize
// keeps its records, so the two can't stand in for each other.
constexpr const char* kSection = "frmRoutsim1";
// The design size of the client area in twips: at 15 twips a pixel, 805 by 596 pixels.
constexpr int kClientWidth = 12075;
constexpr int kClientHeight = 8940;
// The console takes the right part of the window, wide enough that the
// first-start window on a common screen holds a whole interface table (a
// switch's rows are 91 characters) and the routing table's legend without
// wrapping them, also once the console's scroll bar shows.
constexpr int kConsoleLeft = 5040;

QLabel* add_label(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height,
                  const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    place(label, left, top, width, height);
    return label;
}

QLabel* add_banner(QWidget* parent, const char* name, const QString& svg, int left, int width) {
    auto* banner = new QLabel(parent);
    banner->setObjectName(name);
    banner->setScaledContents(true);
    // The picture is asked for at its design size, 417 by 79 pixels for the left banner. When the
    // resize changes the label, setScaledContents stretches this same pixmap; the SVG is not drawn
    // again.
    banner->setPixmap(QIcon(svg).pixmap(twips_to_px(width), twips_to_px(1185)));
    keep_font(banner);
    place(banner, left, 0, width, 1185);
    return banner;
}

}  // namespace

SimWindow::SimWindow(WindowSet& windows, tw::sim::SimMode mode)
    : windows_(windows), engine_console_(windows.sim), host_dialogs_(windows.sim, this) {
    setObjectName("frmRoutSim");
    // Closing the window deletes it, so it must be created with new, and a plain pointer to it is
    // dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* client = new QWidget(this);
    client->setObjectName("client");
    // Without tracking, Qt reports movement only while a mouse button is held, and the filter
    // could not hide the hints as the pointer crosses the bare window. The same filter catches the
    // client's resizes.
    client->setMouseTracking(true);
    client->installEventFilter(this);
    setCentralWidget(client);
    const QString folder = windows_.program_folder();
    const QFont arial = design_font("Arial", 9.75);

    add_banner(client, "Picture1", folder + "/icons/banner_left.svg", 0, 6255);
    add_banner(client, "Picture2", folder + "/icons/banner_right.svg", 6240, 5865);

    QPushButton* open_exp = add_button("cmdOpenExp", "&Open Exported File", 0, 2160);
    QPushButton* save = add_button("Command2", "&Save Config", 2160, 2280);
    QPushButton* load = add_button("Command5", "&Load Config", 4440, 2400);
    QPushButton* manual = add_button("Command6", "Lab &Manual", 6840, 2760);
    QPushButton* exit = add_button("Command4", "E&xit", 9600, 2415);
    manual->setIcon(QIcon(folder + "/icons/manual.svg"));
    connect(open_exp, &QPushButton::clicked, this, &SimWindow::open_exported_file);
    connect(save, &QPushButton::clicked, this, &SimWindow::save_config);
    connect(load, &QPushButton::clicked, this, &SimWindow::load_config);
    connect(manual, &QPushButton::clicked, this, &SimWindow::lab_manual);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    exit->setEnabled(true);

    // Pairs a button with its hint. The event filter finds the hint to show by comparing button
    // pointers, so a button left out of this list would show none and would hide the others.
    hints_ = {
        {open_exp, add_hint("rtxttooltip1",
                            "Use this option to open a file that has been exported previously using Plovane", 0,
                            1935, 1095)},
        {save, add_hint("rtxttooltip2", "Use this option to save the configuration for use at a later stage.", 2160,
                        1935, 855)},
        {load, add_hint("rtxttooltip3", "Use this option for loading a previously saved configuration.", 4440, 1935,
                        855)},
        {manual, add_hint("rtxttooltip5",
                          "Use this option to load a lab exercise. Note that any unsaved configuration will be lost.",
                          6840, 2175, 1095)},
        {exit, add_hint("rtxttooltip6", "This will exit kestrix and return to the parent window.", 9600, 1935, 855)},
    };

    title_ = add_label(client, "lblnetlabel", "Netdiagram Label", 3480, 1800, 2265, 330, design_font("Arial", 14.25));
    title_->setAlignment(Qt::AlignCenter);
    title_->hide();
    add_label(client, "Label1", "Console", kConsoleLeft + 120, 1920, 705, 240, arial);
    clock_ = add_label(client, "Label2", "", kConsoleLeft + 1320, 1920, 2490, 240, arial);

    // The console keeps its readable font at every size (it is no control
    // whose font the resize scales), so a larger window shows more columns.
    console_ = new ConsoleView(client);
    keep_font(console_);
    place(console_, kConsoleLeft, 2160, kClientWidth - 60 - kConsoleLeft, 6615);
    connect(console_, &ConsoleView::key, this, &SimWindow::console_key);
    connect(console_, &ConsoleView::clicked, this, [this] {
        hide_tooltips();
        engine_console_.click();
        show_console();
    });
    // lab_manual disables the button and raises this flag. Once the flag is down again, a console
    // that gets the focus enables the button, as does activating the window in changeEvent.
    connect(console_, &ConsoleView::focused, this, [this] {
        if (!windows_.manual.lab_manual_open) button("Command6")->setEnabled(true);
    });

    description_ = new QTextEdit(client);
    description_->setObjectName("rtxtlabdesc");
    description_->setReadOnly(true);
    description_->setFont(arial);
    place(description_, 1680, 2280, kConsoleLeft - 60 - 1680, 615);

    QFont bold = arial;
    bold.setBold(true);
    QLabel* heading = add_label(client, "Label5", "Lab Description:", 0, 2400, 1680, 600, bold);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    heading->setWordWrap(true);

    diagram_ = new DiagramView(client);
    place(diagram_, 0, 3000, kConsoleLeft + 15, 5775);
    connect(diagram_, &DiagramView::device_clicked, this, &SimWindow::device_clicked);

    progress_ = new QProgressBar(client);
    progress_->setObjectName("ProgressBar1");
    keep_font(progress_);
    place(progress_, 0, 8640, 3255, 375);
    progress_->hide();

    // Sibling widgets made later lie on top. The hints were made before the console, the
    // description and the diagram, and would open underneath them if they were not raised here.
    for (const auto& [b, hint] : hints_) hint->raise();

    // The client must have its design size before resize_form runs, since the first pass takes
    // that size and the controls' places as the base for later ones. At this size the width ratio
    // is 100, so a 9.75-point font, recorded as 10, is set to 10 * 100 / 110 = 9 points.
    client->resize(twips_to_px(kClientWidth), twips_to_px(kClientHeight));
    resize_form(this);
    resize(twips_to_px(kClientWidth), twips_to_px(kClientHeight));
    fit_to_available_screen(this);

    // Load, in order: placement (a saved one wins over the first-start fit), the clock, the engine's reset of the
    // built-in lab with the console's start screen, then the diagram.
    restore_placement(this, kSection);
    tw::sim::Sim& sim = windows_.sim;
    load_date_ = QDate::currentDate();
    clock_->setText(clock_text());
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] { clock_->setText(clock_text()); });
    timer_->start();
    // Set before the load, so that the load already finds them in sim. A mode that is neither of
    // these two leaves both flags false.
    sim.window.router_only = mode == tw::sim::SimMode::RouterOnly;
    sim.window.switch_only = mode == tw::sim::SimMode::SwitchOnly;
    tw::sim::load_simulator_window(sim);
    button("Command6")->setEnabled(true);
    // These three calls copy engine state into the widgets, so they have to come after the load
    // that fills it.
    show_window_state();
    show_console();
    proctoloadnetdgm();
}

QPushButton* SimWindow::add_button(const char* name, const char* caption, int left, int width) {
    auto* b = new QPushButton(caption, centralWidget());
    b->setObjectName(name);
    b->setFont(design_font("Arial", 9.75));
    // Starts disabled. show_window_state later enables the buttons the engine allows; the
    // constructor enables the exit and Lab Manual buttons itself.
    b->setEnabled(false);
    b->setMouseTracking(true);
    b->installEventFilter(this);
    place(b, left, 1200, width, 460);
    return b;
}

QTextEdit* SimWindow::add_hint(const char* name, const char* text, int left, int width, int height) {
    auto* hint = new QTextEdit(centralWidget());
    hint->setObjectName(name);
    hint->setReadOnly(true);
    hint->setFont(design_font("Arial", 8.5));
    hint->setPlainText(text);
    hint->setStyleSheet("background: #ffffe1;");
    // The button row ends at 1200 + 460 = 1660 twips and the hint starts at 1680, so it opens just
    // below its button and leaves the button under the pointer uncovered.
    place(hint, left, 1680, width, height);
    hint->hide();
    return hint;
}

// Finds a button by its object name. Callers use the result at once, so the name must be one that
// was given to add_button.
QPushButton* SimWindow::button(const char* name) const { return findChild<QPushButton*>(name); }

QString SimWindow::clock_text() const {
    // The date is the one taken at the load: it does not roll over at midnight.
    const QLocale locale;
    QString time_format = locale.timeFormat(QLocale::LongFormat);
    // In a Qt time format 't' is the time zone, which a QTime does not have. "HH:mm:ss t" becomes
    // "HH:mm:ss ", and trimmed() drops the blank left at the end.
    time_format.remove('t');
    return locale.toString(QTime::currentTime(), time_format.trimmed()) + "     " +
           locale.toString(load_date_, QLocale::ShortFormat);
}

// Copies the window title and three button states from the engine. The Lab Manual button is left
// out, because it depends on the manual's flags and not on this state.
void SimWindow::show_window_state() {
    const tw::sim::WindowState& w = windows_.sim.window;
    setWindowTitle(QString::fromStdString(w.caption));
    button("cmdOpenExp")->setEnabled(w.cmdOpenExp_enabled);
    button("Command2")->setEnabled(w.Command2_enabled);
    button("Command5")->setEnabled(w.Command5_enabled);
}

// Rebuilds the diagram, the description and the title from sim.lab. It only reads the lab, so it
// has to run after whatever fills it: the constructor's load or run_load.
void SimWindow::proctoloadnetdgm() {
    tw::sim::Sim& sim = windows_.sim;
    title_->clear();
    // A lab file may name its picture relative to the program folder.
    std::filesystem::path picture_path = sim.lab.diagram_image_path;
    using tw::sim::core::program_path;
    if (!picture_path.is_absolute()) picture_path = program_path(sim.program_folder, sim.lab.diagram_image_path);
    const QString picture = QString::fromStdString(picture_path.string());
    const QString coords = QString::fromStdString(program_path(sim.program_folder, sim.lab.lab_file_path).string());
    diagram_->load(sim.lab.diagram_from_coords ? DiagramView::View::Picture : DiagramView::View::Icons, picture,
                   coords, sim.db);
    const LabText text = split_lab_description(sim.lab.lab_description);
    description_->clear();
    description_->setPlainText(QString::fromStdString(text.description));
    if (!text.title.empty()) {
        title_->setText(QString::fromStdString(text.title));
        // The text must be set first, since the fit measures it. The title is fitted while still
        // hidden, so it appears in its final place.
        fit_title();
        title_->show();
    } else {
        title_->hide();
    }
}

void SimWindow::device_clicked(const QString& name, DiagramView::View view) {
    tw::sim::Sim& sim = windows_.sim;
    const std::string device = name.toStdString();
    std::string hostname = tw::sim::hostname_of_device(sim, device);
    // The icon view trims the hostname; the picture view takes it as it is.
    if (view == DiagramView::View::Icons) hostname = trim_blanks(hostname);
    tw::sim::switch_console_device(sim, hostname, device);
    // Redraws the console from the state the switch left, before the device dialog opens.
    show_console();
    console_->setFocus();
    // The dialog works on the device the switch made current.
    host_dialogs_.open_for(sim.interp.cur_device_name, tw::sim::core::device_category(sim, trim_blanks(device)),
                           view == DiagramView::View::Picture);
}

void SimWindow::console_key(QKeyEvent* event) {
    using tw::sim::cli::Arrow;
    using tw::sim::cli::Console;
    hide_tooltips();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: engine_console_.key(Console::kEnter); break;
        case Qt::Key_Backspace: engine_console_.key(Console::kBackspace); break;
        case Qt::Key_Tab: engine_console_.key('\t'); break;
        case Qt::Key_Up: engine_console_.arrow(Arrow::Up); break;
        case Qt::Key_Down: engine_console_.arrow(Arrow::Down); break;
        case Qt::Key_Left: engine_console_.arrow(Arrow::Left); break;
        case Qt::Key_Right: engine_console_.arrow(Arrow::Right); break;
        // Delete has no character code here: it goes to the engine as an editing key along with
        // the arrows.
        case Qt::Key_Delete: engine_console_.arrow(Arrow::Delete); break;
        default:
            if (ctrl && event->key() == Qt::Key_Z) {
                // The Ctrl combinations are tested before the plain text below, because Qt may
                // report a control character as their text, which the range check there would
                // drop.
                engine_console_.key(Console::kCtrlZ);
            } else if (ctrl && (event->key() == Qt::Key_AsciiCircum || event->key() == Qt::Key_6)) {
                // Keyboards differ in whether this combination arrives as the caret or as the
                // digit 6, so both are accepted.
                engine_console_.key(Console::kCtrlCaret);
            } else if (ctrl && event->key() == Qt::Key_V) {
                engine_console_.paste(QApplication::clipboard()->text().toStdString());
            } else if (ctrl && event->key() == Qt::Key_C) {
                console_->copy();
                // Copying changes nothing in the engine's console, so the redraw at the end is
                // skipped.
                return;
            } else {
                // One key event can carry several characters. Those from 32 to 126 go to the
                // engine one at a time; control characters and letters such as "é" are dropped.
                for (const QChar ch : event->text())
                    if (ch.unicode() >= 32 && ch.unicode() < 127) engine_console_.key(static_cast<char>(ch.unicode()));
            }
    }
    show_console();
}

void SimWindow::show_console() {
    const tw::sim::ConsoleState& c = windows_.sim.console;
    // The view is given its text and caret here, so a handler that changes the engine's console
    // must call this afterwards or the change stays unseen.
    console_->show_text(c.text, c.caret, c.dropped);
}

// The shared path of both load commands, which differ in the file request and the engine function
// passed in. A cancelled choice returns before anything is touched. The load runs within this
// call, so the wait cursor and the progress bar can be put back as soon as it returns.
void SimWindow::run_load(const FileRequest& request,
                         bool (*load)(tw::sim::Sim&, const std::filesystem::path&, tw::sim::labfiles::ProgressSink&)) {
    const QString path = windows_.choose_file(this, request);
    if (path.isEmpty()) return;
    setCursor(Qt::WaitCursor);
    BarProgress progress(progress_);
    load(windows_.sim, path.toStdString(), progress);
    progress_->hide();
    unsetCursor();
    // The diagram and the console are redrawn from whatever sim holds after the load; the returned
    // bool plays no part.
    proctoloadnetdgm();
    show_console();
}

FileRequest SimWindow::file_request(bool save, const char* title, const char* filter) const {
    return {save, title, filter, windows_.program_folder() + "/user"};
}

void SimWindow::open_exported_file() {
    run_load(file_request(false, "Open Exported File", "export(*.exp)"), tw::sim::labfiles::open_exported_file);
    console_->setFocus();
}

void SimWindow::load_config() {
    run_load(file_request(false, "Load Config File", "config(*.con)"), tw::sim::labfiles::load_config);
}

void SimWindow::save_config() {
    const QString path = windows_.choose_file(this, file_request(true, "Save Config As", "config(*.con)"));
    // A name typed without an extension is saved as a config file, so that
    // Load Config lists it.
    if (!path.isEmpty())
        tw::sim::labfiles::save_config(windows_.sim, tw::sim::core::with_default_extension(path.toStdString(), "con"));
    console_->setFocus();
}

void SimWindow::lab_manual() {
    ManualState& m = windows_.manual;
    // A labs window opened from the main menu is left as it is: the user gets a message, and the
    // flags and the button do not change.
    if (m.labs_from_main_menu) {
        windows_.sim.ui.message("Lab Manual is already opened , it's in minimized mode", "Kestrix");
        return;
    }
    // Raised before the window opens, so that code run by the opening already finds it set.
    m.labs_from_simulator = true;
    hide_tooltips();
    windows_.open_labs_window();
    button("Command6")->setEnabled(false);
    // While this flag is up, neither focus in the console nor activating this window enables the
    // button again.
    m.lab_manual_open = true;
}

void SimWindow::hide_tooltips() {
    for (const auto& [b, hint] : hints_) hint->hide();
}

void SimWindow::after_resize() {
    // resize_form puts the title back to its recorded place and width in scaled form, so the fit
    // has to follow it. isHidden() tells whether the title itself was hidden; isVisible() would
    // also be false while the window is not yet on screen.
    resize_form(this);
    if (!title_->isHidden()) fit_title();
}

void SimWindow::fit_title() {
    // Centred over the diagram it names, so a long title never runs under
    // the console's heading.
    title_->adjustSize();
    // At the design size the diagram starts at 0 and is 337 pixels wide: a title of 137 pixels
    // goes to 100, while one of 437 would go to -50 and is held at 0. The limit also matters to
    // the resize, which takes a control with a negative left edge for a parked one.
    const int left = diagram_->x() + (diagram_->width() - title_->width()) / 2;
    title_->move(std::max(0, left), title_->y());
}

void SimWindow::closeEvent(QCloseEvent* event) {
    tw::sim::Sim& sim = windows_.sim;
    // The lab and console fields reset in this method belong to the shared sim, which outlives
    // this window, so they would otherwise carry over to the next simulator window.
    sim.lab.diagram_from_coords = false;
    sim.console.srv_login_await_user = sim.console.srv_login_active = sim.console.srv_login_await_pwd = false;
    tw::sim::labfiles::delcolumn(sim);
    sim.lab.diagram_image_path = "vantorel-fig.gif";
    save_placement(this, kSection);
    MainWindow& main = windows_.main_window();
    main.setEnabled(true);
    // The main window is shown before this one goes, because Qt by default ends the application
    // when its last visible window closes.
    main.show();
    sim.lab.lab_description = " ";
    if (ManualWindow* labs = windows_.labs_window()) labs->close();
    QMainWindow::closeEvent(event);
}

void SimWindow::changeEvent(QEvent* event) {
    // The same event type reports both gaining and losing activation; isActiveWindow() tells which
    // of the two it is.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !windows_.manual.lab_manual_open)
        button("Command6")->setEnabled(true);
    // A window opening over this one takes the pointer away: no hint stays.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) hide_tooltips();
    QMainWindow::changeEvent(event);
}

bool SimWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget()) {
        // The filter watches the client and not the window because the resize records hold the
        // client's size.
        if (event->type() == QEvent::Resize) after_resize();
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) hide_tooltips();
    } else if (event->type() == QEvent::Leave || event->type() == QEvent::MouseButtonPress) {
        // A hint belongs to the pointer resting on its button: it goes when
        // the pointer leaves or the button is pressed.
        hide_tooltips();
    } else if (event->type() == QEvent::MouseMove) {
        // Over an enabled button its hint shows; a disabled button passes
        // the movement to the bare window, which hides every hint.
        const auto* button = qobject_cast<QPushButton*>(watched);
        if (button && button->isEnabled()) {
            for (const auto& [b, hint] : hints_) hint->setVisible(b == button);
            // With no mouse button held, the movement stops here. Passed on, the push button would
            // ignore it and Qt would offer it to the client, whose branch above hides the hint
            // just shown. With a button held it goes through, since the push button needs it to
            // follow the pointer on and off its face.
            return !static_cast<QMouseEvent*>(event)->buttons();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tw::ui
