// The one-line hints that the main window's status bar shows for the
// highlighted menu command.
#pragma once

#include <QString>

class QLabel;
class QMenu;

namespace tw::ui {

// The hint of a menu caption, compared exactly as the menu holds it (access
// key ampersand included); "" for a caption without a hint.
QString menu_hint_text(const QString& caption);

// Shows in panel the hint of whatever command of menu is highlighted, and
// empties the panel when nothing is (also when the menu closes).
void install_menu_hints(QMenu* menu, QLabel* panel);

}  // namespace tw::ui
