// frmnetsimmain: the simulator program's main window, a launcher for the
// simulator window, the designer, the manuals, the help and the About box.
// It owns the designer's lock on the simulator's side and refuses to end the
// program while the designer is open.
#pragma once

#include <QMainWindow>

#include "shared/db/designer_lock.h"

class QAction;
class QLabel;
class QStatusBar;

namespace tw::ui {

class WindowSet;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(WindowSet& windows);

    QAction* action(const char* name) const;
    db::DesignerLock& designer_lock() { return lock_; }

    void start_designer();        // mnuload
    void open_essentials();       // mnunetwork
    void open_lab_exercises();    // mnudunlinman
    void enable_item(const char* name, bool enabled);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* add_menu(const char* name, const char* caption);
    QAction* add_item(QMenu* menu, const char* name, const char* caption);

    WindowSet& windows_;
    db::DesignerLock lock_;
    QStatusBar* status_bar_ = nullptr;
    QLabel* panel_ = nullptr;
};

}  // namespace tw::ui
