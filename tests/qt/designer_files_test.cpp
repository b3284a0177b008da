// The designer's files and dialogs in its window: Save, Open and Export
// Configuration with their questions, the close question's save, IP Address
// Assign, and the designer's versions of the host dialogs.
#include <QApplication>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <filesystem>
#include <fstream>

#include "designer/design_fixture.h"
#include "designer/files/design_files.h"
#include "designer/files/designer_dialogs.h"
#include "designer/files/ip_assign_dialog.h"
#include "designer/scripted_lab.h"
#include "designer_fixture.h"
#include "sim/hosts/ui/access_point_dialog.h"
#include "sim/hosts/ui/ipv4_dialog.h"
#include "sim/hosts/ui/server_dialog.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/windows/proportional_resize.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using namespace tw::designer;

// Runs the designer's file commands and host dialogs with every question answered in advance. In
// DesignerFilesTest the window's file choosers return the path held in chosen, the port supplies
// the answers, and the results are read from the test folder, the database and the port's
// messages. DesignerDialogsTest needs no designer window: it places five devices, opens their
// dialogs through DesignerDialogs and notes which were asked to run modally. Answers have to be
// set before the click that uses them, and the message log grows until a test clears it.
class DesignerFilesTest : public DesignerWindowTest {
protected:
    DesignerFilesTest() {
        window->set_file_commands(&files);
        // Stands in for both the save and the open dialog; the recorded titles tell which was
        // asked for and in what order.
        window->choose_design_file = [this](const QString& title, bool) {
            dialog_titles.push_back(title.toStdString());
            return chosen;
        };
        window->choose_export_file = [this] {
            dialog_titles.push_back("Export As");
            return chosen;
        };
    }
    QString path(const char* name) { return QString::fromStdString((folder.path() / name).string()); }
    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(name); }
    QTextEdit* box(const char* name) { return window->findChild<QTextEdit*>(name); }

    // Bound to the window that exists when the fixture is built. A test that makes a new window
    // has to give it another DesignFiles and set the chooser again.
    DesignFiles files{*window, port};
    // An empty path counts as a cancelled dialog, which is how each test starts.
    QString chosen;
    std::vector<std::string> dialog_titles;
};

TEST_F(DesignerFilesTest, ASaveCountsOnlyWhenAFileWasWritten) {
    place("2501", QPoint(50, 50), "R1");
    button("cmdsave")->click();
    EXPECT_EQ(dialog_titles.back(), "Save Network As");
    EXPECT_FALSE(window->design_saved()) << "the dialog was cancelled";
    // The folder "nowhere" does not exist, so the write fails after a name was chosen. The design
    // must stay unsaved and the user must be told.
    chosen = path("nowhere/x.dgm");
    button("cmdsave")->click();
    EXPECT_FALSE(window->design_saved());
    EXPECT_NE(port.messages.back().find("could not be saved"), std::string::npos);
    chosen = path("r1.dgm");
    button("cmdsave")->click();
    EXPECT_TRUE(window->design_saved());
    EXPECT_TRUE(fs::exists(folder.path() / "r1.dgm"));
    // Here no answer is scripted, so the window has to close by itself once the file is written.
    window->close();
    EXPECT_TRUE(ended) << "saved: no question";
}

