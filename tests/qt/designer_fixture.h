// The designer's main window over a temporary copy of the program folder,
// with scripted answers, and synthetic drops and presses on its canvas.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include "designer/editor/design_canvas.h"
#include "designer/editor/designer_window.h"
#include "designer/editor/palette.h"
#include "designer/scripted_port.h"
#include "sim/windows/window_placement.h"
#include "support/program_folder.h"

namespace tw::test {

// Records the configuration dialogs the window opens, with their device.
class RecordingDialogs : public designer::DeviceDialogs {
public:
    // Stores each call as one string, such as "placed R1 2501" or "configure R1 2501", so a single
    // vector comparison checks the device and the order of calls.
    void configure(const DeviceRef& device, bool just_placed) override {
        opened.push_back((just_placed ? "placed " : "configure ") + device.hostname + " " + device.model);
    }
    void show_host_properties(const DeviceRef& device) override { opened.push_back("view " + device.hostname); }
    std::vector<std::string> opened;
};

class DesignerWindowTest : public ::testing::Test {
protected:
    DesignerWindowTest() {
        tw::ui::window_settings()->clear();
        make_window();
    }

    // Can be called again to load the designer a second time over the same database. The new
    // window is built before the assignment destroys the previous one, so both exist for a moment
    // and share the port and the dialogs.
    void make_window() {
        window = std::make_unique<designer::DesignerWindow>(folder.db(), folder.path(), port);
        window->set_device_dialogs(&dialogs);
        // Closing the window only sets a flag here, so the test process goes on and can check it.
        window->end_process = [this] { ended = true; };
        // Returns without running the dialog, so nothing blocks. A test that wants to look inside
        // the dialog must do it in on_modal, while the reference is still good.
        window->show_modal = [this](QDialog& d) {
            modal_titles.push_back(d.windowTitle().toStdString());
            if (on_modal) on_modal(d);
        };
        window->show();
        // A press and move on a device starts no real drag. Tests send the matching drop
        // themselves with send_drop.
        canvas()->run_device_drag = [] {};
    }

    designer::DesignCanvas* canvas() { return window->canvas(); }
    designer::Design& design() { return window->design(); }
    // A query without a value counts as 0, so an expected 0 doesn't prove that a row came back. A
    // value that isn't a 64-bit integer makes std::get throw.
    long long count(const std::string& sql) {
        auto v = folder.db().scalar(sql);
        return v ? std::get<std::int64_t>(*v) : 0;
    }

    // A palette item dragged onto the canvas and dropped at the point.
    void drop(const QString& item, QPoint at, QWidget* target = nullptr) {
        window->palette()->setCurrentItem(window->palette()->node(item));
        send_drop(designer::kPaletteMime, item.toUtf8(), at, target ? target : canvas());
    }
    // The point is in the target's own coordinates. Both events are handled before sendEvent
    // returns, so the mime data may live on the stack. The drop is sent whether or not the enter
    // event was accepted, and processEvents then runs what the drop queued.
    void send_drop(const char* mime_type, const QByteArray& data, QPoint at, QWidget* target) {
        QMimeData mime;
        mime.setData(mime_type, data);
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent event(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        QCoreApplication::processEvents();
    }
    // The name is queued first because it is asked for while the drop is being handled.
    void place(const QString& model, QPoint at, const std::string& name) {
        port.hostnames.push_back(name);
        drop(model, at);
    }

    // Pixels of the canvas's picture that are not its background, in a
    // rectangle.
    int drawn(const QRect& r) {
        const QImage img = canvas()->grab().toImage();
        const QRgb background = canvas()->palette().color(QPalette::Base).rgb();
        int n = 0;
        // QRect's right() and bottom() are the last pixels inside it, hence <=. QRect(100, 80, 30,
        // 50) covers x 100 to 129 and y 80 to 129, 1500 pixels.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (img.pixel(x, y) != background) ++n;
        return n;
    }
    QRgb pixel(QPoint p) { return canvas()->grab().toImage().pixel(p); }

    // The folder, port and dialogs are declared before the window that uses them, so they are
    // destroyed after it.
    ProgramFolder folder;
    ScriptedPort port;
    RecordingDialogs dialogs;
    std::unique_ptr<designer::DesignerWindow> window;
    std::vector<std::string> modal_titles;
    std::function<void(QDialog&)> on_modal;
    bool ended = false;
};

}  // namespace tw::test
