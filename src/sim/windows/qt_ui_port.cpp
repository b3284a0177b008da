/*
 * Shows the engine's messages and questions as modal Qt boxes and turns the button pressed into an
 * engine answer. The parent of a box is looked up at the moment it opens, and both kinds of
 * question go through one helper.
 */
#include "qt_ui_port.h"

#include <QApplication>
#include <QMessageBox>

namespace tw::ui {

QWidget* message_owner(QWidget* fallback) {
    // The modal dialog comes first, so a box raised from a dialog belongs to that dialog and not
    // to the window beneath it.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    return fallback;
}

void QtUiPort::message(const std::string& text, const std::string& title) {
    QMessageBox::information(message_owner(owner()), QString::fromStdString(title), QString::fromStdString(text));
}

namespace {

tw::sim::Answer question(QWidget* owner, const std::string& text, const std::string& title,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button) {
    const auto r = QMessageBox::question(owner, QString::fromStdString(title), QString::fromStdString(text), buttons,
                                         default_button);
    if (r == QMessageBox::Yes) return tw::sim::Answer::Yes;
    if (r == QMessageBox::No) return tw::sim::Answer::No;
    // Closing a box that has a Cancel button also ends here.
    return tw::sim::Answer::Cancel;
}

}  // namespace

tw::sim::Answer QtUiPort::ask(const std::string& text, const std::string& title, bool with_cancel) {
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (with_cancel) buttons |= QMessageBox::Cancel;
    return question(message_owner(owner()), text, title, buttons, QMessageBox::NoButton);
}

tw::sim::Answer QtUiPort::ask_default_no(const std::string& text, const std::string& title) {
    // With No as the default button, pressing Enter straight away answers No.
    return question(message_owner(owner()), text, title, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
}

}  // namespace tw::ui
