// tw-draw-diagram LAYOUT ICON_DIR PICTURE COORDINATES
//
// Draws a lab's network diagram from its layout file (layout.h) into a JPEG
// picture and writes the coordinates file whose icon rectangles lie exactly
// over the devices drawn, so the picture and the clickable icons never
// disagree. The built-in lab and every shipped lab exercise are drawn so.
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "layout.h"

namespace {

using tw::diagram::Cable;
using tw::diagram::Device;
using tw::diagram::Layout;
using tw::diagram::Link;

constexpr int kTwipsPerPixel = 15;
constexpr int kIconSize = 44;
const QColor kBackground("#f7f9fc");
const QColor kInk("#0b2f55");
const QColor kText("#3a4650");

QString q(const std::string& s) { return QString::fromStdString(s); }
QPointF centre(const Device& d) { return {d.x, d.y}; }

// The clickable rectangle of a device: its icon and the two caption lines.
QRectF hot_rect(const Device& d) { return {d.x - 40, d.y - 26, 80, 62}; }

const QColor kZoneFills[] = {QColor("#e3eefa"), QColor("#fbeedd"), QColor("#e4f3e3"), QColor("#f1e6f6")};

// The colour behind a point: the last zone that holds it, or the picture's.
QColor ground_at(const Layout& layout, QPointF at) {
    QColor ground = kBackground;
    for (std::size_t i = 0; i < layout.zones.size(); ++i) {
        const auto& z = layout.zones[i];
        if (QRectF(z.x, z.y, z.width, z.height).contains(at)) ground = kZoneFills[i % 4];
    }
    return ground;
}

// A text on a background of its own, centred on a point, so that lines
// passing behind it leave it readable. With a side direction the text is
// moved that way until its box keeps gap pixels clear of the point.
void label(QPainter& p, const Layout& layout, const QString& text, const QFont& font, const QColor& colour,
           QPointF at, QPointF side = {}, double gap = 0) {
    p.setFont(font);
    const QFontMetricsF metrics(font, p.device());
    const double w = metrics.horizontalAdvance(text) + 4, h = metrics.height();
    at += side * (gap + std::abs(side.x()) * w / 2 + std::abs(side.y()) * h / 2);
    const QRectF box(at.x() - w / 2, at.y() - h / 2, w, h);
    p.fillRect(box, ground_at(layout, at));
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// Where a link leaves the device's clickable rectangle on its way to the
// far end: the interface's label goes just beyond it.
QPointF exit_point(const Device& d, QPointF towards) {
    const QRectF r = hot_rect(d);
    const QPointF c = centre(d);
    const QPointF v = towards - c;
    double t = 1e9;
    if (v.x() > 0) t = std::min(t, (r.right() - c.x()) / v.x());
    if (v.x() < 0) t = std::min(t, (r.left() - c.x()) / v.x());
    if (v.y() > 0) t = std::min(t, (r.bottom() - c.y()) / v.y());
    if (v.y() < 0) t = std::min(t, (r.top() - c.y()) / v.y());
    return c + v * std::min(t, 1.0);
}

QPointF unit(QPointF v) {
    const double len = std::hypot(v.x(), v.y());
    return len > 0 ? v / len : QPointF(1, 0);
}

void draw_zones(QPainter& p, const Layout& layout) {
    int n = 0;
    for (const auto& z : layout.zones) {
        const QRectF r(z.x, z.y, z.width, z.height);
        p.setPen(QPen(QColor("#9aaabb"), 1, Qt::DashLine));
        p.setBrush(kZoneFills[n++ % 4]);
        p.drawRoundedRect(r, 12, 12);
        p.setFont(QFont("DejaVu Sans", 8, QFont::Bold));
        p.setPen(kText);
        p.drawText(r.adjusted(10, 5, -10, -5), Qt::AlignTop | Qt::AlignLeft, q(z.label));
    }
}

void draw_link(QPainter& p, const Link& l, const Device& a, const Device& b) {
    const QPointF from = centre(a), to = centre(b);
    QPen pen(l.cable == Cable::wireless ? QColor("#2d77c2") : l.cable == Cable::serial ? QColor("#b03a2e") : kText,
             l.cable == Cable::wireless ? 1.5 : 2.5);
    if (l.cable == Cable::wireless) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (l.cable != Cable::serial) {
        p.drawLine(from, to);
        return;
    }
    // A serial link bends into a zigzag at its middle, as WAN links are drawn.
    const QPointF u = unit(to - from), n(-u.y(), u.x()), m = (from + to) / 2;
    QPainterPath path(from);
    path.lineTo(m - u * 9);
    path.lineTo(m + n * 7 - u * 2);
    path.lineTo(m - n * 7 + u * 2);
    path.lineTo(m + u * 9);
    path.lineTo(to);
    p.drawPath(path);
}

void draw_link_labels(QPainter& p, const Layout& layout, const Link& l, const Device& a, const Device& b) {
    const QFont end_font("DejaVu Sans", 7, QFont::Bold);
    const QPointF u = unit(centre(b) - centre(a));
    // Labels sit beside the line, on the side away from a vertical line's
    // captions and above a level one.
    QPointF side(-u.y(), u.x());
    if (side.y() > 0.1 || (std::abs(side.y()) <= 0.1 && side.x() < 0)) side = -side;
    const auto end_label = [&](const Device& d, const Device& far, const std::string& interface, bool dce) {
        if (interface.empty()) return;
        QString text = q(tw::diagram::short_interface(interface));
        if (dce) text += " DCE";
        const QPointF dir = unit(centre(far) - centre(d));
        label(p, layout, text, end_font, QColor("#7a2a20").darker(l.cable == Cable::serial ? 100 : 160),
              exit_point(d, centre(far)) + dir * 16, side, 3);
    };
    end_label(a, b, l.a.interface, l.cable == Cable::serial);
    end_label(b, a, l.b.interface, false);
    if (!l.text.empty())
        label(p, layout, q(l.text), QFont("DejaVu Sans", 7), kInk, (centre(a) + centre(b)) / 2, side, 5);
}

void draw_device(QPainter& p, const Layout& layout, const QString& icon_dir, const Device& d) {
    QSvgRenderer svg(icon_dir + "/" + q(d.icon) + ".svg");
    QSizeF s = svg.defaultSize();
    s.scale(kIconSize, kIconSize, Qt::KeepAspectRatio);
    const QRectF icon(d.x - s.width() / 2, d.y - s.height() / 2 - 6, s.width(), s.height());
    p.setPen(Qt::NoPen);
    p.setBrush(ground_at(layout, centre(d)));
    p.drawEllipse(icon.adjusted(-3, -3, 3, 3));
    svg.render(&p, icon);
    label(p, layout, q(d.name), QFont("DejaVu Sans", 9, QFont::Bold), kInk, {d.x, icon.bottom() + 8});
    label(p, layout, q(d.caption), QFont("DejaVu Sans", 7), kText, {d.x, icon.bottom() + 20});
}

void draw(QImage& image, const QString& icon_dir, const Layout& layout) {
    std::map<std::string, const Device*> named;
    for (const Device& d : layout.devices) named[d.name] = &d;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), kBackground);
    p.setPen(QPen(QColor("#c9d6e6"), 1));
    p.drawRoundedRect(QRectF(image.rect()).adjusted(4, 4, -5, -5), 10, 10);
    draw_zones(p, layout);
    for (const Link& l : layout.links) draw_link(p, l, *named[l.a.device], *named[l.b.device]);
    for (const Device& d : layout.devices) draw_device(p, layout, icon_dir, d);
    for (const Link& l : layout.links) draw_link_labels(p, layout, l, *named[l.a.device], *named[l.b.device]);
}

