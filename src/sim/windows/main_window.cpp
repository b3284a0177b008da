#include "main_window.h"

namespace tw::ui {

MainWindow::MainWindow(tw::sim::Sim& sim, QWidget* parent) : QMainWindow(parent), sim_(sim) {
    setObjectName("frmnetsimmain");
    setWindowTitle("Kestrix");
    resize(640, 480);
}

}  // namespace tw::ui
