// The simulator's main window.
#pragma once

#include <QMainWindow>

namespace tw::sim {
struct Sim;
}

namespace tw::ui {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(tw::sim::Sim& sim, QWidget* parent = nullptr);

private:
    tw::sim::Sim& sim_;
};

}  // namespace tw::ui