bool write_coordinates(const QString& path, const Layout& layout) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&file);
    const auto line = [&out](const QString& key, double value) {
        out << key << ':' << qRound(value) << "\r\n";
    };
    line("PicUp", 0);
    line("PicLft", 0);
    line("PicHgt", layout.height * kTwipsPerPixel);
    line("PicWid", layout.width * kTwipsPerPixel);
    line("Number", static_cast<double>(layout.devices.size()));
    for (std::size_t i = 0; i < layout.devices.size(); ++i) {
        const QRectF r = hot_rect(layout.devices[i]);
        const QString n = QString::number(i);
        out << n << "Image Name:" << q(layout.devices[i].name) << "\r\n";
        line(n + "Top", r.top() * kTwipsPerPixel);
        line(n + "Left", r.left() * kTwipsPerPixel);
        line(n + "Height", r.height() * kTwipsPerPixel);
        line(n + "Width", r.width() * kTwipsPerPixel);
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: tw-draw-diagram LAYOUT ICON_DIR PICTURE COORDINATES\n");
        return 2;
    }
    Layout layout;
    try {
        layout = tw::diagram::read_layout(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tw-draw-diagram: %s\n", e.what());
        return 1;
    }
    QImage image(layout.width, layout.height, QImage::Format_RGB32);
    draw(image, argv[2], layout);
    if (!image.save(argv[3], "JPG", 92) || !write_coordinates(argv[4], layout)) {
        std::fprintf(stderr, "tw-draw-diagram: cannot write the picture or the coordinates file\n");
        return 1;
    }
    return 0;
}
