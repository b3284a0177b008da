// The simulator's windows and the state they share: which of them is open,
// and the manual-window flags that the main window, the simulator window, the
// manual windows and the lab dialog read and set.
#pragma once

#include <QPointer>
#include <QString>

#include <memory>
#include <string>

#include "sim/app/window_state.h"
#include "sim/windows/file_chooser.h"

namespace tw::sim {
struct Sim;
}

namespace tw::ui {

class AboutBox;
class HelpWindow;
class LabDialog;
class MainWindow;
class ManualWindow;
class SimWindow;

struct ManualState {
    std::string sel_lab_caption;       // caption of the lab last clicked in a manual tree
    bool labs_from_main_menu = false;  // the lab exercises window replaced the main window
    bool labs_from_simulator = false;  // the lab exercises window belongs to the simulator window
    bool lab_manual_open = false;      // opened by the simulator window's Lab Manual button
    int main_window_state = 0;         // 0 normal, 1 minimised, 2 maximised
};

class WindowSet {
public:
    explicit WindowSet(tw::sim::Sim& sim);
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    tw::sim::Sim& sim;
    ManualState manual;
    FileChooser choose_file = choose_with_dialog;
    QString program_folder() const;

    MainWindow& main_window();

    // The simulator window, or nullptr while it is closed.
    SimWindow* sim_window() const;
    // The window a message of the engine belongs to when no window is
    // active (a file dialog just closed): the simulator window while it
    // shows, the main window otherwise.
    QWidget* working_window();
    // Loads the simulator window in mode unless it is loaded, and shows it.
    SimWindow& open_sim_window(tw::sim::SimMode mode = tw::sim::SimMode::Network);

    ManualWindow* labs_window() const;
    ManualWindow& open_labs_window();
    ManualWindow* essentials_window() const;
    ManualWindow& open_essentials_window();

    LabDialog* lab_dialog() const;
    LabDialog& open_lab_dialog();

    AboutBox* about_box() const;
    void show_about();
    HelpWindow* help_window() const;
    void show_help(const QString& page);

private:
    std::unique_ptr<MainWindow> main_window_;
    QPointer<SimWindow> sim_window_;
    QPointer<ManualWindow> labs_window_;
    QPointer<ManualWindow> essentials_window_;
    QPointer<LabDialog> lab_dialog_;
    QPointer<AboutBox> about_box_;
    QPointer<HelpWindow> help_window_;
};

}  // namespace tw::ui
