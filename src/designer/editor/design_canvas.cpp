/*
 * Paints a Design and turns mouse and drag events into calls on it. The widget stores no picture
 * of its own: each paint reads the lines and the picture from the design, which asks for a new one
 * through on_repaint. A device is moved in stages: left_press picks it up, the next mouse move
 * starts a drag, and the drag ends in dropEvent or in drop_outside.
 */
#include "design_canvas.h"

#include <QDrag>
#include <QFontMetricsF>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <map>

#include "designer/editor/design_icons.h"
#include "designer/editor/guarded.h"

namespace tw::designer {

namespace {

constexpr int kIconPixels = static_cast<int>(kIconSize);

QRectF rect_of(const Box& b) { return QRectF(b.x, b.y, b.w, b.h); }

// Both callers take an empty name as no picture and then leave the pointer or the drag without
// one.
const char* family_icon(const std::string& model) { return icon_file(family_of(model)); }

}  // namespace

DesignCanvas::DesignCanvas(Design& design, std::filesystem::path program_folder, QWidget* parent)
    : QWidget(parent), design_(design), folder_(std::move(program_folder)) {
    setObjectName("picNetwork");
    // Without tracking, moves arrive only while a button is held, and a pending cable could not
    // follow the pointer between clicks.
    setMouseTracking(true);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    run_device_drag = [this] { drag_device(); };
    design_.on_repaint = [this] {
        // update() only queues the paint, while redrawn is handled at once, so the window has
        // refitted the canvas to its devices before it is painted.
        update();
        emit redrawn();
    };
}

QColor DesignCanvas::line_color(std::int64_t value) const {
    // &H8000xxxx values name system colours: the template line has the
    // button-text colour.
    if (value & 0x80000000) return palette().color(QPalette::ButtonText);
    // Red is the lowest byte: 0x0000FF gives (255, 0, 0), pure red, and 0xFF0000 pure blue.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor background = palette().color(QPalette::Base);
    p.fillRect(rect(), background);
    // The cables first: icons, names and labels lie on top of them.
    for (const Line& line : design_.lines) {
        p.setPen(QPen(line_color(line.color), line.width));
        p.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
    }
    p.setPen(palette().color(QPalette::Text));
    const QFontMetricsF metrics(font());
    const Picture& picture = design_.picture();
    // The boxes already occupied. All icons go in before the first label is placed, then the
    // names, so label_on_cable is told of every device and not just of those drawn so far.
    std::vector<Box> taken;
    std::map<std::string, Box> icons;
    for (const DeviceDrawing& d : picture.devices) {
        icons[d.hostname] = icon_box(d.x, d.y);
        taken.push_back(icon_box(d.x, d.y));
    }
    for (const DeviceDrawing& d : picture.devices) {
        const QString name = QString::fromStdString(d.hostname);
        p.drawPixmap(QPointF(d.x, d.y), icon_pixmap(folder_, d.icon, kIconPixels));
        const Box box = name_box(d.x, d.y, metrics.horizontalAdvance(name) + 1, metrics.height(), width(), height());
        p.fillRect(rect_of(box), background);
        p.drawText(rect_of(box), Qt::AlignCenter, name);
        taken.push_back(box);
    }
    for (const LabelDrawing& l : picture.labels) {
        const QString text = QString::fromStdString(l.text);
        const double w = metrics.horizontalAdvance(text) + 2, h = metrics.height();
        const auto end = icons.find(l.hostname);
        Box box{l.x, l.y, w, h};
        // lineno counts from 1, so 3 means lines[2]. A label whose number is out of range, or
        // whose host has no icon, stays at its own x and y.
        if (end != icons.end() && l.lineno >= 1 && l.lineno <= static_cast<int>(design_.lines.size()))
            box = label_on_cable(design_.lines[static_cast<std::size_t>(l.lineno - 1)], end->second, w, h, taken);
        // Later labels are placed with this one counted as occupied, so the order of the labels
        // affects where they land.
        taken.push_back(box);
        p.fillRect(rect_of(box), background);
        p.drawText(rect_of(box), Qt::AlignCenter, text);
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (event->button() == Qt::LeftButton) {
        guarded(design_.port(), [&] { design_.left_press(at.x(), at.y()); });
        // A device picked up shows its family's icon as the pointer.
        if (design_.selection.device_pressed) {
            if (const char* icon = family_icon(design_.selection.drag_item); *icon)
                setCursor(QCursor(icon_pixmap(folder_, icon, kIconPixels)));
        }
        // Sent after every left press, whether or not it altered the design, so a listener must
        // not take the signal as proof of a change.
        changed();
    } else if (event->button() == Qt::RightButton) {
        QStringList hosts;
        for (const auto& h : design_.right_press(at.x(), at.y())) hosts << QString::fromStdString(h);
        if (!hosts.isEmpty()) emit menu_requested(hosts, event->globalPosition().toPoint());
    } else {
        design_.other_press(at.x(), at.y());
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // The left button must be the only one held. The default drag returns only when it is over, so
    // the position in this event is out of date by then and the rest is skipped.
    if (event->buttons() == Qt::LeftButton && design_.begin_device_drag()) {
        run_device_drag();
        return;
    }
    // Resetting the pointer on each move makes the cross vanish as soon as it leaves a device.
    unsetCursor();
    if (design_.connection.conn_pending) {
        if (design_.over_device(at.x(), at.y())) setCursor(Qt::CrossCursor);
        design_.pointer_moved(at.x(), at.y());
        update();
    }
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent*) { unsetCursor(); }

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !design_.connection.conn_pending) emit properties_requested();
}

void DesignCanvas::drag_device() {
    // Qt deletes the drag when it has ended, and setMimeData hands it the mime object, so neither
    // is deleted here.
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(kDeviceMime, QByteArray::fromStdString(design_.selection.sel_hostname));
    drag->setMimeData(mime);
    if (const char* icon = family_icon(design_.selection.drag_item); *icon) {
        drag->setPixmap(icon_pixmap(folder_, icon, kIconPixels));
        drag->setHotSpot(QPoint(kIconPixels / 2, kIconPixels / 2));
    }
    // Dropped anywhere but on the designer: the device stays where it was.
    if (drag->exec(Qt::MoveAction) == Qt::IgnoreAction) design_.drop_outside();
    unsetCursor();
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(kPaletteMime) || event->mimeData()->hasFormat(kDeviceMime))
        event->acceptProposedAction();
}

// No format check is needed here: Qt sends moves only after dragEnterEvent has accepted the drag.
void DesignCanvas::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void DesignCanvas::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    const QPointF at = event->position();
    const std::string item = palette_selection().toStdString();
    // What the drop asks (a hostname, an interface) is asked once the drag
    // itself is over.
    QMetaObject::invokeMethod(
        this,
        [this, at, item] {
            // The event is gone when this runs, so the position and the palette text were copied
            // beforehand. With the canvas as context, the call is dropped if the canvas is
            // destroyed first.
            guarded(design_.port(), [&] { design_.drop(at.x(), at.y(), item); });
            unsetCursor();
            changed();
        },
        Qt::QueuedConnection);
}

void DesignCanvas::changed() {
    update();
    emit design_changed();
}

}  // namespace tw::designer
