// What a person does at the simulator window: clicks a device of the
// diagram, types lines into the console, reads what the console shows.
#pragma once

#include <QTest>

#include <string>

#include "sim/windows/console_view.h"
#include "sim/windows/diagram_view.h"
#include "sim/windows/sim_window.h"

namespace tw::test {

inline std::string console_text(tw::ui::SimWindow& w) { return w.console()->toPlainText().toStdString(); }

// Types the line into the console, key by key, and presses Enter.
inline void type(tw::ui::SimWindow& w, const QString& line) {
    QTest::keyClicks(w.console(), line);
    QTest::keyClick(w.console(), Qt::Key_Return);
}

// Clicks the icon of the device named name in the diagram.
inline bool click_device(tw::ui::SimWindow& w, const std::string& name) {
    tw::ui::DiagramView* d = w.diagram();
    for (int i = 0; i < d->icon_count(); ++i)
        if (d->icon_device(i) == name) {
            QTest::mouseClick(d->icon(i), Qt::LeftButton);
            return true;
        }
    return false;
}

}  // namespace tw::test
