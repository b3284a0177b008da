// picNetwork: the design canvas. It forwards drops and mouse events to the
// design and paints what the design holds: each device's icon and hostname,
// the interface labels and, above them, the connection lines.
#pragma once

#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <functional>

#include "designer/core/design.h"

namespace tw::designer {

// The mime types of the designer's own drags: a palette item, and a device
// picked up on the canvas.
inline constexpr const char* kPaletteMime = "application/x-plovane-palette";
inline constexpr const char* kDeviceMime = "application/x-plovane-device";

class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    DesignCanvas(Design& design, std::filesystem::path program_folder, QWidget* parent = nullptr);

    // The palette's selected text, which decides what a drop brings.
    std::function<QString()> palette_selection = [] { return QString(); };
    // Carries a picked-up device to its drop; a test replaces the drag.
    std::function<void()> run_device_drag;

    // The colour a line of this value is drawn in (&HBBGGRR, or a system
    // colour).
    QColor line_color(std::int64_t value) const;

signals:
    // A right press on devices: the popup menu is shown once for each.
    void menu_requested(const QStringList& hostnames, const QPoint& global_pos);
    // A double click away from a pending cable.
    void properties_requested();
    // Something the design holds has changed.
    void design_changed();
    // The picture was drawn anew from the design (a device placed, moved,
    // removed, or a design opened).
    void redrawn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void drag_device();
    void changed();

    Design& design_;
    std::filesystem::path folder_;
};

}  // namespace tw::designer
