#include "diagram_view.h"

#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include <cmath>

#include "shared/db/db.h"
#include "sim/windows/diagram_coords.h"
#include "sim/windows/proportional_resize.h"
#include "sim/windows/text_lines.h"

namespace tw::ui {

namespace {

constexpr float kSpotSize = 30;
constexpr const char* kIndexProperty = "twIconIndex";

double px_to_twips(int px) { return static_cast<double>(px) * kTwipsPerPixel; }

}  // namespace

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
    picture_->setMouseTracking(true);
    picture_->installEventFilter(this);
    keep_font(picture_);
    place(picture_, 120, 240, 7695, 4935);

    vscroll_ = new QScrollBar(Qt::Vertical, this);
    vscroll_->setObjectName("vscrnetdgm");
    hscroll_ = new QScrollBar(Qt::Horizontal, this);
    hscroll_->setObjectName("hscrnetdgm");
    for (QScrollBar* bar : {vscroll_, hscroll_}) {
        keep_font(bar);
        bar->setSingleStep(1000);
        bar->setPageStep(2500);
        bar->setMinimum(0);
        bar->hide();
    }
    place(vscroll_, 8040, 0, 185, 5535);
    place(hscroll_, 0, 5520, 8055, 185);
    // Scrolling puts the picture at a fixed origin less the bar's value.
    connect(hscroll_, &QScrollBar::valueChanged, this,
            [this](int v) { picture_->move(twips_to_px(100 - v), picture_->y()); });
    connect(vscroll_, &QScrollBar::valueChanged, this,
            [this](int v) { picture_->move(picture_->x(), twips_to_px(220 - v)); });
}

int DiagramView::icon_count() const { return static_cast<int>(icons_.size()); }

QWidget* DiagramView::icon(int index) const {
    return index >= 0 && index < icon_count() ? icons_[static_cast<std::size_t>(index)].data() : nullptr;
}

void DiagramView::clear_icons() {
    for (auto& icon : icons_) delete icon.data();
    icons_.clear();
}

bool DiagramView::load(View view, const QString& picture_path, const QString& coords_file, tw::db::Db& db) {
    view_ = view;
    clear_icons();
    spots_.clear();
    coords_file_.clear();
    if (view == View::Icons) {
        coords_file_ = coords_file;
        const auto lines = read_text_lines(coords_file.toStdString());
        int n = 0;
        for (const IconRect& r : load_diagram_icons(lines)) {
            auto* icon = new QWidget(picture_);
            icon->setObjectName("Image1");
            icon->setProperty(kIndexProperty, n++);
            icon->setGeometry(twips_to_px(r.left), twips_to_px(r.top), twips_to_px(r.width), twips_to_px(r.height));
            icon->setCursor(Qt::PointingHandCursor);
            icon->installEventFilter(this);
            icon->show();
            icons_.emplace_back(icon);
        }
        // A lab whose layout file places no icon (an exported lab is its own
        // layout file and holds none) keeps its devices clickable through
        // the positions the lab stored.
        if (icons_.empty()) {
            view_ = View::Picture;
            coords_file_.clear();
        }
    }
    if (view_ == View::Picture) {
        auto rows = db.query("SELECT hostname, xpos, ypos FROM devicenames ORDER BY rowid");
        while (rows.next()) spots_.push_back({rows.text(0), std::atof(rows.text(1).c_str()), std::atof(rows.text(2).c_str())});
    }

    // The format is told by the content: an exported lab's picture may be a
    // bitmap under a ".jpg" name.
    QImageReader reader(picture_path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->resize(image.size());

    for (QScrollBar* bar : {vscroll_, hscroll_}) {
        const QSignalBlocker block(bar);
        bar->setValue(0);
        bar->hide();
    }
    set_ranges(px_to_twips(picture_->y()), px_to_twips(picture_->x()));
    center_picture();
    return !image.isNull();
}

void DiagramView::set_ranges(double top_twips, double left_twips) {
    const double bottom = top_twips + px_to_twips(picture_->height());
    const double right = left_twips + px_to_twips(picture_->width());
    const double frame_h = px_to_twips(height());
    const double frame_w = px_to_twips(width());
    const auto apply = [](QScrollBar* bar, double extent, double frame) {
        if (extent > frame) {
            bar->setMaximum(static_cast<int>(std::nearbyint(std::min(extent - frame, 2147483647.0))));
            bar->show();
            bar->raise();
        } else {
            bar->setValue(0);
            bar->hide();
        }
    };
    apply(vscroll_, bottom, frame_h);
    apply(hscroll_, right, frame_w);
}

void DiagramView::update_scroll_ranges() {
    picture_->resize(picture_->pixmap().size());
    set_ranges(px_to_twips(picture_->y()), px_to_twips(picture_->x()));
}

void DiagramView::center_picture() {
    const double w = px_to_twips(picture_->width());
    const double h = px_to_twips(picture_->height());
    const double frame_w = px_to_twips(width());
    const double frame_h = px_to_twips(height());
    const double left = (frame_w - w) / 2;
    const double top = h > frame_h ? (frame_h - h) / 2 + 1000 : (frame_h - h) / 2;
    picture_->move(twips_to_px(left), twips_to_px(top));
}

std::string DiagramView::icon_device(int n) const {
    if (coords_file_.isEmpty()) return {};
    return icon_device_name(read_text_lines(coords_file_.toStdString()), n);
}

void DiagramView::press_at(double x, double y) {
    if (const DeviceSpot* spot = find_device_spot(spots_, x, y))
        emit device_clicked(QString::fromStdString(spot->name), View::Picture);
}

bool DiagramView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == picture_ && view_ == View::Picture) {
            press_at(mouse->position().x(), mouse->position().y());
            return true;
        }
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->objectName() == "Image1") {
            emit device_clicked(QString::fromStdString(icon_device(w->property(kIndexProperty).toInt())), View::Icons);
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove && watched == picture_ && view_ == View::Picture && !spots_.empty()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool over = find_device_spot(spots_, mouse->position().x(), mouse->position().y()) != nullptr;
        picture_->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace tw::ui
