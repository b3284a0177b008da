// The network diagram of the simulator window: the frame framnetdgm with the
// lab picture picnetdgm. In the icon view invisible icons (Image1) lie over
// the devices, placed from a coordinates file; in the picture view each
// device is a 30 x 30 pixel spot at its position in the devicenames table.
// A click on a device reports the device's name.
//
// The picture is scaled to fit the frame, whatever the window's size, and
// the icons and spots with it: every device stays in sight and clickable.
#pragma once

#include <QGroupBox>
#include <QImage>
#include <QPointer>

#include <string>
#include <vector>

#include "sim/windows/diagram_coords.h"

class QLabel;

namespace tw::db {
class Db;
}

namespace tw::ui {

struct DeviceSpot {
    std::string name;
    double x = 0;
    double y = 0;
};

// The first spot, in stored order, whose 30 x 30 square holds the point
// (bounds included); nullptr when none does.
const DeviceSpot* find_device_spot(const std::vector<DeviceSpot>& spots, double x, double y);

class DiagramView : public QGroupBox {
    Q_OBJECT
public:
    enum class View { Icons, Picture };

    explicit DiagramView(QWidget* parent);

    // Builds the view anew. Icon view: coords_file names the coordinates
    // file. Picture view: the spots are read from devicenames. Returns false
    // when the picture cannot be read (the diagram is then empty).
    bool load(View view, const QString& picture_path, const QString& coords_file, tw::db::Db& db);

    View view() const { return view_; }
    int icon_count() const;
    QWidget* icon(int index) const;
    QLabel* picture() const { return picture_; }
    // Shown pixels per pixel of the lab's picture.
    double scale() const { return scale_; }

    // The device name behind icon n (read from the coordinates file again,
    // so a file changed since the load counts), raw and untrimmed.
    std::string icon_device(int n) const;

    // A press at (x, y) pixels of the lab's picture in the picture view.
    void press_at(double x, double y);

signals:
    // A device was clicked; name is the device's name as found.
    void device_clicked(const QString& name, tw::ui::DiagramView::View view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void clear_icons();
    // Scales the picture and the icons to the frame and centres them.
    void fit_picture();

    View view_ = View::Icons;
    QString coords_file_;
    std::vector<DeviceSpot> spots_;
    QImage image_;
    double scale_ = 1;
    QLabel* picture_ = nullptr;
    std::vector<QPointer<QWidget>> icons_;
    std::vector<IconRect> icon_rects_;  // twips on the lab's picture
};

}  // namespace tw::ui
