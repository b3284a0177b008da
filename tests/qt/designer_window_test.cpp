// The designer's main window: its load, drops and mouse events on the
// canvas seen in its pixels, the popup menu, the boxes on the left and the
// close sequence.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>

#include "designer_fixture.h"
#include "sim/windows/proportional_resize.h"

namespace tw::test {
namespace {

// The name is the action's object name, not its caption. Tests return the result from show_popup
// as the entry the user picked.
QAction* menu_action(designer::DesignerWindow& w, const char* name) { return w.popup_menu()->findChild<QAction*>(name); }

TEST_F(DesignerWindowTest, LoadEmptiesTheDesignAndShowsThePalette) {
    folder.db().exec("INSERT INTO devicenames (hostname, ref) VALUES ('Old', 1)");
    folder.db().exec("INSERT INTO switch_macaddr (dev_name, mac_addr) VALUES ('Old', '00A0.c914.a1b2')");
    folder.db().exec("INSERT INTO pcipv4prop (hostname) VALUES ('Old')");
    // The rows went in after the fixture's own window had loaded, so it takes this second load to
    // remove them.
    make_window();
    // Counts can't be negative, so a sum of 0 means that each of the three tables is empty.
    EXPECT_EQ(count("SELECT (SELECT count(*) FROM devicenames) + (SELECT count(*) FROM switch_macaddr) + "
                    "(SELECT count(*) FROM pcipv4prop)"),
              0);
    EXPECT_EQ(window->windowTitle(), "Network Map Designer");
    EXPECT_EQ(window->findChild<QPushButton*>("cmdcancel")->text(), "&Cancel && Exit");
    EXPECT_FALSE(window->findChild<QScrollBar*>("hscrnetwork")->isVisible());
    // The designer's fonts follow the width one to one: 9.75 points at the
    // design size are drawn at 10.
    EXPECT_EQ(window->findChild<QPushButton*>("cmdexit")->font().pointSize(), 10);
    EXPECT_EQ(window->findChild<QPushButton*>("cmdexport")->toolTip(),
              "Export the current network design for use with the simulator.");

    // Each group is flattened to one line, such as "Routers: 2501 3620", so the comparison below
    // covers the names, the grouping and the order at once.
    std::vector<std::string> tree;
    auto* palette = window->palette();
    for (int i = 0; i < palette->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = palette->topLevelItem(i);
        std::string line = group->text(0).toStdString() + ":";
        for (int c = 0; c < group->childCount(); ++c) line += " " + group->child(c)->text(0).toStdString();
        tree.push_back(line);
        EXPECT_FALSE(group->flags() & Qt::ItemIsDragEnabled);
        EXPECT_TRUE(group->isExpanded()) << "open from the start";
    }
    EXPECT_EQ(tree, (std::vector<std::string>{
                        "Routers: 2501 3620", "Switches: 2950 2970G-24T", "Other devices: PC Server AccessPoint Wireless PC",
                        "Connectors: Serial Ethernet IsdnBri Fast Ethernet Gigabit Ethernet Cross Ethernet Console Wireless"}));
    EXPECT_TRUE(palette->selected_text().isEmpty());
}

// Whether the whole icon of the device at (x, y) on the canvas shows in the
// frame, clear of the scroll bars.
bool icon_in_frame(designer::DesignerWindow& w, QPoint at) {
    QWidget* frame = w.findChild<QWidget*>("Framnetwork");
    QRect visible = frame->rect();
    // A visible horizontal bar takes its height off the bottom and a visible vertical bar its
    // width off the right. A hidden bar takes nothing.
    for (const char* bar : {"hscrnetwork", "vscrnetwork"})
        if (auto* b = w.findChild<QScrollBar*>(bar); b->isVisible())
            visible = b->orientation() == Qt::Horizontal ? visible.adjusted(0, 0, 0, -b->height())
                                                         : visible.adjusted(0, 0, -b->width(), 0);
    // mapTo follows the canvas's current position within the frame, so the result changes as the
    // canvas is scrolled.
    const QPoint corner = w.canvas()->mapTo(frame, at);
    return visible.contains(QRect(corner, QSize(40, 40)));
}

// A caption as the button draws it: a single "&" marks the shortcut letter
// and is not drawn, "&&" draws one "&".
QString shown_caption(const QString& text) {
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        // Skips the marker and keeps the character after it, so "&Cancel && Exit" becomes "Cancel
        // & Exit". A lone "&" at the very end has nothing to mark and is kept.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

TEST_F(DesignerWindowTest, EveryButtonCaptionFitsItsButtonAtTheDefaultSize) {
    window->show();
    const auto buttons = window->findChild<QWidget*>("client")->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    // Without this the loop below would pass on an empty list.
    ASSERT_EQ(buttons.size(), 5);
    for (QPushButton* b : buttons) {
        // The style's margin and frame are taken off both sides, leaving the width the caption can
        // really use.
        const int margins = 2 * (b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                                 b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
        const QString caption = shown_caption(b->text());
        EXPECT_LE(b->fontMetrics().horizontalAdvance(caption), b->width() - margins)
            << caption.toStdString() << " in " << b->width() << " pixels";
    }
}

TEST_F(DesignerWindowTest, EveryDeviceCanBeScrolledIntoViewAtTheDefaultSize) {
    auto* hbar = window->findChild<QScrollBar*>("hscrnetwork");
    auto* vbar = window->findChild<QScrollBar*>("vscrnetwork");
    // Placed while maximised, at the far corner of a large canvas.
    window->resize(1900, 1000);
    QCoreApplication::processEvents();
    // The icon is 40 pixels square, so a corner 60 pixels from each far edge leaves 20 pixels of
    // canvas beyond it.
    const QPoint far(canvas()->width() - 60, canvas()->height() - 60);
    place("2501", far, "R1");
    window->resize(tw::ui::twips_to_px(11775), tw::ui::twips_to_px(8505));
    QCoreApplication::processEvents();
    // Shrinking the window must not shrink the canvas below the far edges of the device's icon.
    EXPECT_GE(canvas()->width(), far.x() + 40);
    EXPECT_GE(canvas()->height(), far.y() + 40);
    ASSERT_TRUE(hbar->isVisible());
    ASSERT_TRUE(vbar->isVisible());
    // The device has to be out of view first, or finding it after scrolling would prove nothing.
    EXPECT_FALSE(icon_in_frame(*window, far));
    hbar->setValue(hbar->maximum());
    vbar->setValue(vbar->maximum());
    EXPECT_TRUE(icon_in_frame(*window, far));
    // A device dropped at the edge of the view grows the canvas too.
    hbar->setValue(0);
    vbar->setValue(0);
    // The icon reaches from far.x() + 300 to far.x() + 340, which is the width the canvas must
    // have afterwards.
    place("PC", QPoint(far.x() + 300, 10), "PC1");
    EXPECT_GE(canvas()->width(), far.x() + 340);
    hbar->setValue(hbar->maximum());
    EXPECT_TRUE(icon_in_frame(*window, QPoint(far.x() + 300, 10)));
}

// Maximised, the canvas only grows: names and port labels keep their size
// beside the icons, which keep theirs.
TEST_F(DesignerWindowTest, NamesAndLabelsKeepTheirSizeWhenTheWindowIsMaximised) {
    place("2501", QPoint(50, 50), "R1");
    place("2501", QPoint(250, 50), "R2");
    // The choices are taken in order, the first for the device the cable is dropped on and the
    // second for the device clicked next.
    port.interfaces = {InterfaceChoice{"Serial0", true}, InterfaceChoice{"Serial0", false}};
    drop("Serial", QPoint(65, 65));
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(265, 65));
    ASSERT_EQ(design().lines.size(), 1u);
    // The name area starts at y 80, below the sampled part of the icon. The cable area covers x 80
    // to 249 and so ends just before R2 at x 250.
    const QRect name(30, 80, 80, 30), cable(80, 40, 170, 40);
    const int name_pixels = drawn(name), cable_pixels = drawn(cable), icon_pixels = drawn(QRect(50, 50, 30, 30));
    // Guards the comparison below, since a name that was never drawn would give 0 both times.
    ASSERT_GT(name_pixels, 10);
    window->resize(1900, 1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(drawn(QRect(50, 50, 30, 30)), icon_pixels);
    EXPECT_EQ(drawn(name), name_pixels);
    EXPECT_EQ(drawn(cable), cable_pixels);
}

TEST_F(DesignerWindowTest, ADroppedDeviceIsDrawnAtTheDropPointWithItsName) {
    // The area is blank beforehand, so the pixels counted next come from the drop.
    EXPECT_EQ(drawn(QRect(100, 80, 30, 50)), 0);
    place("2501", QPoint(100, 80), "R1");
    EXPECT_GT(drawn(QRect(100, 80, 30, 30)), 100) << "the icon";
    EXPECT_GT(drawn(QRect(100, 110, 30, 16)), 10) << "the hostname below it";
    // The drop point is the icon's top left corner, not its centre, so nothing may appear to the
    // left of it.
    EXPECT_EQ(drawn(QRect(0, 0, 95, 200)), 0);
    ASSERT_EQ(port.configured.size(), 1u);
    EXPECT_EQ(port.configured[0].hostname, "R1");
    EXPECT_EQ(count("SELECT count(*) FROM devicenames WHERE xpos = 100 AND ypos = 80"), 1);
}

TEST_F(DesignerWindowTest, ACableLinksTheChosenInterfacesAndAMoveCarriesIt) {
    place("2501", QPoint(50, 50), "R1");
    place("2501", QPoint(250, 50), "R2");
    port.interfaces = {InterfaceChoice{"Serial1", false}, InterfaceChoice{"Serial0", true}};
    drop("Serial", QPoint(65, 65));
    // The drop fixes only the first end. The connection stays pending until a press on a second
    // device completes it.
    EXPECT_TRUE(design().connection.conn_pending);
    QTest::mouseMove(canvas(), QPoint(200, 120));
    EXPECT_EQ(design().lines.back().x2, 200) << "the free end follows the pointer";
    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(265, 65));
    EXPECT_EQ(port.offered_to, (std::vector<std::string>{"R1", "R2"}));
    // The row is written from the side of R1, where the cable was dropped, with R2 as the far end.
    // Swapping the two interface choices would fail here.
    EXPECT_EQ(count("SELECT count(*) FROM ip WHERE hostname = 'R1' AND interfacetype = 'Serial1' AND todevice = 'R2' "
                    "AND tointerface = 'Serial0' AND lineno = 1"),
              1);
    const QRgb red = qRgb(255, 0, 0);
    // The line runs from (65, 65) to (265, 65), so its midpoint is (165, 65).
    EXPECT_EQ(pixel(QPoint(165, 65)), red) << "the serial line";

    // R2 picked up and dropped lower down: its end of the line goes along.
    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(260, 60));
    // A small move with the button down is enough to count as picking the device up. The drag
    // itself does nothing here, so the drop is sent by hand.
    QTest::mouseMove(canvas(), QPoint(262, 62));
    EXPECT_TRUE(design().selection.device_moving);
    send_drop(designer::kDeviceMime, "R2", QPoint(250, 250), canvas());
    EXPECT_NE(pixel(QPoint(165, 65)), red);
    // R2 moves down by 200, which takes its end of the line from (265, 65) to (265, 265). The
    // midpoint with (65, 65) is then (165, 165).
    EXPECT_EQ(pixel(QPoint(165, 165)), red) << "midway to the new place";
    EXPECT_EQ(drawn(QRect(255, 52, 25, 25)), 0) << "nothing left at the old place";
    EXPECT_GT(drawn(QRect(250, 250, 30, 30)), 100);
}

TEST_F(DesignerWindowTest, RemoveDeviceFromThePopupMenuClearsItsPixels) {
    place("2950", QPoint(50, 50), "SW1");
    place("PC", QPoint(250, 50), "PC1");
    port.interfaces = {InterfaceChoice{"Ethernet0", false}, InterfaceChoice{"FastEthernet0/1", false}};
    drop("Ethernet", QPoint(265, 65));
    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(65, 65));
    // Shows that the cable was there, so its absence after the removal means something. The strip
    // lies between the two icons.
    EXPECT_GT(drawn(QRect(150, 63, 30, 5)), 0) << "the cable";