TEST_F(DesignerFilesTest, ExitAsksWhenTheDesignDiffersFromTheSavedOne) {
    place("2501", QPoint(50, 50), "R1");
    place("PC", QPoint(200, 50), "PC1");
    chosen = path("r1.dgm");
    button("cmdsave")->click();
    ASSERT_TRUE(window->design_saved());
    // Changes that keep every row count as it was; each is saved before
    // the next.
    const struct {
        const char* name;
        const char* change;
    } changes[] = {
        {"an address", "UPDATE ip SET ipadd = '10.0.0.1' WHERE hostname = 'R1' AND interfacetype = 'Ethernet0'"},
        {"a move", "UPDATE devicenames SET xpos = xpos + 40 WHERE hostname = 'R1'"},
        {"a PC's settings", "INSERT INTO pcipv4prop (hostname, interfacetype, ipadd) VALUES ('PC1', 'FastEthernet0', '10.0.0.9')"},
    };
    for (const auto& c : changes) {
        // The change is written straight to the database, so no command of the window announces
        // it. The closing window has to notice from the data that the design differs.
        folder.db().exec(c.change);
        port.messages.clear();
        // Cancel keeps the window open, so the same window serves for the next change. The
        // messages were cleared just before, so the comparison sees this question alone.
        port.answers = {Answer::Cancel};
        EXPECT_FALSE(window->close()) << c.name;
        EXPECT_EQ(port.messages, std::vector<std::string>{"Save the Network?: Do you want to save the network"})
            << c.name;
        // Saving makes the present state the new reference; otherwise the next change would be
        // hidden behind this one.
        button("cmdsave")->click();
    }
    // The title lives in a text box, not in a row changed by SQL, and must count as a change as
    // well.
    QTest::mouseClick(box("txtnetlabel")->viewport(), Qt::LeftButton);
    QTest::keyClicks(box("txtnetlabel"), "Lab 1");
    port.messages.clear();
    port.answers = {Answer::Cancel};
    EXPECT_FALSE(window->close()) << "a typed title";
    EXPECT_EQ(port.messages.size(), 1u);

    // Saved again, or opened: closing asks nothing.
    button("cmdsave")->click();
    port.messages.clear();
    window->close();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(port.messages.empty());
    // The closed window is replaced, as on a new start of the designer. The fixture's files object
    // still refers to the old one, hence a second object and a second chooser.
    make_window();
    DesignFiles reopened(*window, port);
    window->set_file_commands(&reopened);
    window->choose_design_file = [this](const QString&, bool) { return chosen; };
    window->findChild<QPushButton*>("cmdopen")->click();
    // Still true from the first close, so without the reset the check below could not fail.
    ended = false;
    window->close();
    EXPECT_TRUE(ended) << "opened and unchanged";
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(DesignerFilesTest, OpenAsksToSaveAChangedDesignAsExitDoes) {
    place("2501", QPoint(50, 50), "R1");
    chosen = path("r1.dgm");
    button("cmdsave")->click();
    // Placed after the save, so PC1 is in the open design but not in r1.dgm. The last part of the
    // test relies on that.
    place("PC", QPoint(200, 50), "PC1");
    // Both logs are emptied before each opening, so the checks can compare them whole.
    const auto open = [&] {
        port.messages.clear();
        dialog_titles.clear();
        button("cmdopen")->click();
    };
    const std::vector<std::string> question{"Save the Network?: Do you want to save the network"};
    // Cancel: no file dialog, the changed design stays.
    port.answers = {Answer::Cancel};
    open();
    EXPECT_EQ(port.messages, question);
    EXPECT_TRUE(dialog_titles.empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM devicenames WHERE hostname = 'PC1'"), 1);
    // Yes: saved under the chosen name first, then opened.
    chosen = path("both.dgm");
    // The chooser gives the same path for both dialogs, so the design is written to both.dgm and
    // then read back from it.
    port.answers = {Answer::Yes};
    open();
    EXPECT_EQ(dialog_titles, (std::vector<std::string>{"Save Network As", "Open Network File"}));
    EXPECT_TRUE(fs::exists(folder.path() / "both.dgm"));
    EXPECT_TRUE(window->design_saved());
    // No: the changes are dropped for the opened design.
    place("Server", QPoint(300, 50), "SR1");
    chosen = path("r1.dgm");
    port.answers = {Answer::No};
    // Opening r1.dgm after No must replace everything: SR1 was never saved, and PC1 is only in
    // both.dgm.
    open();
    EXPECT_EQ(port.messages, question);
    EXPECT_EQ(dialog_titles, std::vector<std::string>{"Open Network File"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM devicenames WHERE hostname = 'SR1'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM devicenames WHERE hostname = 'PC1'"), 0);
}

TEST_F(DesignerFilesTest, SaveAndExportAddTheExtensionToABareName) {
    place("2501", QPoint(50, 50), "R1");
    // A bare "net" becomes "net.dgm", while "my.net" below already has an extension and gets no
    // second one.
    chosen = path("net");
    button("cmdsave")->click();
    EXPECT_TRUE(fs::exists(folder.path() / "net.dgm"));
    chosen = path("my.net");
    button("cmdsave")->click();
    EXPECT_TRUE(fs::exists(folder.path() / "my.net")) << "a name with an extension is kept";
    chosen = path("lab1");
    // No to the lab title and No to the lab description; each export of a design without these
    // texts asks both.
    port.confirms = {false, false};
    button("cmdexport")->click();
    EXPECT_TRUE(fs::exists(folder.path() / "lab1.exp"));
    EXPECT_TRUE(fs::exists(folder.path() / "lab1.jpg"));
    EXPECT_EQ(port.messages.back(), "Plovane: The lab was exported to " + (folder.path() / "lab1.exp").string() +
                                        "\nOpen it in the simulator with Open Exported File.");
}

TEST_F(DesignerFilesTest, CancellingTheSaveAfterYesKeepsTheWindowAndTheDesign) {
    place("2501", QPoint(50, 50), "R1");
    // The answer is Yes but chosen is still empty, so the save is cancelled in the file dialog.
    // Closing at that point would lose the design.
    port.answers = {Answer::Yes};
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(ended);
    EXPECT_EQ(count("SELECT count(*) FROM devicenames"), 1);
    // The first attempt used up its answer, so the question needs a new one.
    port.answers = {Answer::Yes};
    chosen = path("r1.dgm");
    window->close();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(fs::exists(folder.path() / "r1.dgm"));
    EXPECT_EQ(count("SELECT count(*) FROM devicenames"), 0) << "saved, then emptied";
}

// A design opened while the one before it was scrolled shows from its
// top-left corner.
TEST_F(DesignerFilesTest, AnOpenedDesignShowsFromItsTopLeftCorner) {
    auto* hbar = window->findChild<QScrollBar*>("hscrnetwork");
    auto* vbar = window->findChild<QScrollBar*>("vscrnetwork");
    // Taken before anything is resized or scrolled, as the place the canvas must return to.
    const QPoint home = canvas()->pos();
    // The large window makes room to place the PC near the far corner of a large canvas. The
    // events are processed so that the canvas has its new size before its width and height are
    // used.
    window->resize(1900, 1000);
    QCoreApplication::processEvents();
    place("2501", QPoint(50, 50), "R1");
    place("PC", QPoint(canvas()->width() - 60, canvas()->height() - 60), "PC1");
    chosen = path("wide.dgm");
    button("cmdsave")->click();
    // Made small again, the window can no longer show both devices, so both scroll bars appear.
    window->resize(tw::ui::twips_to_px(11775), tw::ui::twips_to_px(8505));
    QCoreApplication::processEvents();
    ASSERT_TRUE(hbar->isVisible() && vbar->isVisible());
    hbar->setValue(hbar->maximum());
    vbar->setValue(vbar->maximum());
    // Proves that scrolling really moved the canvas; otherwise the last check would hold without
    // the opening having done anything.
    ASSERT_GT((canvas()->pos() - home).manhattanLength(), 100);
    button("cmdopen")->click();
    EXPECT_EQ(hbar->value(), 0);
    EXPECT_EQ(vbar->value(), 0);
    EXPECT_LE((canvas()->pos() - home).manhattanLength(), 2) << "the canvas back at its place, less rounding";
}

TEST_F(DesignerFilesTest, OpenDrawsTheSavedDesignWithItsLabText) {
    place("2501", QPoint(50, 50), "R1");
    place("2950", QPoint(200, 50), "SW1");
    // One choice for each end of the cable, in the order in which the devices are hit: R1's port
    // first, then the switch's.
    port.interfaces = {InterfaceChoice{"Ethernet0", false}, InterfaceChoice{"FastEthernet0/1", false}};
    // The cable starts where it is dropped and ends at the next click. Both points lie 15 pixels
    // inside the icons placed at (50, 50) and (200, 50).
    drop("Ethernet", QPoint(65, 65));
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(215, 65));
    QTest::mouseClick(box("txtnetlabel")->viewport(), Qt::LeftButton);
    QTest::keyClicks(box("txtnetlabel"), "Lab 1");
    QTest::mouseClick(box("Text1")->viewport(), Qt::LeftButton);
    QTest::keyClicks(box("Text1"), "Two devices");
    chosen = path("two.dgm");
    button("cmdsave")->click();

    // The design was just saved, so this close asks nothing.
    window->close();
    make_window();
    DesignFiles reopened(*window, port);
    window->set_file_commands(&reopened);
    window->choose_design_file = [this](const QString&, bool) { return chosen; };
    // A file that cannot be opened gives a message and leaves the new window without a design.
    chosen = path("missing.dgm");
    window->findChild<QPushButton*>("cmdopen")->click();
    EXPECT_NE(port.messages.back().find("could not be opened"), std::string::npos);
    EXPECT_FALSE(window->design().network_designed);
    chosen = path("two.dgm");
    // Opened from the menu this time, which must lead to the same command as the button.
    window->action("mnufileopen")->trigger();
    EXPECT_TRUE(window->design().network_designed);
    EXPECT_EQ(window->design().canvas_devices.size(), 2u);
    EXPECT_EQ(window->design().lines.size(), 1u);
    EXPECT_EQ(box("txtnetlabel")->toPlainText(), "Lab 1");
    EXPECT_EQ(box("Text1")->toPlainText(), "Two devices");
    // A click must not empty the box: text that came from a file is the user's own.
    QTest::mouseClick(box("Text1")->viewport(), Qt::LeftButton);
    EXPECT_EQ(box("Text1")->toPlainText(), "Two devices") << "an opened text is no placeholder";
    EXPECT_GT(drawn(QRect(50, 50, 30, 30)), 50) << "the router's icon";
}

TEST_F(DesignerFilesTest, ExportAsksForTheLabTextThenWritesTheLabAndItsPicture) {
    // With nothing on the canvas, the export is refused before any question and before the file
    // dialog.
    button("cmdexport")->click();
    EXPECT_EQ(port.messages, std::vector<std::string>{"Plovane: No Network has been designed to export"});
    place("2501", QPoint(50, 50), "R1");
    port.messages.clear();
    chosen = path("lab1.exp");
    // Yes means that the user wants to type the title first, so the export stops there: the box is
    // emptied for typing, the second question is not asked and no file appears.
    port.confirms = {true};
    button("cmdexport")->click();
    EXPECT_EQ(port.messages, std::vector<std::string>{"Lab Title: Do you want to enter the lab title?"});
    EXPECT_EQ(box("txtnetlabel")->toPlainText(), "");
    EXPECT_FALSE(fs::exists(folder.path() / "lab1.exp"));
    port.confirms = {false, false};
    button("cmdexport")->click();
    // The message before the last is the second question; the last reports the result.
    EXPECT_EQ(port.messages[port.messages.size() - 2], "Lab Description: Do you want to enter the lab description?");
    // The first 32 characters are the fixed part of the message; the path after them depends on
    // the test folder.
    EXPECT_EQ(port.messages.back().substr(0, 32), "Plovane: The lab was exported to");
    ASSERT_TRUE(fs::exists(folder.path() / "lab1.exp"));
    // The picture: bitmap data under the ".jpg" name, which the simulator
    // reads by its content.
    QImageReader reader(path("lab1.jpg"));
    // Makes the reader ignore the file name, whose ending does not match the data.
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), "bmp");
    EXPECT_EQ(reader.read().size(), canvas()->size());
    // The simulator, a program of its own, opens the export.
    sim::ScriptedUi ui;
    // A second connection to the same database file, so the simulator shares no open state with
    // the designer's window.
    db::Db simulator_db(folder.db_path().string());
    sim::Sim simulator(simulator_db, folder.path(), ui);
    sim::labfiles::NoProgress progress;
    // Opening the export is the real proof of its format: the simulator's own reader has to accept
    // the whole file.
    EXPECT_TRUE(sim::labfiles::open_exported_file(simulator, folder.path() / "lab1.exp", progress)) << ui.last_message;
    EXPECT_EQ(simulator.interp.cur_device_name, "R1");
}

// A name as long as the file system allows is written whole, the lab and
// its picture alike: no temporary copy beside it needs a longer one.
TEST_F(DesignerFilesTest, SaveAndExportTakeTheLongestName) {
    place("2501", QPoint(50, 50), "R1");
    // 251 letters and an extension of four characters make 255, the usual limit for one file name.
    // A temporary name formed by adding even one character would be refused.
    const std::string name(251, 'n');
    chosen = path((name + ".dgm").c_str());
    button("cmdsave")->click();
    EXPECT_TRUE(window->design_saved()) << port.messages.back();
    EXPECT_TRUE(fs::exists(folder.path() / (name + ".dgm")));
    chosen = path((name + ".exp").c_str());
    port.confirms = {false, false};
    button("cmdexport")->click();
    EXPECT_EQ(port.messages.back().substr(0, 32), "Plovane: The lab was exported to") << port.messages.back();
    EXPECT_TRUE(fs::exists(folder.path() / (name + ".exp")));
    EXPECT_TRUE(fs::exists(folder.path() / (name + ".jpg")));
}

TEST_F(DesignerFilesTest, SaveAndExportRefuseTheProgramsOwnFiles) {
    place("2501", QPoint(50, 50), "R1");
    // Reads the first 64 bytes in binary mode, so no line end is translated. A shorter file leaves
    // zero bytes at the end, which still compare equal between two readings.
    auto head = [&](const char* name) {
        std::ifstream in(folder.path() / name, std::ios::binary);
        std::string text(64, '\0');
        in.read(text.data(), 64);
        return text;
    };
    // Read before the loop, to be compared once all the refused attempts are over.
    const std::string template_head = head("showcommands.txt");
    const std::string picture_head = head("labs/router_static.jpg");
    for (const char* name : {"showcommands.txt", "commandsbackup.db", "load_labs.txt", "labs/router_static.jpg"}) {
        chosen = path(name);
        button("cmdsave")->click();
        EXPECT_FALSE(window->design_saved()) << name;
        // The refusal has to name the chosen file and say what it is, so that the user knows why
        // another name is needed.
        EXPECT_NE(port.messages.back().find(chosen.toStdString()), std::string::npos) << port.messages.back();
        EXPECT_NE(port.messages.back().find("It is "), std::string::npos) << port.messages.back();
        // Set again in each pass, because the export asks for title and description before it
        // comes to the file.
        port.confirms = {false, false};
        button("cmdexport")->click();
        EXPECT_NE(port.messages.back().find("could not be exported to " + chosen.toStdString()), std::string::npos)
            << port.messages.back();
        EXPECT_NE(port.messages.back().find("It is "), std::string::npos) << port.messages.back();
        // A refused export must not leave its picture behind either. The name is built in the test
        // folder itself, so "labs/router_static.jpg" is looked for there as "router_static.jpg",
        // not as the original in labs.
        EXPECT_FALSE(fs::exists(folder.path() / (fs::path(name).stem().string() + ".jpg"))) << name;
        // Refused before the replace question, which is never asked.
        for (const std::string& m : port.messages) EXPECT_EQ(m.find("replace"), std::string::npos) << m;
    }
    EXPECT_EQ(head("showcommands.txt"), template_head);
    EXPECT_EQ(head("labs/router_static.jpg"), picture_head);
    // Only the fixed words that open every SQLite file are compared: they show that the database
    // was not overwritten with a design or a lab.
    EXPECT_EQ(head("commandsbackup.db").substr(0, 15), "SQLite format 3");
}

TEST_F(DesignerFilesTest, ExportAsksBeforeReplacingTheLabOrItsPicture) {
    place("2501", QPoint(50, 50), "R1");
    const fs::path lab = folder.path() / "user" / "mine.exp";
    const fs::path picture = folder.path() / "user" / "mine.jpg";
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the export looks for the file.
    std::ofstream(picture) << "my picture";
    chosen = QString::fromStdString(lab.string());
    // No title, no description, then No to replacing the picture.
    port.confirms = {false, false, false};
    button("cmdexport")->click();
    EXPECT_EQ(port.messages.back(), "Plovane: " + picture.string() + " already exists.\nDo you want to replace it?");
    // The picture is written beside the lab, so a No to replacing it stops the lab as well:
    // neither file is written alone.
    EXPECT_FALSE(fs::exists(lab));
    std::ifstream kept(picture);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "my picture");
    // Yes replaces it.
    port.confirms = {false, false, true};
    button("cmdexport")->click();
    EXPECT_EQ(port.messages.back().substr(0, 32), "Plovane: The lab was exported to");
    EXPECT_TRUE(fs::exists(lab));
    // The text it replaces is ten bytes long, so a size above 100 shows that a real picture was
    // written.
    EXPECT_GT(fs::file_size(picture), 100u);
}

