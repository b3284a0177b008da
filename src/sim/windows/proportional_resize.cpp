#include "proportional_resize.h"

#include <QMainWindow>
#include <QWidget>

#include <cmath>
#include <vector>

namespace tw::ui {

namespace {

constexpr const char* kControlProperty = "twControl";
constexpr const char* kKeepFontProperty = "twKeepFont";
constexpr const char* kFontDivisorProperty = "twFontDivisor";
// A control with a negative left edge is parked off the window this far to
// the left of its place; it stays parked through every resize.
constexpr int kParkOffset = 75000;

struct FormRecord {
    QString window_name;
    int width = 0;
    int height = 0;
};

struct ControlRecord {
    QString control_name;
    QString window_name;
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
    int font_size = 0;  // whole points; 0 for a control whose font stays
};

// Records live for the whole process and are keyed by window name, so a
// window that is closed and opened again keeps its first records.
std::vector<FormRecord> form_records;
std::vector<ControlRecord> control_records;
bool resize_busy = false;

QWidget* client_of(QWidget* window) {
    if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget()) return main->centralWidget();
    return window;
}

int unpark_x(int x) { return x < 0 ? x + kParkOffset : x; }

QList<QWidget*> controls_of(QWidget* window) {
    QList<QWidget*> controls;
    // A dialog over the window (a host dialog of the simulator window) has
    // controls of its own, which may share a name with the window's.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->property(kControlProperty).toBool() && w->window() == window) controls.push_back(w);
    return controls;
}

int find_control_record(const QWidget* control, const QString& window_name) {
    for (std::size_t i = 0; i < control_records.size(); ++i)
        if (control_records[i].window_name == window_name && control_records[i].control_name == control->objectName())
            return static_cast<int>(i);
    return -1;
}

void record_control(const QWidget* control, const QString& window_name) {
    ControlRecord r;
    r.control_name = control->objectName();
    r.window_name = window_name;
    const QRect g = control->geometry();
    r.top = g.top();
    r.left = unpark_x(g.left());
    r.height = g.height();
    r.width = g.width();
    // Whole points, halves to even: 9.75 becomes 10, 10.5 becomes 10.
    if (!control->property(kKeepFontProperty).toBool())
        r.font_size = static_cast<int>(std::nearbyint(control->font().pointSizeF()));
    control_records.push_back(r);
}

int record_form(QWidget* window) {
    const QWidget* client = client_of(window);
    form_records.push_back({window->objectName(), client->width(), client->height()});
    for (QWidget* control : controls_of(window))
        if (find_control_record(control, window->objectName()) < 0) record_control(control, window->objectName());
    return static_cast<int>(form_records.size()) - 1;
}

const FormRecord& form_record(QWidget* window) {
    for (const FormRecord& f : form_records)
        if (f.window_name == window->objectName()) return f;
    return form_records[record_form(window)];
}

void resize_control(QWidget* control, QWidget* window) {
    const FormRecord& form = form_record(window);
    if (form.width <= 0 || form.height <= 0) return;
    const QWidget* client = client_of(window);
    const int wx = client->width() * 100 / form.width;
    const int hy = client->height() * 100 / form.height;
    const int at = find_control_record(control, window->objectName());
    if (at < 0) return;
    const ControlRecord& r = control_records[static_cast<std::size_t>(at)];

    int left = r.left * wx / 100;
    if (control->x() < 0) left -= kParkOffset;
    if (r.font_size > 0) {
        const int divisor = window->property(kFontDivisorProperty).isValid() ? window->property(kFontDivisorProperty).toInt() : 110;
        const int size = r.font_size * wx / divisor;
        if (size > 0) {
            QFont f = control->font();
            f.setPointSize(size);
            control->setFont(f);
        }
    }
    control->setGeometry(left, r.top * hy / 100, r.width * wx / 100, r.height * hy / 100);
}

}  // namespace

QFont design_font(const char* family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twips_to_px(left), twips_to_px(top), twips_to_px(width), twips_to_px(height));
    control->setProperty(kControlProperty, true);
}

void keep_font(QWidget* control) {
    control->setProperty(kKeepFontProperty, true);
    // Its size made its own: a font it only inherits would grow with a
    // scaled parent (the designer's canvas inside its frame).
    QFont own = control->font();
    if (own.pointSizeF() > 0) own.setPointSizeF(own.pointSizeF());
    control->setFont(own);
}

void set_font_scale(QWidget* window, int divisor) { window->setProperty(kFontDivisorProperty, divisor); }

void resize_form(QWidget* window) {
    if (resize_busy) return;
    resize_busy = true;
    for (QWidget* control : controls_of(window)) resize_control(control, window);
    resize_busy = false;
}

}  // namespace tw::ui
