// The designer's dialogs: the interface choice, the slot selection, the
// property views and the removal of connections.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QTest>

#include "designer/design_fixture.h"
#include "designer/editor/device_views.h"
#include "designer/editor/interface_dialog.h"
#include "designer/editor/remove_connection_dialog.h"
#include "designer/editor/slot_dialog.h"
#include "designer/editor/subinterface_dialog.h"

namespace tw::test {
namespace {

using namespace tw::designer;

// Drives the designer's dialogs through their child widgets, found by object name, and checks both
// what they show and what they leave in the design. Simple dialogs are built directly and never
// run modally. ViewsTest prepares two routers, a switch, a cable and two sub-interface links, and
// hands the views a recording function in place of a modal run. A click on an interface therefore
// reaches that function, which notes the dialog's contents and lets the test act inside it before
// control returns to the view.
QStringList items(QWidget* dialog, const char* list) {
    QStringList out;
    auto* l = dialog->findChild<QListWidget*>(list);
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

// Setting the row in code selects it but emits no itemClicked, so the signal is sent by hand for
// dialogs that react to the click. The row has to exist, as item returns null beyond the end.
void choose(QWidget* dialog, const char* list, int row) {
    auto* l = dialog->findChild<QListWidget*>(list);
    l->setCurrentRow(row);
    emit l->itemClicked(l->item(row));
}

class DialogsTest : public DesignTest {};

TEST_F(DialogsTest, TheInterfaceDialogAsksDceOrDteForASerialCableOnly) {
    InterfaceDialog serial(port, {"Serial0", "Serial1"}, "Serial");
    EXPECT_EQ(serial.windowTitle(), "frminterfaces");
    // The dialogs here are never shown, so isVisible would be false for every child; isHidden
    // tells whether the widget itself was hidden.
    EXPECT_FALSE(serial.findChild<QGroupBox*>("fracontype")->isHidden());
    EXPECT_TRUE(serial.findChild<QRadioButton*>("optdte")->isChecked());
    InterfaceDialog ethernet(port, {"Ethernet0"}, "Ethernet");
    EXPECT_TRUE(ethernet.findChild<QGroupBox*>("fracontype")->isHidden());
    EXPECT_LT(ethernet.height(), serial.height());

    // Select without a chosen row must complain and leave the choice empty, which the caller would
    // otherwise read as an interface.
    serial.findChild<QPushButton*>("cmdSelect")->click();
    EXPECT_EQ(port.messages.back(), "Plovane: Please Select the interface");
    EXPECT_FALSE(serial.choice());
    choose(&serial, "lstFreeInterfaces", 1);
    serial.findChild<QRadioButton*>("optdce")->setChecked(true);
    serial.findChild<QPushButton*>("cmdSelect")->click();
    ASSERT_TRUE(serial.choice());
    EXPECT_EQ(serial.choice()->interface, "Serial1");
    EXPECT_TRUE(serial.choice()->dce);

    ethernet.findChild<QPushButton*>("cmdclose")->click();
    EXPECT_FALSE(ethernet.choice());
}

TEST_F(DialogsTest, TheSlotDialogShowsEachSlotAndLeavesTheChosenModules) {
    std::vector<SlotRow> rows = slot_rows(db(), "3640");
    SlotDialog plain(rows);
    EXPECT_EQ(plain.findChild<QLabel*>("Label1_0")->text(), "Network Module Slot 1");
    EXPECT_FALSE(plain.findChild<QComboBox*>("Combo1_2")->isHidden());
    // The 3640 gives three slots, so the box of index 3 exists but is hidden. Labels count from
    // one: index 0 is "Slot 1".
    EXPECT_TRUE(plain.findChild<QComboBox*>("Combo1_3")->isHidden());
    EXPECT_TRUE(plain.findChild<QLabel*>("Label3")->isHidden());
    EXPECT_EQ(plain.findChild<QComboBox*>("Combo1_0")->currentText(), "(empty)");
    // A combined module is split at its "and", each part carrying the label of its slot. Two
    // chosen boxes thus give three entries, and the fourth is empty.
    plain.findChild<QComboBox*>("Combo1_0")->setCurrentText("1 FastEthernet and 2 Serial");
    plain.findChild<QComboBox*>("Combo1_1")->setCurrentText("4 Serial");
    plain.findChild<QPushButton*>("Close")->click();
    EXPECT_EQ(std::vector<std::string>(plain.modules().begin(), plain.modules().begin() + 4),
              (std::vector<std::string>{"Network Module Slot 1/1 FastEthernet", "Network Module Slot 1/2 Serial",
                                        "Network Module Slot 2/4 Serial", ""}));

    rows[0].name = "Slot 1";
    rows[0].unsupported = true;
    SlotDialog greyed(rows);
    EXPECT_FALSE(greyed.findChild<QLabel*>("Label3")->isHidden());
    EXPECT_EQ(greyed.findChild<QLabel*>("Label3")->text(), "Not Supported in This Version");
}

class ViewsTest : public DesignTest {
protected:
    ViewsTest() {
        place("2501", 100, 100, "R1");
        place("2501", 300, 100, "R2");
        place("2950", 200, 300, "SW1");
        cable("Ethernet", "R1", "Ethernet0", "SW1", "FastEthernet0/4");
        // Two frame-relay links from R1's Serial0 to R2's Serial0, on line 2.
        design.add_line({0, 0, 1, 1, 0xFF, 2});
        // Each link is stored from both ends, so two sub-interface numbers and two directions make
        // four rows. The same number is used at both ends: Serial0.1 meets Serial0.1.
        for (int sub = 1; sub <= 2; ++sub)
            for (const auto& [host, far] : {std::pair{"R1", "R2"}, std::pair{"R2", "R1"}}) {
                db().exec("UPDATE ip SET connected = -1 WHERE hostname = ? AND interfacetype = 'Serial0'", {host});
                // The ref comes from the interface's own row in ip, so the insert adds nothing if
                // that row is missing. The column name is quoted because INDEX is an SQL keyword.
                db().exec("INSERT INTO sub_int_det (sun_int_num, todevice, tointerface, lineno, ref, to_sub_int_num) "
                          "SELECT ?, ?, 'Serial0', 2, \"index\", ? FROM ip WHERE hostname = ? AND interfacetype = 'Serial0'",
                          {std::int64_t(sub), far, std::int64_t(sub), host});
            }
    }
    std::vector<std::string> titles;
    // Takes the place of a modal run, which would block the test. The title and both lists are
    // noted before on_modal acts, so the entry shows the dialog as it opened even when the test
    // then removes links. Entries read "title | List1 | List3".
    ShowModal record = [this](QDialog& d) {
        titles.push_back(d.findChild<QLabel*>("Label4")->text().toStdString() + " | " +
                         items(&d, "List1").join(",").toStdString() + " | " + items(&d, "List3").join(",").toStdString());
        if (on_modal) on_modal(d);
    };
    // Empty unless a test sets it, and looked up at the time of the call, so a test may set it
    // after the view was built.
    std::function<void(QDialog&)> on_modal;
};

TEST_F(ViewsTest, TheRouterViewOpensTheSubinterfaceLinksOfAnInterface) {
    RouterView view(design, {"R1", "2501"}, record);
    EXPECT_EQ(view.findChild<QLabel*>("lblDeviceName")->text(), "R1(2501) Interface Configuration Details ");
    EXPECT_EQ(items(&view, "lstConnections"),
              (QStringList{"SW1,FastEthernet0/4", "Please Click on the interface to view Subinterface details,",
                           "not connected", "not connected"}));
    // The hint shows whole.
    view.show();
    // Item text is not shortened in the model, so only a comparison of its drawn width with the
    // viewport proves that the hint can be read.
    auto* links = view.findChild<QListWidget*>("lstConnections");
    EXPECT_LE(links->fontMetrics().horizontalAdvance(links->item(1)->text()), links->viewport()->width());
    EXPECT_LE(links->geometry().right(), view.width());
    choose(&view, "lstInterfaces", 0);
    EXPECT_TRUE(titles.empty()) << "an interface without sub-interface links opens nothing";
    // The same dialog serves viewing and removing; opened from the view it must not offer Remove.
    on_modal = [](QDialog& d) { EXPECT_TRUE(d.findChild<QPushButton*>("Command2")->isHidden()); };
    choose(&view, "lstInterfaces", 1);
    EXPECT_EQ(titles, std::vector<std::string>{"Sub Interface Configuration Details | Serial0.1,Serial0.2 | "
                                               "Serial0.1,Serial0.2"});
}

TEST_F(ViewsTest, TheSwitchViewListsItsPorts) {
    // Set beforehand so that the last check proves that Close clears the selection.
    design.selection.sel_device_model = "2950";
    SwitchView view(design, {"SW1", "2950"});
    EXPECT_EQ(view.findChild<QLabel*>("lblDeviceName")->text(), "SW1(2950) Properties ");
    EXPECT_EQ(view.findChild<QLineEdit*>("Text1")->text(), "unassigned");
    EXPECT_EQ(items(&view, "lstPorts").size(), 12);
    // Rows count from zero, so row 3 is FastEthernet0/4, the port the fixture cabled to R1.
    EXPECT_EQ(items(&view, "lstConStat")[3], "Connected");
    EXPECT_EQ(items(&view, "lstConhost")[3], "R1,Ethernet0");
    // The three lists are one table: one scroll bar moves every column.
    view.show();
    auto* last = view.findChild<QListWidget*>("lstConhost");
    // Without a range to scroll, every bar would stay at 0 and the comparisons below would pass
    // without proving anything.
    ASSERT_GT(last->verticalScrollBar()->maximum(), 0);
    last->verticalScrollBar()->setValue(last->verticalScrollBar()->maximum());
    for (const char* name : {"lstPorts", "lstConStat"}) {
        auto* list = view.findChild<QListWidget*>(name);
        EXPECT_EQ(list->verticalScrollBar()->value(), last->verticalScrollBar()->value()) << name;
        EXPECT_FALSE(list->verticalScrollBar()->isVisible()) << name;
    }
    // Scrolling also has to work from a list whose own bar is hidden, back to the visible one.
    view.findChild<QListWidget*>("lstPorts")->verticalScrollBar()->setValue(0);
    EXPECT_EQ(last->verticalScrollBar()->value(), 0);
    view.findChild<QPushButton*>("cmdClose")->click();
    EXPECT_EQ(design.selection.sel_device_model, "");
}

TEST_F(ViewsTest, RemoveConnectionTakesCablesAndSubinterfaceLinksOneByOne) {
    int redraws = 0;
    RemoveConnectionDialog dialog(design, {"R1", "2501"}, record, [&] { ++redraws; });
    // Serial0 carries two links but is listed once; they are told apart in the dialog it opens.
    EXPECT_EQ(items(&dialog, "lstRemInt"), (QStringList{"Ethernet0", "Serial0"}));

    dialog.findChild<QPushButton*>("cmdRemove")->click();
    EXPECT_EQ(port.messages.back(), "Plovane: please select the interface to be removed");

    // The frame-relay interface opens its links with a Remove button.
    on_modal = [&](QDialog& d) {
        EXPECT_FALSE(d.findChild<QPushButton*>("Command2")->isHidden());
        // Close beside Remove, and every heading whole.
        EXPECT_FALSE(d.findChild<QPushButton*>("Command2")->geometry().intersects(
            d.findChild<QPushButton*>("Command1")->geometry()));
        for (QLabel* label : d.findChildren<QLabel*>())
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << label->text().toStdString();
        // Row 0 is taken both times because the list shrinks: after the first removal the second
        // link has moved up.
        for (int i = 0; i < 2; ++i) {
            d.findChild<QListWidget*>("List1")->setCurrentRow(0);
            d.findChild<QPushButton*>("Command2")->click();
        }
        EXPECT_EQ(items(&d, "List1").size(), 0);
    };
    choose(&dialog, "lstRemInt", 1);
    EXPECT_EQ(titles[0], "Please select the Subinterface to remove | Serial0.1,Serial0.2 | Serial0.1,Serial0.2");
    EXPECT_EQ(items(&dialog, "lstRemInt"), QStringList{"Ethernet0"}) << "no link left on it";
    // The frame-relay line goes with its last link, leaving only the cable's line of the two.
    EXPECT_EQ(design.lines.size(), 1u);

    // A cable has no dialog of its own: the click only selects it, and cmdRemove takes it away.
    choose(&dialog, "lstRemInt", 0);
    dialog.findChild<QPushButton*>("cmdRemove")->click();
    EXPECT_TRUE(items(&dialog, "lstRemInt").isEmpty());
    EXPECT_TRUE(design.lines.empty());
    // One redraw for each of the two links and one for the cable.
    EXPECT_EQ(redraws, 3);
}

}  // namespace
}  // namespace tw::test
