// Window placement kept in the per-user settings: one section per window
// ("frmnetsimmain1", "frmRoutsim1", "frmLabs", the designer's "frmdesmain"), keys Left, Top, Width,
// Height (twips) and Max ("2" maximised, "0" normal), all as text.
#pragma once

#include <QRect>
#include <QSettings>
#include <QSize>
#include <QString>

#include <memory>

class QWidget;

namespace tw::ui {

// The program's per-user settings (an INI file under the user's config
// folder, named after the program: tarnwick.ini, plovane.ini).
std::unique_ptr<QSettings> window_settings();

// Restores the window's placement; the window is kept inside the screen it
// lands on, so a placement saved on a larger screen still fits.
void restore_placement(QWidget* window, const QString& section);

// The first-start size: the window grown or shrunk, keeping its proportions,
// to fill most of the available area of its screen, and centred there.
QSize first_start_size(QSize natural, const QRect& available);
void fit_to_available_screen(QWidget* window);

// Stores the placement: maximised writes only Max "2"; normal writes the
// four sizes and Max "0"; minimised writes nothing.
void save_placement(QWidget* window, const QString& section);

}  // namespace tw::ui
