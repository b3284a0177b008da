/*
 * Sets up the window that the host dialogs share and makes their controls. Positions and sizes
 * arrive in twips and become pixels through place() and twips_to_px(), so callers pass design
 * numbers unchanged. A control belongs to the parent given at its creation, which deletes it.
 */
#include "sim/hosts/ui/host_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "sim/windows/proportional_resize.h"

namespace tw::ui {

HostDialog::HostDialog(const char* name, const QString& caption, int width, int height, tw::sim::UiPort& ui)
    : rules_(ui) {
    setObjectName(name);
    setWindowTitle(caption);
    // Closing deletes the object, so a dialog has to be created with new, and a plain pointer to
    // it must not be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(design_font("Book Antiqua", 9));
    setFixedSize(twips_to_px(width), twips_to_px(height));
}

void HostDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        // Accepting the event here keeps it from QDialog, which would close the dialog on Esc and
        // click a default button on Enter.
        case Qt::Key_Enter: event->accept(); return;
        default: QDialog::keyPressEvent(event);
    }
}

QLabel* HostDialog::add_label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                              int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    place(label, left, top, width, height);
    return label;
}

QPushButton* HostDialog::add_button(QWidget* parent, const char* name, const QString& text, int left, int top,
                                    int width, int height) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // A push button inside a QDialog is auto-default unless this is turned off.
    button->setAutoDefault(false);
    button->setDefault(false);
    place(button, left, top, width, height);
    return button;
}

QRadioButton* HostDialog::add_option(QWidget* parent, const char* name, const QString& text, int left, int top,
                                     int width, int height) {
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(name);
    option->setAutoExclusive(false);
    place(option, left, top, width, height);
    return option;
}

QWidget* HostDialog::add_frame(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* frame = new QWidget(parent);
    frame->setObjectName(name);
    place(frame, left, top, width, height);
    return frame;
}

QString shown_value(const std::string& stored) {
    return stored == "UA" ? QString() : QString::fromStdString(stored);
}

void choose(QRadioButton* option) {
    option->setChecked(true);
    // setChecked does not emit clicked, so the connected handlers run because of this line, even
    // when the option was already checked.
    emit option->clicked(true);
}

}  // namespace tw::ui
