/*
 * Carries a window's position, size and maximised state from one run to the next. save_placement
 * turns pixels into twips and restore_placement turns them back, each through a settings object
 * opened for that call and grouped by section. A restored rectangle passes through fit_to_screen
 * before it is applied. fit_to_available_screen reads no settings and works from the window's
 * present size and its screen alone.
 */
#include "window_placement.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "proportional_resize.h"

namespace tw::ui {

namespace {

// A stored size in twips as pixels; values that are no number read as 0.
int stored_px(const QSettings& s, const char* key) {
    bool ok = false;
    const double twips = s.value(key).toString().toDouble(&ok);
    return ok ? twips_to_px(std::nearbyint(twips)) : 0;
}

QRect fit_to_screen(QRect r) {
    // No screen holds the centre when, say, the monitor the window was on is gone; the primary
    // screen then takes it.
    const QScreen* screen = QGuiApplication::screenAt(r.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return r;
    const QRect avail = screen->availableGeometry();
    r.setWidth(std::clamp(r.width(), 1, avail.width()));
    r.setHeight(std::clamp(r.height(), 1, avail.height()));
    // The size must be clamped first, or the upper bound could fall below the lower.
    // QRect::right() is left plus width minus 1, hence the + 1: in an area 1920 wide from 0, a
    // window 800 wide gets a left edge of at most 1120.
    r.moveLeft(std::clamp(r.left(), avail.left(), avail.right() + 1 - r.width()));
    r.moveTop(std::clamp(r.top(), avail.top(), avail.bottom() + 1 - r.height()));
    return r;
}

}  // namespace

std::unique_ptr<QSettings> window_settings() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "tarnwick",
                                       QCoreApplication::applicationName());
}

void restore_placement(QWidget* window, const QString& section) {
    auto settings = window_settings();
    settings->beginGroup(section);
    const QString max = settings->value("Max").toString();
    if (max.isEmpty()) return;
    bool numeric = false;
    const int state = max.toInt(&numeric);
    if (numeric && state == 2) {
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        resize_form(window);
        return;
    }
    // Text that is no number gives state 0 and goes on to the sizes, as "0" does.
    if (state == 1) return;
    const bool any_size = !settings->value("Left").toString().isEmpty() || !settings->value("Top").toString().isEmpty() ||
                          !settings->value("Width").toString().isEmpty() ||
                          !settings->value("Height").toString().isEmpty();
    if (!any_size) return;
    resize_form(window);
    const QRect r = fit_to_screen(QRect(stored_px(*settings, "Left"), stored_px(*settings, "Top"),
                                        stored_px(*settings, "Width"), stored_px(*settings, "Height")));
    window->move(r.topLeft());
    window->resize(r.size());
}

QSize first_start_size(QSize natural, const QRect& available) {
    // A tenth of the area is left for the window's frame and the desktop.
    constexpr double kShare = 0.9;
    // The tighter direction decides: 1000 x 600 in an area of 2000 x 1000 allows 1.8 across but
    // 1.5 down, giving 1500 x 900. Neither natural size may be 0.
    const double scale = std::min(available.width() * kShare / natural.width(),
                                  available.height() * kShare / natural.height());
    return QSize(static_cast<int>(natural.width() * scale), static_cast<int>(natural.height() * scale));
}

void fit_to_available_screen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || window->width() <= 0 || window->height() <= 0) return;
    const QRect avail = screen->availableGeometry();
    const QSize size = first_start_size(window->size(), avail);
    window->resize(size);
    window->move(avail.center() - QPoint(size.width() / 2, size.height() / 2));
}

void save_placement(QWidget* window, const QString& section) {
    auto settings = window_settings();
    settings->beginGroup(section);
    if (window->isMinimized()) return;
    if (window->isMaximized()) {
        settings->setValue("Max", "2");
        return;
    }
    // x() and y() include the window frame while width() and height() leave it out, which matches
    // move() and resize() in restore_placement.
    settings->setValue("Left", QString::number(window->x() * kTwipsPerPixel));
    settings->setValue("Top", QString::number(window->y() * kTwipsPerPixel));
    settings->setValue("Width", QString::number(window->width() * kTwipsPerPixel));
    settings->setValue("Height", QString::number(window->height() * kTwipsPerPixel));
    settings->setValue("Max", "0");
}

}  // namespace tw::ui
