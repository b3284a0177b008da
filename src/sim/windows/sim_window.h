// frmRoutSim: the simulator window. It holds the console Text1, the network
// diagram, the lab description, a clock, the lab buttons and their hover
// hints, and the Lab Manual button. The engine does the lab work (reset,
// loads, saves, the console); this window shows its state and forwards the
// person's clicks and keys.
#pragma once

#include <QDate>
#include <QMainWindow>

#include "sim/app/window_state.h"
#include "sim/cli/console.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/windows/file_chooser.h"
#include "sim/windows/diagram_view.h"
#include "sim/hosts/ui/host_dialogs.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;

namespace tw::ui {

class ConsoleView;
class WindowSet;

class SimWindow : public QMainWindow {
    Q_OBJECT
public:
    SimWindow(WindowSet& windows, tw::sim::SimMode mode);

    QPushButton* button(const char* name) const;
    ConsoleView* console() const { return console_; }
    HostDialogs& host_dialogs() { return host_dialogs_; }
    DiagramView* diagram() const { return diagram_; }
    QProgressBar* progress_bar() const { return progress_; }

    // Redraws the diagram, the lab description and the title from the lab
    // state (after the load and after every lab load).
    void proctoloadnetdgm();

    // Shows the engine's caption and button states.
    void show_window_state();

    // A click on a device of the diagram: the console switches to it, and a
    // host, access point or server also gets its dialog.
    void device_clicked(const QString& name, DiagramView::View view);

    // Keys typed into Text1 go to the engine's console, whose text it shows.
    void console_key(QKeyEvent* event);
    void show_console();

    // The lab buttons.
    void open_exported_file();  // cmdOpenExp
    void save_config();         // Command2
    void load_config();         // Command5
    void lab_manual();          // Command6

    void hide_tooltips();
    QString clock_text() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* add_button(const char* name, const char* caption, int left, int width);
    // Runs a lab load with the busy pointer and the progress bar, then
    // redraws the diagram and the console.
    void run_load(const FileRequest& request,
                  bool (*load)(tw::sim::Sim&, const std::filesystem::path&, tw::sim::labfiles::ProgressSink&));
    QTextEdit* add_hint(const char* name, const char* text, int left, int width, int height);
    void after_resize();
    void fit_title();
    FileRequest file_request(bool save, const char* title, const char* filter) const;

    WindowSet& windows_;
    tw::sim::cli::Console engine_console_;
    ConsoleView* console_ = nullptr;
    DiagramView* diagram_ = nullptr;
    QLabel* title_ = nullptr;
    QTextEdit* description_ = nullptr;
    QLabel* clock_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTimer* timer_ = nullptr;
    std::vector<std::pair<QPushButton*, QTextEdit*>> hints_;
    QDate load_date_;
    HostDialogs host_dialogs_;
};

}  // namespace tw::ui