class DesignerDialogsTest : public DesignTest {
protected:
    // The ScriptedLab is needed only while placing; the devices stay in the design and its
    // database after it is gone. The modal function only notes the dialog's name, since running it
    // would block the test.
    DesignerDialogsTest() {
        ScriptedLab lab(design, port);
        lab.place("2501", 10, 10, "R1");
        lab.place("2950", 100, 10, "SW1");
        lab.place("PC", 200, 10, "PC1");
        lab.place("Server", 300, 10, "SR1");
        lab.place("AccessPoint", 400, 10, "AP1");
        dialogs.show_modal = [this](QDialog& d) { modal.push_back(d.objectName().toStdString()); };
    }
    // Built without a parent window, so the dialogs are tested apart from the designer's main
    // window.
    DesignerDialogs dialogs{db(), port, nullptr};
    std::vector<std::string> modal;
};

TEST_F(DesignerDialogsTest, IpAddressAssignStoresOneInterfaceAfterAnother) {
    // The second argument tells whether the device was just placed: with true the dialog is handed
    // to show_modal.
    dialogs.configure({"R1", "2501"}, true);
    EXPECT_EQ(modal, std::vector<std::string>{"frmIpassign"}) << "modal right after placing";
    IpAssignDialog* d = dialogs.ip_assign();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "IP Address Assign");
    EXPECT_EQ(d->findChild<QLabel*>("Label4")->text(), "Ethernet0");
    auto* list = d->findChild<QListWidget*>("List1");
    ASSERT_EQ(list->count(), 3);
    // Selecting the row in code does not emit itemClicked, which a user's click would, so the
    // signal is sent as well.
    list->setCurrentRow(1);
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(d->findChild<QLabel*>("Label4")->text(), "Serial0");
    QTest::keyClicks(d->findChild<QLineEdit*>("txtIp"), "10.0.0.1");
    d->findChild<QPushButton*>("cmdIpAssign")->click();
    // With the mask missing nothing is stored, and the typed address stays: only the mask is added
    // before the second attempt.
    EXPECT_EQ(port.messages.back(), "Plovane: Please fill in the IP and MASK address fields");
    QTest::keyClicks(d->findChild<QLineEdit*>("txtMask"), "255.0.0.0");
    d->findChild<QPushButton*>("cmdIpAssign")->click();
    // The address and mask lists run parallel to the interface list, so row 1 belongs to Serial0
    // in all three.
    EXPECT_EQ(d->findChild<QListWidget*>("List2")->item(1)->text(), "10.0.0.1");
    EXPECT_EQ(d->findChild<QListWidget*>("List3")->item(1)->text(), "255.0.0.0");
    EXPECT_EQ(d->findChild<QLineEdit*>("txtIp")->text(), "");
    EXPECT_EQ(text("SELECT ipadd FROM ip WHERE hostname = 'R1' AND interfacetype = 'Serial0'"), "10.0.0.1");

    dialogs.configure({"SW1", "2950"}, false);
    // Fetched again after each configure, as the pointer from before belongs to R1's dialog.
    d = dialogs.ip_assign();
    EXPECT_EQ(d->findChild<QLabel*>("Label4")->text(), "SW1 IP Configuration");
    // A switch has one address for the whole device, so there is no interface to choose.
    EXPECT_FALSE(d->findChild<QListWidget*>("List1")->isEnabled());
    // The same address that R1's Serial0 has just received: duplicates are looked for across
    // devices, not only within one.
    QTest::keyClicks(d->findChild<QLineEdit*>("txtIp"), "10.0.0.1");
    QTest::keyClicks(d->findChild<QLineEdit*>("txtMask"), "255.0.0.0");
    d->findChild<QPushButton*>("cmdIpAssign")->click();
    EXPECT_EQ(port.messages.back(), "Plovane: this IP address is already assigned");
    // The refused entry is cleared, so the next address can be typed without deleting it first.
    EXPECT_TRUE(d->findChild<QLineEdit*>("txtMask")->text().isEmpty());
    // The switch's dialog lists nothing that shows the address: a message does.
    QTest::keyClicks(d->findChild<QLineEdit*>("txtIp"), "10.0.0.2");
    QTest::keyClicks(d->findChild<QLineEdit*>("txtMask"), "255.0.0.0");
    d->findChild<QPushButton*>("cmdIpAssign")->click();
    EXPECT_EQ(port.messages.back(), "Plovane: The IP address 10.0.0.2 with mask 255.0.0.0 was assigned to SW1 FastEthernet1");
}

