// Keeps a window's layout proportional to its size. The first pass over a
// window records its client size and the place, size and font of each of its
// controls; every later pass recomputes each control from those records, so
// nothing drifts however often the window is resized.
//
// The windows are laid out as on their design grid, in twips (15 twips a
// pixel); place() puts a control there and marks it for the resize.
#pragma once

#include <QFont>

class QWidget;

namespace tw::ui {

constexpr int kTwipsPerPixel = 15;
constexpr int twips_to_px(double twips) { return static_cast<int>(twips / kTwipsPerPixel + (twips >= 0 ? 0.5 : -0.5)); }

// A font at a design size in points, fractions kept (Arial 9.75).
QFont design_font(const char* family, double points, bool bold = false);

// Sets the control's geometry from design twips and makes it one of the
// controls that resize_form scales.
void place(QWidget* control, int left, int top, int width, int height);

// Marks a control whose font the resize leaves alone (pictures, lists, trees,
// scroll bars, progress bars and the PDF view keep theirs), also where its
// parent's font is scaled.
void keep_font(QWidget* control);

// Fonts follow a window's width at 100/110 of its ratio (a 10-point font is
// drawn at 9 points at the design size); the designer's windows keep theirs
// at 100/100.
void set_font_scale(QWidget* window, int divisor);

// The proportional resize of a whole window: its client area is the
// window's central widget when it has one. Re-entrant calls do nothing.
void resize_form(QWidget* window);

}  // namespace tw::ui
