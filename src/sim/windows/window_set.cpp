/*
 * Creates each window when it is first asked for and hands out the same one while it lives. The
 * main window is owned outright; the others sit in QPointers, which turn null when their window is
 * deleted, so the next open call builds a new one. Most windows receive a reference to this set
 * and reach each other and the shared state through it.
 */
#include "window_set.h"

#include "sim/app/sim.h"
#include "sim/windows/about_box.h"
#include "sim/windows/help_window.h"
#include "sim/windows/lab_dialog.h"
#include "sim/windows/main_window.h"
#include "sim/windows/manual_window.h"
#include "sim/windows/sim_window.h"

namespace tw::ui {

WindowSet::WindowSet(tw::sim::Sim& s) : sim(s) {}

WindowSet::~WindowSet() {
    // Runs before the members are destroyed, so the main window and the shared state still exist
    // while these windows go. Deleting a null pointer does nothing, so windows that were never
    // opened need no check.
    for (QWidget* w : std::initializer_list<QWidget*>{sim_window_, labs_window_, essentials_window_, lab_dialog_,
                                                      about_box_, help_window_})
        delete w;
}

SimWindow* WindowSet::sim_window() const { return sim_window_; }

QWidget* WindowSet::working_window() {
    if (sim_window_ && sim_window_->isVisible()) return sim_window_;
    return &main_window();
}
ManualWindow* WindowSet::labs_window() const { return labs_window_; }
ManualWindow* WindowSet::essentials_window() const { return essentials_window_; }
LabDialog* WindowSet::lab_dialog() const { return lab_dialog_; }
AboutBox* WindowSet::about_box() const { return about_box_; }
HelpWindow* WindowSet::help_window() const { return help_window_; }

QString WindowSet::program_folder() const { return QString::fromStdString(sim.program_folder.string()); }

MainWindow& WindowSet::main_window() {
    // main_window_ is set only after the constructor returns, so that constructor must not call
    // main_window() itself.
    if (!main_window_) main_window_ = std::make_unique<MainWindow>(*this);
    return *main_window_;
}

SimWindow& WindowSet::open_sim_window(tw::sim::SimMode mode) {
    if (!sim_window_) sim_window_ = new SimWindow(*this, mode);
    sim_window_->show();
    sim_window_->raise();
    return *sim_window_;
}

ManualWindow& WindowSet::open_labs_window() {
    if (!labs_window_) labs_window_ = new ManualWindow(ManualWindow::Kind::Labs, *this);
    labs_window_->show();
    labs_window_->raise();
    return *labs_window_;
}

ManualWindow& WindowSet::open_essentials_window() {
    if (!essentials_window_) {
        essentials_window_ = new ManualWindow(ManualWindow::Kind::Essentials, *this);
        // The main window's state is taken over only at creation and before show(), so the window
        // appears in it at once; a later call leaves the state alone.
        if (manual.main_window_state == 2) essentials_window_->setWindowState(Qt::WindowMaximized);
        if (manual.main_window_state == 1) essentials_window_->setWindowState(Qt::WindowMinimized);
    }
    essentials_window_->show();
    return *essentials_window_;
}

LabDialog& WindowSet::open_lab_dialog() {
    if (!lab_dialog_) lab_dialog_ = new LabDialog(*this);
    lab_dialog_->show();
    lab_dialog_->raise();
    return *lab_dialog_;
}

void WindowSet::show_about() {
    // main_window() also creates the main window if there is none yet.
    if (!about_box_) about_box_ = new AboutBox(program_folder(), &main_window());
    about_box_->show();
    about_box_->raise();
}

void WindowSet::show_help(const QString& page) {
    if (!help_window_) help_window_ = new HelpWindow(program_folder());
    help_window_->show_page(page);
}

}  // namespace tw::ui