TEST_F(DesignerDialogsTest, HostDialogsEditFromConfigureAndLockFromProperties) {
    dialogs.show_host_properties({"PC1", "PC"});
    ui::Ipv4Dialog* ipv4 = dialogs.ipv4();
    ASSERT_TRUE(ipv4);
    EXPECT_EQ(ipv4->device(), "PC1");
    // Opened from the properties, the dialog only shows its values: fields and OK are locked, but
    // Cancel must still work to leave it.
    EXPECT_FALSE(ipv4->findChild<QLineEdit*>("txtipv4add1")->isEnabled());
    EXPECT_FALSE(ipv4->findChild<QPushButton*>("cmdok")->isEnabled());
    EXPECT_TRUE(ipv4->findChild<QPushButton*>("cmdcancel")->isEnabled());

    dialogs.configure({"PC1", "PC"}, false);
    ipv4 = dialogs.ipv4();
    ASSERT_TRUE(ipv4);
    // The address fields open only once a fixed address is chosen, so this comes before they are
    // filled.
    ipv4->findChild<QRadioButton*>("optusefolloipadd")->click();
    EXPECT_TRUE(ipv4->findChild<QLineEdit*>("txtipv4add1")->isEnabled());
    const char* boxes[] = {"txtipv4add", "txtipv4submask"};
    const char* values[][4] = {{"192", "168", "1", "5"}, {"255", "255", "255", "0"}};
    // The box names are built from a stem and a number from 1 to 4: the second address part goes
    // to "txtipv4add2" and gets "168".
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < 4; ++i)
            ipv4->findChild<QLineEdit*>(QString("%1%2").arg(boxes[b]).arg(i + 1))->setText(values[b][i]);
    ipv4->ok();
    // The four parts are joined with dots, and the address reaches the interface's row in ip, the
    // table that the routers' addresses are kept in.
    EXPECT_EQ(text("SELECT ipadd FROM ip WHERE hostname = 'PC1' AND interfacetype = 'Ethernet0'"), "192.168.1.5");

    dialogs.show_host_properties({"SR1", "Server"});
    ASSERT_TRUE(dialogs.server());
    EXPECT_TRUE(dialogs.server()->findChild<QPushButton*>("cmdok")->isEnabled()) << "a server is edited either way";

    dialogs.show_host_properties({"AP1", "AccessPoint"});
    ASSERT_TRUE(dialogs.access_point());
    // The button to the other pages stays usable so that all settings can be read, while the
    // settings themselves are locked.
    EXPECT_TRUE(dialogs.access_point()->findChild<QPushButton*>("cmdsetup")->isEnabled()) << "every page";
    EXPECT_FALSE(dialogs.access_point()->findChild<QComboBox*>("cmbwirelesschannel")->isEnabled());
    dialogs.configure({"AP1", "AccessPoint"}, false);
    EXPECT_TRUE(dialogs.access_point()->findChild<QComboBox*>("cmbwirelesschannel")->isEnabled());
}