    // Stands in for the user's choice: no menu opens, and the returned action is carried out.
    window->show_popup = [this](QMenu&, const QPoint&) { return menu_action(*window, "mnuremdev"); };
    QTest::mousePress(canvas(), Qt::RightButton, {}, QPoint(260, 60));
    EXPECT_EQ(port.messages.back(),
              "Device Removal Success: The device and all its connections have been removed successfully");
    // The area is wider than the icon, so leftovers of the hostname and the cable end would be
    // counted too.
    EXPECT_EQ(drawn(QRect(240, 40, 60, 60)), 0);
    EXPECT_EQ(drawn(QRect(150, 63, 30, 5)), 0);
    EXPECT_GT(drawn(QRect(50, 50, 30, 30)), 100) << "the switch stays";
}

TEST_F(DesignerWindowTest, PopupCommandsWorkOnTheDeviceTheyWereShownFor) {
    place("2501", QPoint(50, 50), "R1");
    place("2501", QPoint(30, 30), "R3");  // overlapping R1
    place("PC", QPoint(250, 50), "PC1");
    std::vector<std::string> shown_for;
    // Notes which device is selected at the moment the menu is shown, which is the one its command
    // must act on.
    window->show_popup = [&](QMenu&, const QPoint&) {
        shown_for.push_back(design().selection.sel_hostname);
        return menu_action(*window, "mnucondev");
    };
    // With 40 pixel icons, R1 covers 50 to 89 and R3 30 to 69 on both axes, so (55, 55) lies in
    // both. The menu comes up once for each, in the order they were placed.
    QTest::mouseClick(canvas(), Qt::RightButton, {}, QPoint(55, 55));
    EXPECT_EQ(shown_for, (std::vector<std::string>{"R1", "R3"}));
    // A press elsewhere afterwards changes nothing of what was opened.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(260, 60));
    EXPECT_EQ(dialogs.opened, (std::vector<std::string>{"configure R1 2501", "configure R3 2501"}));

    // Device Properties shows each device under the point with its own rows.
    std::vector<std::string> titles;
    // The label's text is copied at once, while the dialog exists.
    on_modal = [&](QDialog& d) { titles.push_back(d.findChild<QLabel*>("lblDeviceName")->text().toStdString()); };
    auto double_click = [this](QPoint at) {
        // As a person's: the press, then the double click.
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(canvas(), Qt::LeftButton, {}, at);
    };
    double_click(QPoint(55, 55));
    EXPECT_EQ(titles, (std::vector<std::string>{"R1(2501) Interface Configuration Details ",
                                                "R3(2501) Interface Configuration Details "}));
    // A PC goes through the device dialogs instead of the interface details, so it shows up in
    // dialogs.opened.
    double_click(QPoint(260, 60));
    EXPECT_EQ(dialogs.opened.back(), "view PC1");
}

TEST_F(DesignerWindowTest, AFailingDatabaseIsReportedAndLeavesNoHalfPlacedDevice) {
    folder.db().clear_cache();
    // SQLite looks up an unqualified name among the temporary tables first. With the temporary one
    // gone, the next statement reaches the lab database's own table.
    folder.db().exec("DROP TABLE temp.switch_macaddr");  // the designer's own
    folder.db().exec("DROP TABLE switch_macaddr");
    place("2950", QPoint(50, 50), "SW1");
    ASSERT_FALSE(port.messages.empty());
    // rfind with position 0 tests for a prefix only, leaving the database's own error text after
    // it open.
    EXPECT_EQ(port.messages.back().rfind("Plovane: The lab database could not carry this out:\n", 0), 0u);
    EXPECT_EQ(count("SELECT count(*) FROM devicenames") + count("SELECT count(*) FROM ip"), 0);
    // The device must be gone from memory as well as from the tables, or the canvas and the
    // database would disagree.
    EXPECT_TRUE(design().canvas_devices.empty());
    // A router can be placed without the dropped table, so this shows that the earlier failure
    // left nothing blocking the next placement.
    place("2501", QPoint(50, 50), "R1");
    EXPECT_EQ(count("SELECT count(*) FROM devicenames"), 1) << "the designer goes on";
}

TEST_F(DesignerWindowTest, ADropOnTheFramesMarginPlacesNothing) {
    QWidget* frame = window->findChild<QWidget*>("Framnetwork");
    // The point is in the frame's coordinates and the event goes to the frame itself, not to the
    // canvas.
    drop("2501", QPoint(2, 2), frame);
    QCoreApplication::processEvents();
    // Comparing the whole list also shows that this is the only message.
    EXPECT_EQ(port.messages, std::vector<std::string>{"Plovane: you are trying to draw beyond design area"});
    EXPECT_EQ(count("SELECT count(*) FROM devicenames"), 0);
}

TEST_F(DesignerWindowTest, TheTitleBoxTakesLettersDigitsFullStopsAndBlanksOnly) {
    auto* title = window->findChild<QTextEdit*>("txtnetlabel");
    auto* description = window->findChild<QTextEdit*>("Text1");
    EXPECT_EQ(title->toPlainText(), "Enter the lab title here");
    // A QTextEdit gets its mouse events through its viewport, while keys go to the widget itself.
    QTest::mouseClick(title->viewport(), Qt::LeftButton);
    EXPECT_EQ(title->toPlainText(), "");
    // The "#", "-" and "_" are dropped as they are typed and the rest stays in order, giving "Lab
    // 1ab. 2".
    QTest::keyClicks(title, "Lab #1-a_b. 2");
    EXPECT_EQ(title->toPlainText(), "Lab 1ab. 2");
    QTest::mouseClick(title->viewport(), Qt::LeftButton);
    EXPECT_EQ(title->toPlainText(), "Lab 1ab. 2") << "only the first click empties it";
    QTest::mouseClick(description->viewport(), Qt::LeftButton);
    QTest::keyClicks(description, "#x#");
    EXPECT_EQ(description->toPlainText(), "x") << "a # would move text into the title";
    // The split is at the first "#", which is itself removed. Later ones stay, so the title
    // becomes "two# parts" although typing a "#" there is refused.
    window->split_lab_text("Route #two# parts");
    EXPECT_EQ(description->toPlainText(), "Route ");
    EXPECT_EQ(title->toPlainText(), "two# parts");

    // An opened design's lab text.
    window->show_lab_text("Line one\r\nLine two");
    EXPECT_EQ(description->toPlainText(), "Line one\nLine two");
    EXPECT_EQ(title->toPlainText(), "two# parts") << "a text without # keeps the title";
    // An empty text brings the placeholder back and makes the next click clear it again, even
    // though this box had already been clicked.
    window->show_lab_text("");
    EXPECT_EQ(description->toPlainText(), "Please enter the Description of the Network here\n");
    QTest::mouseClick(description->viewport(), Qt::LeftButton);
    EXPECT_EQ(description->toPlainText(), "") << "its placeholder goes at the first click";
}

TEST_F(DesignerWindowTest, ExitWithNothingDesignedAsksNothing) {
    window->close();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(port.messages.empty());
    // The fixture cleared the settings, so this value was written by the close.
    EXPECT_EQ(tw::ui::window_settings()->value("frmdesmain/Max").toString(), "0");
}

TEST_F(DesignerWindowTest, ExitWithADesignAsksAndCancelKeepsTheWindow) {
    place("2501", QPoint(50, 50), "R1");
    // One answer is used per question: Cancel for the first close, No for the second.
    port.answers = {Answer::Cancel, Answer::No};
    // close() returns false when the window refuses the close event, so Cancel has to stop the
    // close itself and not just the saving.
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(ended);
    EXPECT_EQ(port.messages.back(), "Save the Network?: Do you want to save the network");
    EXPECT_EQ(count("SELECT count(*) FROM devicenames"), 1);
    window->close();
    EXPECT_TRUE(ended);
    // Answering No throws the design away, so its rows are removed before the process ends.
    EXPECT_EQ(count("SELECT count(*) FROM devicenames") + count("SELECT count(*) FROM ip"), 0);
}

TEST_F(DesignerWindowTest, CancelAndExitLeavesTheDesignAndTheSettings) {
    place("2501", QPoint(50, 50), "R1");
    window->findChild<QPushButton*>("cmdcancel")->click();
    EXPECT_TRUE(ended);
    // Unlike closing the window, this button asks nothing even though a device has been placed.
    EXPECT_EQ(port.messages.size(), 0u);
    EXPECT_EQ(count("SELECT count(*) FROM devicenames"), 1);
    // The key is written on a normal close and was cleared by the fixture, so its absence shows
    // that this way out skips saving the settings.
    EXPECT_FALSE(tw::ui::window_settings()->contains("frmdesmain/Max"));
}

}  // namespace
}  // namespace tw::test
