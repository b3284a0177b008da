/*
 * Creates labels, lists and buttons in one uniform way: object name, Arial font, then position and
 * size through place. Each control is a child of the parent passed in, which deletes it, so
 * callers use the returned pointer only for further settings and never free it.
 */
#include "form_controls.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "sim/windows/proportional_resize.h"

namespace tw::designer {

using ui::design_font;
using ui::place;

// Only labels take a font size; lists and buttons are fixed at 9.75 points.
QLabel* make_label(QWidget* parent, const char* name, const QString& text, double points, int left, int top, int width,
                   int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(design_font("Arial", points));
    place(label, left, top, width, height);
    return label;
}

QListWidget* make_list(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setFont(design_font("Arial", 9.75));
    place(list, left, top, width, height);
    return list;
}

QPushButton* make_button(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                         int height) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFont(design_font("Arial", 9.75));
    place(button, left, top, width, height);
    return button;
}

}  // namespace tw::designer
