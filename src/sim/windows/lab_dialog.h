// frmviewandloadlab: for the lab chosen in the lab exercises window, View
// Lab shows its page of the manual, Load Lab loads its file into the
// simulator window.
#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

namespace tw::ui {

class WindowSet;

class LabDialog : public QDialog {
    Q_OBJECT
public:
    explicit LabDialog(WindowSet& windows);

    void view_lab();    // cmdviewlab
    void load_lab();    // cmdloadlab
    void cancel();      // cmdcancel

    QProgressBar* progress_bar() const { return progress_; }

private:
    // Shows the lab exercises window at the chosen lab's page.
    void show_lab_manual_page();

    WindowSet& windows_;
    QProgressBar* progress_ = nullptr;
};

// The three characters after the last "." of path; empty without a ".".
std::string file_extension(const std::string& path);

}  // namespace tw::ui
