/*
 * Renders SVG files into square pixmaps and keeps each for the rest of the run under its path and
 * size, so one icon at two sizes is drawn twice.
 */
#include "design_icons.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace tw::designer {

QPixmap icon_pixmap(const std::filesystem::path& program_folder, const std::string& icon, int size) {
    static QHash<QString, QPixmap> drawn;
    const QString path = QString::fromStdString((program_folder / icon).string());
    const QString key = path + "@" + QString::number(size);
    if (auto it = drawn.find(key); it != drawn.end()) return *it;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    if (renderer.isValid()) {
        QSizeF fitted = renderer.defaultSize();
        fitted.scale(size, size, Qt::KeepAspectRatio);
        QPainter p(&pixmap);
        // The offsets centre the picture: a 200 x 100 drawing at size 32 becomes 32 x 16, placed
        // at x 0 and y 8.
        renderer.render(&p, QRectF((size - fitted.width()) / 2, (size - fitted.height()) / 2, fitted.width(),
                                   fitted.height()));
    }
    // The blank square of an unreadable file is kept too, so a file added or changed later is not
    // seen until the next start.
    drawn.insert(key, pixmap);
    return pixmap;
}

QIcon palette_icon(const std::filesystem::path& program_folder, const std::string& icon) {
    return QIcon(icon_pixmap(program_folder, icon, 32));
}

}  // namespace tw::designer
