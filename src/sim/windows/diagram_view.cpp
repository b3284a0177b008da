/*
 * Shows the lab picture scaled to fit the group box and turns clicks on it into device_clicked
 * signals. In the Picture view a click is matched against device positions from the database; in
 * the Icons view child widgets over the picture take the clicks, and their index leads to a name
 * in the layout file. Loading fills one of the two sets, and fitting then computes scale_, which
 * the mouse handling needs to turn label positions back into picture positions.
 */
#include "diagram_view.h"

#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

#include "shared/db/db.h"
#include "sim/windows/diagram_coords.h"
#include "sim/windows/proportional_resize.h"
#include "sim/windows/text_lines.h"

namespace tw::ui {

namespace {

// The side of a device's clickable square, in pixels of the unscaled picture.
constexpr float kSpotSize = 30;
constexpr const char* kIndexProperty = "twIconIndex";

}  // namespace

// The edges count as inside, so a spot at x 100 covers 100 to 130. Where squares overlap, the
// earlier spot wins. The result points into spots and is valid only until that vector changes.
const DeviceSpot* find_device_spot(const std::vector<DeviceSpot>& spots, double x, double y) {
    for (const DeviceSpot& s : spots) {
        // The sums are single precision, as the positions are stored.
        const float right = static_cast<float>(s.x) + kSpotSize;
        const float bottom = static_cast<float>(s.y) + kSpotSize;
        if (s.x <= x && x <= right && s.y <= y && y <= bottom) return &s;
    }
    return nullptr;
}

DiagramView::DiagramView(QWidget* parent) : QGroupBox(parent) {
    setObjectName("framnetdgm");
    picture_ = new QLabel(this);
    picture_->setObjectName("picnetdgm");
    // Without tracking, Qt reports moves only while a button is held, and the cursor would not
    // change on hovering.
    picture_->setMouseTracking(true);
    picture_->installEventFilter(this);
}

int DiagramView::icon_count() const { return static_cast<int>(icons_.size()); }

QWidget* DiagramView::icon(int index) const {
    return index >= 0 && index < icon_count() ? icons_[static_cast<std::size_t>(index)].data() : nullptr;
}

// Widgets and rectangles are matched by index, so both lists are emptied together.
void DiagramView::clear_icons() {
    for (auto& icon : icons_) delete icon.data();
    icons_.clear();
    icon_rects_.clear();
}

// Returns whether the picture could be read. The icons or spots are set up either way, so false
// does not mean that nothing was loaded.
bool DiagramView::load(View view, const QString& picture_path, const QString& coords_file, tw::db::Db& db) {
    view_ = view;
    clear_icons();
    spots_.clear();
    coords_file_.clear();
    if (view == View::Icons) {
        coords_file_ = coords_file;
        const auto lines = read_text_lines(coords_file.toStdString());
        int n = 0;
        icon_rects_ = load_diagram_icons(lines);
        for (std::size_t k = 0; k < icon_rects_.size(); ++k) {
            auto* icon = new QWidget(picture_);
            icon->setObjectName("Image1");
            // The index is the icon's place in the layout file, counted from 0; eventFilter reads
            // it back to find the device name.
            icon->setProperty(kIndexProperty, n++);
            icon->setCursor(Qt::PointingHandCursor);
            icon->installEventFilter(this);
            // A child added to a parent that is already visible stays hidden until it is shown.
            icon->show();
            icons_.emplace_back(icon);
        }
        // A lab whose layout file places no icon (an exported lab is its own
        // layout file and holds none) keeps its devices clickable through
        // the positions the lab stored.
        if (icons_.empty()) {
            icon_rects_.clear();
            view_ = View::Picture;
            coords_file_.clear();
        }
    }
    if (view_ == View::Picture) {
        // Row order decides which device a click reaches when two spots overlap.
        auto rows = db.query("SELECT hostname, xpos, ypos FROM devicenames ORDER BY rowid");
        while (rows.next()) spots_.push_back({rows.text(0), std::atof(rows.text(1).c_str()), std::atof(rows.text(2).c_str())});
    }

    // The format is told by the content: an exported lab's picture may be a
    // bitmap under a ".jpg" name.
    QImageReader reader(picture_path);
    reader.setDecideFormatFromContent(true);
    image_ = reader.read();
    fit_picture();
    return !image_.isNull();
}

// The smaller ratio keeps the whole picture visible: an 800 by 600 image in a 400 by 400 area gets
// scale 0.5, is shown at 400 by 300 and starts 50 pixels down.
void DiagramView::fit_picture() {
    const QRect area = contentsRect();
    // Stays 1 when there is no image or no room, so the mouse handling can still divide by it.
    scale_ = 1;
    if (!image_.isNull() && area.width() > 0 && area.height() > 0)
        scale_ = std::min(static_cast<double>(area.width()) / image_.width(),
                          static_cast<double>(area.height()) / image_.height());
    const QSize shown(static_cast<int>(image_.width() * scale_), static_cast<int>(image_.height() * scale_));
    picture_->setPixmap(image_.isNull() ? QPixmap() : QPixmap::fromImage(image_.scaled(shown, Qt::IgnoreAspectRatio,
                                                                                         Qt::SmoothTransformation)));
    picture_->setGeometry(QRect(QPoint(area.x() + (area.width() - shown.width()) / 2,
                                       area.y() + (area.height() - shown.height()) / 2),
                                shown));
    // Icon rectangles are stored for the unscaled picture, so they are multiplied by the same
    // scale and stay over their devices at each size.
    for (std::size_t k = 0; k < icons_.size() && k < icon_rects_.size(); ++k) {
        const IconRect& r = icon_rects_[k];
        if (icons_[k])
            icons_[k]->setGeometry(twips_to_px(r.left * scale_), twips_to_px(r.top * scale_),
                                   twips_to_px(r.width * scale_), twips_to_px(r.height * scale_));
    }
}

void DiagramView::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    fit_picture();
}

// The layout file is read again for each click. The path is empty in the Picture view, which gives
// an empty name.
std::string DiagramView::icon_device(int n) const {
    if (coords_file_.isEmpty()) return {};
    return icon_device_name(read_text_lines(coords_file_.toStdString()), n);
}

// Takes unscaled picture coordinates; a press outside the spots emits nothing.
void DiagramView::press_at(double x, double y) {
    if (const DeviceSpot* spot = find_device_spot(spots_, x, y))
        emit device_clicked(QString::fromStdString(spot->name), View::Picture);
}

bool DiagramView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == picture_ && view_ == View::Picture) {
            // At scale 0.5 a press at 60 on the label is 120 in the picture, the units in which
            // the spots are stored.
            press_at(mouse->position().x() / scale_, mouse->position().y() / scale_);
            return true;
        }
        // Icons are recognised by the object name that load gives them, so the two must stay the
        // same.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->objectName() == "Image1") {
            emit device_clicked(QString::fromStdString(icon_device(w->property(kIndexProperty).toInt())), View::Icons);
            return true;
        }
    }
    // Moves only set the cursor and still go on to the base class, unlike the presses handled
    // above.
    if (event->type() == QEvent::MouseMove && watched == picture_ && view_ == View::Picture && !spots_.empty()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool over =
            find_device_spot(spots_, mouse->position().x() / scale_, mouse->position().y() / scale_) != nullptr;
        picture_->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace tw::ui
