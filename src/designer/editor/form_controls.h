// The controls of the designer's windows, laid out in twips on their design
// grid with the fonts the windows use (Arial).
#pragma once

#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace tw::designer {

QLabel* make_label(QWidget* parent, const char* name, const QString& text, double points, int left, int top, int width,
                   int height);
QListWidget* make_list(QWidget* parent, const char* name, int left, int top, int width, int height);
QPushButton* make_button(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                         int height);

}  // namespace tw::designer
