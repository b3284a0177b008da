/*
 * Turns the caption of the highlighted menu entry into a one-line hint through a fixed table, and
 * connects a menu's signals so that a label follows the highlight.
 */
#include "menu_hints.h"

#include <QLabel>
#include <QMenu>

namespace tw::ui {

QString menu_hint_text(const QString& caption) {
    static const std::pair<const char*, const char*> hints[] = {
        {"&Networking Kestrix",
         "Opens a Kestrix window, which may consist of a network of routers and switches. Several labs are also "
         "available."},
        {"E&xit", "Exits the application"},
        {"Open Plovane",
         "Opens Plovane window wherein you can design your own network consisting of routers,switches, and work "
         "stations."},
        {"Networking Essentials",
         "Opens networking essentials manual. It consists of important information useful for beginners."},
        {"Lab Exercises", "Opens Lab Manual. You will find several pre-defined labs for hands-on practice."},
        {"&Contents", "Contents"},
        {"&Disclaimer", "Disclaimer"},
        {"&About", "Displays the about window"},
    };
    // A caption changed in the menu must change in the table too: "E&xit" finds its hint, "Exit"
    // finds none.
    for (const auto& [text, hint] : hints)
        if (caption == QLatin1String(text)) return QString::fromLatin1(hint);
    return {};
}

void install_menu_hints(QMenu* menu, QLabel* panel) {
    // The panel is also the context of the connection, so the connection ends with the panel and
    // the lambda cannot run on a deleted label.
    QObject::connect(menu, &QMenu::hovered, panel, [panel](QAction* action) {
        panel->setText(action->isSeparator() ? QString() : menu_hint_text(action->text()));
    });
    QObject::connect(menu, &QMenu::aboutToHide, panel, [panel] { panel->clear(); });
}

}  // namespace tw::ui
