#include "qt_ui_port.h"

#include <QMessageBox>

namespace tw::ui {

void QtUiPort::message(const std::string& text, const std::string& title) {
    QMessageBox::information(parent_, QString::fromStdString(title), QString::fromStdString(text));
}

tw::sim::Answer QtUiPort::ask(const std::string& text, const std::string& title, bool with_cancel) {
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (with_cancel) buttons |= QMessageBox::Cancel;
    auto r = QMessageBox::question(parent_, QString::fromStdString(title), QString::fromStdString(text), buttons);
    if (r == QMessageBox::Yes) return tw::sim::Answer::Yes;
    if (r == QMessageBox::No) return tw::sim::Answer::No;
    return tw::sim::Answer::Cancel;
}

}  // namespace tw::ui