// The designer's IPv4 dialog keeps what is typed as the simulator's does:
// each field reached by a click or by Tab, or the mask left to the dialog.
TEST_F(DesignerDialogsTest, WhatIsTypedIntoThePcsFieldsIsWhatIsStored) {
    const std::vector<std::vector<std::pair<const char*, const char*>>> ways = {
        {{"txtipv4add1", "192.168.1.77"}, {"txtipv4submask1", "255.255.255.0"}, {"txtipv4defgateway1", "192.168.1.1"}},
        {{"txtipv4add1", "192.168.1.77\t255.255.255.0\t192.168.1.1"}},
        {{"txtipv4add1", "192.168.1.77"}, {"txtipv4defgateway1", "192.168.1.1"}},
    };
    for (const auto& steps : ways) {
        SCOPED_TRACE(steps.front().second);
        // Without this, a row stored by the pass before would satisfy the check even if this pass
        // stored nothing.
        db().exec("DELETE FROM pcipv4prop");
        dialogs.configure({"PC1", "PC"}, false);
        ui::Ipv4Dialog* ipv4 = dialogs.ipv4();
        // Keyboard focus follows the active window, and the keys below are sent to whichever
        // widget has the focus.
        QApplication::setActiveWindow(ipv4);
        ASSERT_TRUE(QTest::qWaitForWindowActive(ipv4));
        QTest::mouseClick(ipv4->findChild<QRadioButton*>("optusefolloipadd"), Qt::LeftButton);
        for (const auto& [box, keys] : steps) {
            QTest::mouseClick(ipv4->findChild<QLineEdit*>(box), Qt::LeftButton);
            // The focus is asked for at each key because it moves during typing: a whole address
            // goes into the first box and spreads over four. Digits and the dot have key codes
            // equal to their characters, so the cast is enough; Tab needs its own code.
            for (const char key : std::string(keys))
                QTest::keyClick(QApplication::focusWidget(), key == '\t' ? Qt::Key_Tab : static_cast<Qt::Key>(key));
        }
        ipv4->ok();
        // The front message is read only when the check fails, that is, when there is one.
        EXPECT_TRUE(port.messages.empty()) << port.messages.front();
        EXPECT_EQ(text("SELECT ipadd || ' ' || maskadd || ' ' || defgateway FROM pcipv4prop WHERE hostname = 'PC1'"),
                  "192.168.1.77 255.255.255.0 192.168.1.1");
        // An object released with deleteLater goes only when its deferred event is delivered. The
        // test runs no event loop of its own between passes, so the events are sent here before
        // the next dialog opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DesignerDialogsTest, TheDesignersOwnRulesOfTheHostDialogs) {
    // Shown as the active window, so that the focus moves as on screen.
    auto active = [](QWidget* dialog) {
        QApplication::setActiveWindow(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    };
    // Gives an empty name when nothing has the focus, so a lost focus shows as a failed comparison
    // and not as a crash.
    auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

    // Leaving the fourth address box: the first box chooses the classful
    // mask, and nothing is said of the empty boxes (OK checks them).
    dialogs.configure({"PC1", "PC"}, false);
    ui::Ipv4Dialog* ipv4 = dialogs.ipv4();
    active(ipv4);
    ipv4->findChild<QRadioButton*>("optusefolloipadd")->click();
    ipv4->findChild<QLineEdit*>("txtipv4add1")->setText("10");
    // The fourth box is entered and left by keyboard, as the mask is chosen on leaving it. It is
    // empty, so the Left key has no character to pass and moves on to the box before.
    ipv4->findChild<QLineEdit*>("txtipv4add4")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(ipv4->findChild<QLineEdit*>("txtipv4submask2")->text(), "0");
    EXPECT_EQ(ipv4->findChild<QLineEdit*>("txtipv4submask1")->text(), "255");
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    // Three of the four address boxes are still empty, and only now is that reported.
    ipv4->ok();
    EXPECT_EQ(port.messages, std::vector<std::string>{"Plovane: Please enter the valid ip address"});

    // A click on a tab of the server dialog focuses its first field.
    dialogs.configure({"SR1", "Server"}, false);
    active(dialogs.server());
    QTabBar* tabs = dialogs.server()->findChild<QTabWidget*>("SSTab1")->tabBar();
    // Tab 0 comes last so that the click on it changes the page, coming from tab 2.
    for (auto [tab, field] : {std::pair{1, "txtstartipadd1"}, std::pair{2, "txtusername"}, std::pair{0, "txtservipadd1"}}) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        EXPECT_EQ(focused(), field);
    }

    // The access point's wireless password: letters and digits only.
    dialogs.configure({"AP1", "AccessPoint"}, false);
    auto* password = dialogs.access_point()->findChild<QLineEdit*>("txtwirelesssecpass");
    // The hash, the blank and the exclamation mark are dropped one by one as they are typed, and
    // the characters after them still go in.
    QTest::keyClicks(password, "ab#1 !Z");
    EXPECT_EQ(password->text(), "ab1Z");
}

}  // namespace
}  // namespace tw::test
