// The diagram of the simulator window shows the whole lab picture at any
// window size: a picture wider or taller than the frame is scaled into it,
// and every device stays inside the frame and answers a click, before and
// after resizes.
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include "sim/windows/diagram_view.h"
#include "sim/windows/sim_window.h"
#include "windows_fixture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using tw::ui::DiagramView;

TEST_F(WindowsTest, AWidePictureIsScaledSoEveryDeviceIsSeenAndClickedAtAnySize) {
    // An exported picture far wider than the frame, with a device at each end.
    const fs::path picture = folder.path() / "wide.png";
    QImage image(2400, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string())));
    folder.db().exec("DELETE FROM devicenames");
    const struct {
        const char* name;
        int x, y;
    } devices[] = {{"R1", 10, 10}, {"R2", 2350, 450}, {"SW1", 1200, 240}};
    for (const auto& d : devices)
        folder.db().exec("INSERT INTO devicenames (hostname, xpos, ypos) VALUES (?, ?, ?)",
                         {std::string(d.name), std::int64_t{d.x}, std::int64_t{d.y}});

    QWidget window;
    DiagramView view(&window);
    view.setGeometry(0, 0, 545, 385);
    window.show();
    ASSERT_TRUE(view.load(DiagramView::View::Picture, QString::fromStdString(picture.string()), "", folder.db()));
    QSignalSpy clicked(&view, &DiagramView::device_clicked);
    for (const QSize size : {QSize(545, 385), QSize(240, 160), QSize(1060, 760), QSize(545, 385)}) {
        view.resize(size);
        const QRect frame = view.contentsRect();
        EXPECT_TRUE(frame.contains(view.picture()->geometry())) << size.width();
        for (const auto& d : devices) {
            // The middle of the device's spot, where the learner sees it.
            const QPoint at(static_cast<int>((d.x + 15) * view.scale()), static_cast<int>((d.y + 15) * view.scale()));
            EXPECT_TRUE(frame.contains(view.picture()->mapTo(&view, at))) << d.name << " at " << size.width();
            clicked.clear();
            QTest::mouseClick(view.picture(), Qt::LeftButton, {}, at);
            ASSERT_EQ(clicked.size(), 1) << d.name << " at " << size.width();
            EXPECT_EQ(clicked[0][0].toString().toStdString(), d.name);
        }
    }
}

TEST_F(WindowsTest, TheBuiltInLabsIconsStayInsideTheDiagramThroughResizes) {
    tw::ui::SimWindow& w = windows.open_sim_window(tw::sim::SimMode::Network);
    w.show();
    DiagramView* d = w.diagram();
    ASSERT_EQ(d->icon_count(), 10);
    for (const QSize size : {QSize(500, 380), QSize(1600, 1000), QSize(805, 596)}) {
        w.resize(size);
        QCoreApplication::processEvents();
        EXPECT_FALSE(d->picture()->pixmap().isNull()) << size.width();
        for (int i = 0; i < d->icon_count(); ++i) {
            const QRect icon(d->icon(i)->mapTo(d, QPoint(0, 0)), d->icon(i)->size());
            EXPECT_TRUE(d->contentsRect().contains(icon)) << d->icon_device(i) << " at " << size.width();
        }
        QTest::mouseClick(d->icon(0), Qt::LeftButton);
        EXPECT_EQ(sim.interp.cur_device_name, d->icon_device(0)) << size.width();
    }
}

}  // namespace
}  // namespace tw::test
