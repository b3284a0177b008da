// tw-draw-diagram LAYOUT ICON_DIR PICTURE COORDINATES
//
// Draws the built-in lab's network diagram from its layout file into a JPEG
// picture and writes the coordinates file whose icon rectangles lie exactly
// over the devices drawn, so the picture and the clickable icons never
// disagree.
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>
#include <map>

namespace {

struct Device {
    QString name, icon, caption;
    QPointF centre;
};

struct Link {
    QString from, to;
    bool wireless = false;
};

constexpr int kTwipsPerPixel = 15;
constexpr int kIconSize = 44;
// The clickable rectangle of a device: its icon and the two caption lines.
QRectF hot_rect(const Device& d) { return {d.centre.x() - 40, d.centre.y() - 26, 80, 62}; }

bool read_layout(const QString& path, QSize& size, std::vector<Device>& devices, std::vector<Link>& links) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    static const QRegularExpression device_line(R"(^device\s+(\S+)\s+(\S+)\s+(\d+)\s+(\d+)\s+"([^"]*)\"$)");
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList w = line.split(' ', Qt::SkipEmptyParts);
        if (w[0] == "picture" && w.size() == 3) {
            size = QSize(w[1].toInt(), w[2].toInt());
        } else if (w[0] == "link" && w.size() == 4) {
            links.push_back({w[1], w[2], w[3] == "wireless"});
        } else if (const auto m = device_line.match(line); m.hasMatch()) {
            devices.push_back({m.captured(1), m.captured(2), m.captured(5),
                               QPointF(m.captured(3).toInt(), m.captured(4).toInt())});
        } else {
            std::fprintf(stderr, "tw-draw-diagram: bad layout line: %s\n", qPrintable(line));
            return false;
        }
    }
    return !devices.empty() && size.isValid();
}

void draw(QImage& image, const QString& icon_dir, const std::vector<Device>& devices, const std::vector<Link>& links) {
    std::map<QString, QPointF> at;
    for (const Device& d : devices) at[d.name] = d.centre;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor("#f7f9fc"));
    p.setPen(QPen(QColor("#c9d6e6"), 1));
    p.drawRoundedRect(QRectF(image.rect()).adjusted(4, 4, -5, -5), 10, 10);
    for (const Link& l : links) {
        QPen pen(l.wireless ? QColor("#2d77c2") : QColor("#3a4650"), l.wireless ? 1.5 : 2.5);
        if (l.wireless) pen.setStyle(Qt::DashLine);
        p.setPen(pen);
        p.drawLine(at[l.from], at[l.to]);
    }
    QFont name_font("DejaVu Sans", 9, QFont::Bold);
    QFont caption_font("DejaVu Sans", 7);
    for (const Device& d : devices) {
        QSvgRenderer svg(icon_dir + "/" + d.icon + ".svg");
        QSizeF s = svg.defaultSize();
        s.scale(kIconSize, kIconSize, Qt::KeepAspectRatio);
        const QRectF icon(d.centre.x() - s.width() / 2, d.centre.y() - s.height() / 2 - 6, s.width(), s.height());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#f7f9fc"));
        p.drawEllipse(icon.adjusted(-3, -3, 3, 3));
        svg.render(&p, icon);
        const QRectF r = hot_rect(d);
        const auto label = [&p, &r](const QString& text, const QFont& font, const QColor& colour, double top,
                                    double height) {
            // Links pass behind the captions, which keep a background of
            // their own so they stay readable.
            p.setFont(font);
            const QRectF box(r.left() - 10, top, r.width() + 20, height);
            const QFontMetricsF metrics(font, p.device());
            const double w = metrics.horizontalAdvance(text) + 4;
            const QRectF used(box.center().x() - w / 2, box.center().y() - metrics.height() / 2, w, metrics.height());
            p.fillRect(used, QColor("#f7f9fc"));
            p.setPen(colour);
            p.drawText(box, Qt::AlignCenter, text);
        };
        label(d.name, name_font, QColor("#0b2f55"), icon.bottom() + 1, 14);
        label(d.caption, caption_font, QColor("#3a4650"), icon.bottom() + 14, 12);
    }
}

bool write_coordinates(const QString& path, const QSize& size, const std::vector<Device>& devices) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&file);
    const auto line = [&out](const QString& key, double value) {
        out << key << ':' << qRound(value) << "\r\n";
    };
    line("PicUp", 0);
    line("PicLft", 0);
    line("PicHgt", size.height() * kTwipsPerPixel);
    line("PicWid", size.width() * kTwipsPerPixel);
    line("Number", static_cast<double>(devices.size()));
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const QRectF r = hot_rect(devices[i]);
        const QString n = QString::number(i);
        out << n << "Image Name:" << devices[i].name << "\r\n";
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
    QSize size;
    std::vector<Device> devices;
    std::vector<Link> links;
    if (!read_layout(argv[1], size, devices, links)) {
        std::fprintf(stderr, "tw-draw-diagram: cannot read the layout %s\n", argv[1]);
        return 1;
    }
    QImage image(size, QImage::Format_RGB32);
    draw(image, argv[2], devices, links);
    if (!image.save(argv[3], "JPG", 92) || !write_coordinates(argv[4], size, devices)) {
        std::fprintf(stderr, "tw-draw-diagram: cannot write the picture or the coordinates file\n");
        return 1;
    }
    return 0;
}
