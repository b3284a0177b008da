// The host dialogs driven as a person would: real key events on their named
// boxes, with the focus, texts, enabled states, messages in order, and the
// rows stored after OK. Each dialog works on the built-in lab.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "sim/cli/window_load.h"
#include "sim/hosts/ui/access_point_dialog.h"
#include "sim/hosts/ui/client_table_dialog.h"
#include "sim/hosts/ui/ipv4_dialog.h"
#include "sim/hosts/ui/server_dialog.h"
#include "sim/hosts/ui/wireless_dialog.h"
#include "sim/interfaces/mac_address.h"
#include "sim/windows/sim_window.h"
#include "sim_window_keys.h"
#include "windows_fixture.h"

namespace tw::test {
namespace {

namespace hosts = tw::sim::hosts;
using tw::ui::AccessPointDialog;
using tw::ui::Ipv4Dialog;
using tw::ui::ServerDialog;
using tw::ui::WirelessDialog;

// The exact text the octet boxes report when a number above 255 is typed, as 256 is below. The
// server's scope end box has a message of its own for its last number.
const std::string kRange = "Kestrix: Invalid ip address,please enter the value between 0-255";

// Fixture for the host dialogs. The tests type wherever the focus is, so a dialog has to be the
// active window before keys are sent, which shown() sees to. Dialogs are made with plain new and
// have no owner in the tests; a test may close one, and the destructor deletes those still around.
class HostDialogsTest : public WindowsTest {
protected:
    HostDialogsTest() {
        // The lab is loaded before any store is made, because the lab_*_store calls look devices
        // up in sim by name.
        tw::sim::load_simulator_window(sim);
        int n = 0;
        // Gives the MAC generator a fixed sequence instead of a random one: 1/9, 2/9, up to 8/9,
        // then 0 and round again. The values stay at or above 0 and below 1, and each test starts
        // from 1/9 because n belongs to this lambda.
        tw::sim::set_mac_random_source([n]() mutable { return (++n % 9) / 9.0; });
    }
    ~HostDialogsTest() override {
        // The source is global to the process, so the lambda is taken out again and does not reach
        // later tests.
        tw::sim::set_mac_random_source({});
        // The dialogs are gathered first and deleted afterwards. Deleting one may destroy another
        // in the list, and its QPointer then turns null, which delete accepts.
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<tw::ui::HostDialog*>(w)) open.emplace_back(w);
        for (auto& w : open) delete w.data();
    }

    // Shows a dialog as the active window, so the focus moves as on screen.
    template <typename Dialog>
    Dialog* shown(Dialog* dialog) {
        // Key events go to QApplication::focusWidget(), which is set only inside the active
        // window. The wait is an EXPECT, so a dialog that does not become active is reported but
        // still returned.
        dialog->show();
        QApplication::setActiveWindow(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return dialog;
    }
    // Makes a new dialog on a new store on each call, so opening the same device twice shows what
    // the database holds and not what an earlier dialog kept in memory.
    Ipv4Dialog* ipv4(const std::string& device) { return shown(new Ipv4Dialog(hosts::lab_ipv4_store(sim, device), ui)); }
    ServerDialog* server() { return shown(new ServerDialog(hosts::lab_server_store(sim, "SR1"), ui)); }

    // Keys typed wherever the focus is, one after another; "\t" is Tab.
    void type(const QString& keys) {
        // The focus widget is looked up again for each character, because a box passes the focus
        // on by itself once it has three digits. So "192168" typed from the first box fills two
        // boxes, while "1" needs a "\t" to leave its box.
        for (const QChar c : keys) {
            if (c == '\t') QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            else QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
    }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    // A QLineEdit selects its text when reached by Tab but not for the mouse reason used here.
    // Tests that type into a filled box therefore clear it first, unless the dialog itself selects
    // the text.
    void focus(QWidget* dialog, const char* name) { child(dialog, name)->setFocus(Qt::MouseFocusReason); }
    static QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : ""; }
    static QWidget* child(QWidget* dialog, const char* name) {
        // Searches all descendants, so a box inside a tab or frame is found by its name alone. The
        // name is printed when nothing matches.
        auto* w = dialog->findChild<QWidget*>(name);
        EXPECT_TRUE(w) << name;
        return w;
    }
    static QString text(QWidget* dialog, const char* name) { return dialog->findChild<QLineEdit*>(name)->text(); }
    // Joins the boxes prefix1 to prefix4 with dots, empty ones included: four empty boxes give
    // "...", and "010.000.000." means that just the fourth is empty.
    static QString texts(QWidget* dialog, const QString& prefix) {
        QStringList parts;
        for (int i = 1; i <= 4; ++i) parts << dialog->findChild<QLineEdit*>(prefix + QString::number(i))->text();
        return parts.join('.');
    }
    static void click(QWidget* dialog, const char* name) { QTest::mouseClick(child(dialog, name), Qt::LeftButton); }
    static bool checked(QWidget* dialog, const char* name) {
        return dialog->findChild<QRadioButton*>(name)->isChecked();
    }
    // Returns "none" when the query yields no value, which is how the tests state that a host has
    // no row.
    std::string cell(const std::string& sql, const std::vector<db::Value>& values = {}) {
        auto v = sim.db.scalar(sql, values);
        return v ? db::to_text(*v) : "none";
    }
    // One host's stored settings as a single string: interface, address, mask, gateway, two DNS
    // servers, then the two automatic flags, -1 for on and 0 for off. An unset address reads "UA".
    // In SQL, || with a NULL gives NULL, so a row with a NULL column does not match a full
    // expected string.
    std::string host_row(const std::string& host) {
        return cell("SELECT interfacetype || '|' || ipadd || '|' || maskadd || '|' || defgateway || '|' || pref_dns"
                    " || '|' || alt_dns || '|' || ipautomatic || '|' || dnsautomatic FROM pcipv4prop WHERE hostname = ?",
                    {host});
    }
    // The address and mask on the device's first interface by rowid. This is a different table
    // from the one host_row() reads, and OK in the dialog has to write both.
    std::string interface_of(const std::string& device) {
        return cell("SELECT i.ip || ' ' || i.mask FROM rout_dev_def d JOIN route_ip_def i ON i.ref = d.dev_no"
                    " WHERE d.dev_name = ? ORDER BY i.rowid LIMIT 1",
                    {device});
    }
};

TEST_F(HostDialogsTest, Ipv4OpensFromTheStoredRowWithoutMessagesOrFocusMoves) {
    struct Case {
        std::string device, stored;  // stored: an INSERT's values, or empty for no row
        bool typed, wireless_button;
        QString address;
    } cases[] = {
        {"WS1", "", false, false, "..."},
        {"WS3", "", false, true, "..."},
        {"WS1", "'Ethernet0','WS1','192.168.1.10','255.255.255.0','192.168.1.1','UA','UA',0,0", true, false,
         "192.168.1.10"},
        {"WS3", "'Wireless0','WS3','300.1.1.1','255.255.255.0','UA','UA','UA',0,0", true, true, "300.1.1.1"},
        // An automatic address opens automatic, whatever DNS servers are stored.
        {"WS1", "'Ethernet0','WS1','192.168.1.100','255.255.255.0','UA','10.0.0.9','UA',-1,0", false, false, "..."},
    };
    for (const auto& c : cases) {
        // Each case starts with no rows, so an empty stored string really means a host that was
        // never set up.
        sim.db.exec("DELETE FROM pcipv4prop");
        if (!c.stored.empty())
            sim.db.exec("INSERT INTO pcipv4prop (interfacetype, hostname, ipadd, maskadd, defgateway, pref_dns, alt_dns,"
                        " ipautomatic, dnsautomatic) VALUES (" + c.stored + ")");
        Ipv4Dialog* d = ipv4(c.device);
        SCOPED_TRACE(c.device + " " + c.stored);
        EXPECT_EQ(checked(d, "optusefolloipadd"), c.typed);
        EXPECT_EQ(checked(d, "optipaddautomatically"), !c.typed);
        EXPECT_EQ(checked(d, "optusefollodnsserveradd"), c.typed);
        EXPECT_EQ(checked(d, "optdnsserveraddauto"), !c.typed);
        EXPECT_EQ(child(d, "txtipv4add1")->isEnabled(), c.typed);
        EXPECT_EQ(child(d, "txtprefdns1")->isEnabled(), c.typed);
        // The automatic DNS choice is open to the user only while the address is automatic too.
        EXPECT_EQ(child(d, "optdnsserveraddauto")->isEnabled(), !c.typed);
        EXPECT_EQ(child(d, "cmdwireless")->isVisible(), c.wireless_button);
        EXPECT_EQ(texts(d, "txtipv4add"), c.address);
        EXPECT_EQ(texts(d, "txtprefdns"), "...");
        // Loading puts "192" into the first box. If that counted as typing, its third digit would
        // move the focus to the second box.
        EXPECT_NE(focused(), "txtipv4add2");
        d->close();
    }
    // The list is not cleared between the cases, so this one check covers all of them, the 300
    // address included.
    EXPECT_TRUE(ui.messages.empty());
}

// A box moves on after its third digit, whatever the value: 255 and 007 move, 25 and 1 stay. 256
// is refused, emptied and keeps the focus. The last box of a group leads to the next group, and
// the last DNS box to OK. Letters, signs, spaces and a dot in an empty box are dropped, so "a.-
// '9" leaves "9".
TEST_F(HostDialogsTest, OctetBoxesCheckMoveAndFilterAsTyped) {
    struct Case {
        const char* box;
        QString keys;
        QString text_after;
        QString focus_after;
        bool message;
    } cases[] = {
        {"txtipv4add1", "256", "", "txtipv4add1", true},
        {"txtipv4add1", "255", "255", "txtipv4add2", false},
        {"txtipv4add1", "25", "25", "txtipv4add1", false},
        {"txtipv4add1", "007", "007", "txtipv4add2", false},
        {"txtipv4submask4", "255", "255", "txtipv4defgateway1", false},
        {"txtaltdns4", "1", "1", "txtaltdns4", false},
        {"txtaltdns4", "100", "100", "cmdok", false},
        {"txtipv4add2", "a.- '9", "9", "txtipv4add2", false},
    };
    Ipv4Dialog* d = ipv4("WS1");
    click(d, "optusefolloipadd");
    for (const auto& c : cases) {
        ui.messages.clear();
        // One dialog serves all cases, so the box may still hold digits from an earlier one, and
        // those would count towards the three.
        d->findChild<QLineEdit*>(c.box)->clear();
        focus(d, c.box);
        type(c.keys);
        SCOPED_TRACE(std::string(c.box) + " " + c.keys.toStdString());
        EXPECT_EQ(text(d, c.box), c.text_after);
        EXPECT_EQ(focused(), c.focus_after);
        EXPECT_EQ(ui.messages, c.message ? std::vector<std::string>{kRange} : std::vector<std::string>{});
    }
    // Arrows move within a group and never out of it.
    struct Arrow {
        const char* from;
        Qt::Key key;
        const char* to;
    } arrows[] = {{"txtipv4add2", Qt::Key_Right, "txtipv4add3"}, {"txtipv4add2", Qt::Key_Left, "txtipv4add1"},
                  {"txtipv4submask1", Qt::Key_Left, "txtipv4submask1"}, {"txtaltdns4", Qt::Key_Right, "txtaltdns4"}};
    // Focus is set anew for each arrow, so the pairs do not depend on one another. At the first
    // box of the mask Left stays put, and at the last DNS box Right does.
    for (const auto& a : arrows) {
        focus(d, a.from);
        key(a.key);
        EXPECT_EQ(focused(), a.to) << a.from;
    }
    // An address typed as it is written fills the four boxes; a dot in the
    // last box, or in an empty one, is dropped.
    for (const char* name : {"txtipv4add1", "txtipv4add2", "txtipv4add3", "txtipv4add4"})
        d->findChild<QLineEdit*>(name)->setText("7");
    // The other three boxes still hold "7", which shows that arriving in a box lets new digits
    // replace the old ones.
    focus(d, "txtipv4add1");
    d->findChild<QLineEdit*>("txtipv4add1")->clear();
    // "192" has already moved the focus to the second box when its dot arrives, and that dot must
    // not skip the box. After the single "1" the dot is what moves on to the fourth box, and the
    // last dot has nowhere to go.
    type("192.168.1.10.");
    EXPECT_EQ(text(d, "txtipv4add1") + "|" + text(d, "txtipv4add2") + "|" + text(d, "txtipv4add3") + "|" +
                  text(d, "txtipv4add4"),
              "192|168|1|10");
    EXPECT_EQ(focused(), "txtipv4add4");
}

TEST_F(HostDialogsTest, LeavingTheFourthAddressBoxWritesTheClassMask) {
    // The mask filled in moves no focus: the address's last digit took it
    // to the first mask box, whose digits are typed over.
    struct Case {
        QString address;  // typed from the first box on
        QString mask_before, mask_after;
    } cases[] = {
        {"010001002003", "...", "255.0.0.0"},
        {"172016000001", "...", "255.255.0.0"},
        {"192168001001", "...", "255.255.255.0"},
        {"010000000001", "255.255.255.0", "255.0.0.0"},
        {"224000000005", "255.255.0.0", "255.255.0.0"},
    };
    for (const auto& c : cases) {
        Ipv4Dialog* d = ipv4("WS1");
        click(d, "optusefolloipadd");
        // Splitting "..." gives four empty strings, so the same loop also empties the mask boxes.
        const QStringList mask = c.mask_before.split('.');
        for (int i = 0; i < 4; ++i)
            d->findChild<QLineEdit*>("txtipv4submask" + QString::number(i + 1))->setText(mask[i]);
        focus(d, "txtipv4add1");
        type(c.address);
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(texts(d, "txtipv4submask"), c.mask_after);
        EXPECT_EQ(focused(), "txtipv4submask1");
        // The filled-in number is selected, so the next digit typed replaces it. Unselected, a
        // digit would be added to a box that may already hold three.
        EXPECT_EQ(d->findChild<QLineEdit*>("txtipv4submask1")->selectedText(), text(d, "txtipv4submask1"));
        d->close();
    }
    EXPECT_TRUE(ui.messages.empty());
    // Leaving an incomplete address by the Left arrow: the message, then the first box.
    Ipv4Dialog* d = ipv4("WS1");
    click(d, "optusefolloipadd");
    focus(d, "txtipv4add4");
    // Left would normally go to the third box. Leaving the fourth runs the address check as well,
    // and its move to the first box wins.
    key(Qt::Key_Left);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Kestrix: invalid ip address,please check"});
    EXPECT_EQ(focused(), "txtipv4add1");
    // An incomplete address has no class to go by, so the mask is left empty.
    EXPECT_EQ(texts(d, "txtipv4submask"), "...");
}

// The built-in lab's first task as a learner does it: a click on WS1, the
// typed address chosen, each field reached by a click, by Tab, or the mask
// left to the dialog; then OK. ipconfig/all shows exactly what was typed.
TEST_F(HostDialogsTest, WhatIsTypedIntoTheFieldsIsWhatIpconfigShows) {
    struct Step {
        const char* box;  // clicked first
        QString keys;     // then typed; "\t" is Tab
    };
    struct Case {
        const char* stored;  // an earlier OK's address, mask and gateway, or none
        std::vector<Step> steps;
        const char *address, *mask, *gateway;
    } cases[] = {
        {nullptr,
         {{"txtipv4add1", "192.168.1.77"}, {"txtipv4submask1", "255.255.255.0"}, {"txtipv4defgateway1", "192.168.1.1"}},
         "192.168.1.77", "255.255.255.0", "192.168.1.1"},
        {nullptr, {{"txtipv4add1", "192.168.1.77\t255.255.255.0\t192.168.1.1"}}, "192.168.1.77", "255.255.255.0",
         "192.168.1.1"},
        // Straight into the gateway: the class mask is filled in meanwhile.
        {nullptr, {{"txtipv4add1", "192.168.1.77"}, {"txtipv4defgateway1", "192.168.1.1"}}, "192.168.1.77",
         "255.255.255.0", "192.168.1.1"},
        // A mask typed over the class mask; digits typed over stored ones.
        {nullptr, {{"txtipv4add1", "172.16.5.9"}, {"txtipv4submask3", "255"}, {"txtipv4defgateway1", "172.16.5.1"}},
         "172.16.5.9", "255.255.255.0", "172.16.5.1"},
        {"'192.168.1.1','255.255.255.0','192.168.1.254'",
         {{"txtipv4add1", "10.0.0.5"}, {"txtipv4defgateway1", "10.0.0.1"}}, "10.0.0.5", "255.0.0.0", "10.0.0.1"},
    };
    // One window serves all cases, so its console keeps the replies of earlier ones.
    tw::ui::SimWindow& w = windows.open_sim_window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        sim.db.exec("DELETE FROM pcipv4prop");
        if (c.stored)
            sim.db.exec(std::string("INSERT INTO pcipv4prop (interfacetype, hostname, ipadd, maskadd, defgateway,"
                                    " pref_dns, alt_dns, ipautomatic, dnsautomatic) VALUES ('Ethernet0', 'WS1', ") +
                        c.stored + ", 'UA', 'UA', 0, 0)");
        ASSERT_TRUE(click_device(w, "WS1"));
        Ipv4Dialog* d = shown(w.host_dialogs().ipv4());
        click(d, "optusefolloipadd");
        for (const Step& step : c.steps) {
            click(d, step.box);
            type(step.keys);
        }
        click(d, "cmdok");
        // The message is streamed only when the check fails, that is, when the list has a first
        // entry to show.
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        // Deferred deletes are sent by hand here, so the next case's click on WS1 does not find
        // the old dialog still waiting to be destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the dialog closed
        w.console()->setFocus();
        // The full name is needed because the fixture's own type() hides this one, which types
        // into the simulator window.
        tw::test::type(w, "ipconfig/all");
        const std::string shown = console_text(w);
        // Takes the text from the last command on; a search of the whole console could be
        // satisfied by an earlier case's reply.
        const std::string reply = shown.substr(shown.rfind("ipconfig/all"));
        for (const std::string line : {std::string("IPv4 Address ..................: ") + c.address,
                                       std::string("Subnet Mask ...................: ") + c.mask,
                                       std::string("Default Gateway ...............: ") + c.gateway})
            EXPECT_NE(reply.find(line + "\n"), std::string::npos) << line << "\n" << reply;
    }
}

TEST_F(HostDialogsTest, Ipv4OkStoresOrRefusesAndTheStoredRowOpensAgainUnchanged) {
    sim.db.exec("UPDATE route_ip_def SET ip = '192.168.1.1', mask = '255.255.255.0' WHERE int_name = 'Ethernet0'"
                " AND ref = (SELECT dev_no FROM rout_dev_def WHERE dev_name = 'R1')");
    struct Case {
        QString address, mask, gateway, dns;
        std::string message, row;
    } cases[] = {
        {"192168", "", "", "", "Kestrix: Please enter the valid ip address", "none"},
        {"1921681\t1\t", "", "", "", "Kestrix: This address is alredy assigned to some other device,choose another address",
         "none"},
        {"1921681\t10\t", "255255", "192168", "", "Kestrix: Please enter the valid subnet mask", "none"},
        {"1921681\t10\t", "", "1921681\t1\t", "10\t0\t0\t9\t", "",
         "Ethernet0|192.168.1.10|255.255.255.0|192.168.1.1|10.0.0.9|UA|0|0"},
    };
    // OK checks the address for being complete, then for being in use, then the mask. The third
    // case has an incomplete mask and an incomplete gateway, and just the mask is reported. In the
    // fourth, the mask is the one filled in on leaving the address, and the untouched second DNS
    // server is stored as "UA".
    for (const auto& c : cases) {
        ui.messages.clear();
        sim.db.exec("DELETE FROM pcipv4prop");
        Ipv4Dialog* d = ipv4("WS1");
        // An accepted OK may destroy the dialog, so from here on it is checked through a pointer
        // that turns null with it.
        QPointer<Ipv4Dialog> alive(d);
        click(d, "optusefolloipadd");
        auto fill = [&](const char* first, const QString& keys) {
            focus(d, first);
            type(keys);
        };
        fill("txtipv4add1", c.address);
        if (!c.mask.isEmpty()) {
            // Leaving the address has already filled in the class mask. Without emptying it,
            // "255255" would still end as a complete mask.
            for (int i = 1; i <= 4; ++i) d->findChild<QLineEdit*>("txtipv4submask" + QString::number(i))->clear();
            fill("txtipv4submask1", c.mask);
        }
        if (!c.gateway.isEmpty()) fill("txtipv4defgateway1", c.gateway);
        if (!c.dns.isEmpty()) fill("txtprefdns1", c.dns);
        click(d, "cmdok");
        QApplication::processEvents();
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(ui.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        EXPECT_EQ(host_row("WS1"), c.row);
        // A refused OK has to leave the dialog open, so the user can correct the entry.
        EXPECT_EQ(alive.isNull() || !alive->isVisible(), c.message.empty());
        if (alive) alive->close();
    }
    // The last case was accepted, so its address must be on the interface too, and both tables
    // must carry the same MAC address.
    EXPECT_EQ(interface_of("WS1"), "192.168.1.10 255.255.255.0");
    EXPECT_EQ(cell("SELECT count(*) FROM pcipv4prop p JOIN route_ip_def i ON i.mac_addr = p.macaddr"
                   " WHERE p.hostname = 'WS1'"),
              "1");
    // Reopened, the stored row shows without a message or a focus move; OK
    // stores it again as it was.
    ui.messages.clear();
    Ipv4Dialog* again = ipv4("WS1");
    EXPECT_EQ(texts(again, "txtipv4add"), "192.168.1.10");
    EXPECT_EQ(texts(again, "txtipv4submask"), "255.255.255.0");
    EXPECT_EQ(texts(again, "txtprefdns"), "10.0.0.9");
    // Loading fills the fourth address box, which must not count as leaving it; otherwise the
    // focus would jump to the mask.
    EXPECT_NE(focused(), "txtipv4submask1");
    click(again, "cmdok");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(host_row("WS1"), "Ethernet0|192.168.1.10|255.255.255.0|192.168.1.1|10.0.0.9|UA|0|0");
    // Cancel after changes stores nothing.
    Ipv4Dialog* cancelled = ipv4("WS1");
    click(cancelled, "optipaddautomatically");
    click(cancelled, "cmdcancel");
    EXPECT_EQ(host_row("WS1"), "Ethernet0|192.168.1.10|255.255.255.0|192.168.1.1|10.0.0.9|UA|0|0");
}

TEST_F(HostDialogsTest, OptionButtonsTieTheDnsChoiceToTheAddressChoice) {
    Ipv4Dialog* d = ipv4("WS1");
    // A typed address forces typed DNS servers: the automatic DNS choice is switched off and
    // disabled.
    click(d, "optusefolloipadd");
    EXPECT_FALSE(child(d, "optdnsserveraddauto")->isEnabled());
    EXPECT_TRUE(checked(d, "optusefollodnsserveradd"));
    EXPECT_FALSE(checked(d, "optipaddautomatically"));
    focus(d, "txtprefdns1");
    type("8");
    // Going back to an automatic address makes automatic DNS possible again but does not select
    // it, so the "8" already typed is kept.
    click(d, "optipaddautomatically");
    EXPECT_TRUE(child(d, "optdnsserveraddauto")->isEnabled());
    EXPECT_TRUE(checked(d, "optusefollodnsserveradd"));
    EXPECT_FALSE(child(d, "txtipv4add1")->isEnabled());
    EXPECT_EQ(text(d, "txtprefdns1"), "8");
    // Choosing automatic DNS is what empties the boxes and greys their labels.
    click(d, "optdnsserveraddauto");
    EXPECT_FALSE(checked(d, "optusefollodnsserveradd"));
    EXPECT_EQ(text(d, "txtprefdns1"), "");
    EXPECT_FALSE(child(d, "lblprefdnsserver")->isEnabled());
}

TEST_F(HostDialogsTest, WirelessDialogStoresTheNetworkAndAsksForAWepPassword) {
    auto* d = shown(new WirelessDialog(hosts::lab_ipv4_store(sim, "WS3")->wireless(), ui, nullptr));
    EXPECT_FALSE(child(d, "txtweppassword")->isVisible());
    EXPECT_FALSE(child(d, "optadhoc")->isEnabled());
    auto* encryption = d->findChild<QComboBox*>("cmbencryption");
    encryption->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice, so the
    // signal is emitted by hand to make the dialog react.
    emit encryption->activated(1);
    EXPECT_TRUE(child(d, "txtweppassword")->isVisible());
    EXPECT_EQ(focused(), "txtweppassword");
    // With WEP chosen and no password, OK stores nothing and the dialog stays usable; the same one
    // is filled in and saved below.
    click(d, "cmdok");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Kestrix: Please enter the password"});
    EXPECT_EQ(text(d, "txtnetworkname"), "UA");
    EXPECT_EQ(cell("SELECT count(*) FROM pcwirelessconf"), "0");
    d->findChild<QLineEdit*>("txtnetworkname")->clear();
    focus(d, "txtnetworkname");
    // The space and the hyphen are filtered out while typing, so "Homenet1" is stored. The space
    // in the password goes the same way.
    type("Home net-1");
    focus(d, "txtweppassword");
    type("key 1");
    click(d, "cmdok");
    EXPECT_EQ(cell("SELECT interfacetype || '|' || netname || '|' || nettype || '|' || password || '|' || encrtype"
                   " FROM pcwirelessconf WHERE hostname = 'WS3'"),
              "Wireless0|Homenet1|Infrastructure|key1|WEP");
    auto* again = shown(new WirelessDialog(hosts::lab_ipv4_store(sim, "WS3")->wireless(), ui, nullptr));
    EXPECT_EQ(text(again, "txtnetworkname"), "Homenet1");
    // The password box appears here because the stored encryption is WEP; no choice was made in
    // this dialog.
    EXPECT_TRUE(child(again, "txtweppassword")->isVisible());
    EXPECT_EQ(text(again, "txtweppassword"), "key1");
}

TEST_F(HostDialogsTest, ServerScopeChecksOnLeavingTheStartAndEndBoxes) {
    struct Case {
        QString start, end, mask_before;
        std::vector<std::string> messages;
        QString start_after, mask_after, focus_after;
    } cases[] = {
        {"192168001010", "192168001100", "...", {}, "192.168.001.010", "255.255.255.0", "txtdhcpsubmask1"},
        {"010000000005", "010000000003", "...",
         {"Kestrix: Start ip address range must be less then end ip address"}, "010.000.000.", "...", "txtstartipadd4"},
        {"010000000200", "010000001005", "...",
         {"Kestrix: Start ip address range must be less then end ip address"}, "010.000.000.", "...", "txtstartipadd4"},
        {"010000001005", "010000000200", "...", {}, "010.000.001.005", "255.0.0.0", "txtdhcpsubmask1"},
        {"192168001010", "192168001100", "255.255.255.128", {}, "192.168.001.010", "255.255.255.0", "txtdhcpsubmask1"},
        {"224000000001", "224000000009", "255.255.0.0", {}, "224.000.000.001", "255.255.0.0", "txtdhcpsubmask1"},
        {"192168001010", "192168001255",
         "...", {"Kestrix: Invalid ip address,please enter the value between 1-254"}, "192.168.001.010", "...",
         "txtendipadd4"},
    };
    for (const auto& c : cases) {
        ui.messages.clear();
        ServerDialog* d = server();
        // The scope boxes are on the second tab, and a box on a hidden page cannot take the focus.
        d->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
        const QStringList mask = c.mask_before.split('.');
        for (int i = 0; i < 4; ++i) d->findChild<QLineEdit*>("txtdhcpsubmask" + QString::number(i + 1))->setText(mask[i]);
        focus(d, "txtstartipadd1");
        type(c.start);
        // The twelfth digit has left the start address, and the end address is typed from here
        // without setting the focus again.
        EXPECT_EQ(focused(), "txtendipadd1");
        type(c.end);
        SCOPED_TRACE(c.start.toStdString() + " " + c.end.toStdString());
        EXPECT_EQ(ui.messages, c.messages);
        EXPECT_EQ(texts(d, "txtstartipadd"), c.start_after);
        EXPECT_EQ(texts(d, "txtdhcpsubmask"), c.mask_after);
        EXPECT_EQ(focused(), c.focus_after);
        d->close();
    }
    // The start incomplete: the message, then the first start box.
    ui.messages.clear();
    ServerDialog* d = server();
    d->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    focus(d, "txtstartipadd4");
    // The boxes are empty, so leaving the fourth one reports the incomplete address and overrides
    // the arrow's own move.
    key(Qt::Key_Left);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Kestrix: Invalid ip address"});
    EXPECT_EQ(focused(), "txtstartipadd1");
    // Every mask box filters and counts like any other.
    focus(d, "txtdhcpsubmask4");
    type("x1.5");
    EXPECT_EQ(text(d, "txtdhcpsubmask4"), "15");
}

// OK checks the address before the login and the user name before the password. The first case
// lacks a user name as well, yet the address is what gets reported. An empty focus_after means the
// focus is not checked.
TEST_F(HostDialogsTest, ServerOkChecksTheAddressThenTheLoginAndStoresTheRow) {
    sim.db.exec("UPDATE route_ip_def SET ip = '192.168.1.1' WHERE int_name = 'Ethernet0'"
                " AND ref = (SELECT dev_no FROM rout_dev_def WHERE dev_name = 'R1')");
    struct Case {
        QString address, user, password;
        std::string message;
        QString focus_after;
    } cases[] = {
        {"1921681\t1\t", "", "pw", "Kestrix: DHCP server ip address is already assigned to some other device,please choose another address", ""},
        {"1921681\t2\t", "", "pw", "Kestrix: Please Enter the user name", "txtusername"},
        {"1921681\t2\t", "admin", "", "Kestrix: Please enter the password", "txtpass"},
    };
    for (const auto& c : cases) {
        ui.messages.clear();
        ServerDialog* d = server();
        focus(d, "txtservipadd1");
        type(c.address);
        d->findChild<QLineEdit*>("txtusername")->setText(c.user);
        d->findChild<QLineEdit*>("txtpass")->setText(c.password);
        click(d, "cmdok");
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ui.messages.back(), c.message);
        if (!c.focus_after.isEmpty()) {
            EXPECT_EQ(focused(), c.focus_after);
        }
        // A refused OK must not leave a partly filled row behind.
        EXPECT_EQ(cell("SELECT count(*) FROM dhcpserver_tbl"), "0");
        d->close();
    }
    ui.messages.clear();
    ServerDialog* d = server();
    focus(d, "txtservipadd1");
    type("1921681\t2\t");
    EXPECT_EQ(texts(d, "txtservsubmask"), "255.255.255.0");
    focus(d, "txtusername");
    // The user name drops the space and the underscore but keeps the dot, giving "admin1.x". The
    // password drops the hyphen and is stored as "pw".
    type("ad min_1.x");
    focus(d, "txtpass");
    type("p-w");
    click(d, "cmdok");
    EXPECT_TRUE(ui.messages.empty());
    const std::string row = "192.168.1.2|255.255.255.0|UA|UA|admin1.x|pw";
    const std::string stored_sql =
        "SELECT servipadd || '|' || servsubnetmask || '|' || serverdefgateway || '|' || dhcpstartadd || '|'"
        " || servuname || '|' || servpass FROM dhcpserver_tbl WHERE hostname = 'SR1'";
    EXPECT_EQ(cell(stored_sql), row);
    // The server's address and MAC must both be found on one interface, as the lab reads addresses
    // from there.
    EXPECT_EQ(cell("SELECT count(*) FROM dhcpserver_tbl s JOIN route_ip_def i ON i.mac_addr = s.macaddr"
                   " AND i.ip = s.servipadd"),
              "1");
    // Reopened and saved again: no message, one row, the same values.
    ServerDialog* again = server();
    EXPECT_EQ(texts(again, "txtservipadd"), "192.168.1.2");
    EXPECT_EQ(text(again, "txtpass"), "pw");
    // The server's own address does not count as taken, and the second save replaces the row
    // instead of adding one.
    click(again, "cmdok");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(cell(stored_sql), row);
    EXPECT_EQ(cell("SELECT count(*) FROM dhcpserver_tbl"), "1");
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

TEST_F(HostDialogsTest, AccessPointWirelessPageStoresItsSettingsAndAsksForAWepPassword) {
    auto open = [&] {
        // The last argument is left out here, and the setup and status buttons are then disabled.
        // The setup page test passes true and can click its way there.
        return shown(new AccessPointDialog(hosts::lab_access_point_store(sim, "AP1"), ui));
    };
    AccessPointDialog* d = open();
    EXPECT_FALSE(child(d, "cmdsetup")->isEnabled());
    EXPECT_FALSE(child(d, "cmdstatus")->isEnabled());
    EXPECT_EQ(child(d, "Image1")->toolTip(), "Feature unavailable");
    EXPECT_EQ(d->findChild<QComboBox*>("cmbwirelesschannel")->currentText(), "6- 2.437GHz");
    // List positions start at 0, so position 10 is channel 11.
    EXPECT_EQ(d->findChild<QComboBox*>("cmbwirelesschannel")->itemText(10), "11- 2.462GHz");
    EXPECT_FALSE(child(d, "txtwirelesssecpass")->isVisible());
    EXPECT_EQ(text(d, "txtwirelessnetname"), "wireless");
    EXPECT_EQ(focused(), "optwirelessmanual");
    auto* mode = d->findChild<QComboBox*>("cmbwirelesssecmode");
    mode->setCurrentIndex(1);
    emit mode->activated(1);
    EXPECT_EQ(focused(), "txtwirelesssecpass");
    click(d, "cmdwirelesssavesttings");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Kestrix: Please enter the password"});
    EXPECT_EQ(cell("SELECT count(*) FROM accpoint_wireless"), "0");
    // No focus is set first: after the refused save the keys must still land in the password box.
    // The apostrophe has to come through the stored row unchanged, where a statement pasted
    // together from text would break.
    type("k'ey");
    d->findChild<QLineEdit*>("txtwirelessnetname")->clear();
    focus(d, "txtwirelessnetname");
    type("Lab net_2");
    click(d, "optssidenable");
    click(d, "cmdwirelesssavesttings");
    const std::string stored = "Manual|G-only|Labnet2|6- 2.437GHz|Enable|WEP|Disable|k'ey";
    const std::string sql =
        "SELECT wireless_conf || '|' || wireless_netmode || '|' || wireless_netname || '|' || wireless_channel || '|' ||"
        " wireless_broadcast || '|' || wireless_secmode || '|' || wireless_macfilter || '|' || wireless_secpass"
        " FROM accpoint_wireless WHERE hostname = 'AP1'";
    EXPECT_EQ(cell(sql), stored);
    // Reopened: the stored page, with its password; saved again, one row.
    ui.messages.clear();
    d = open();
    EXPECT_EQ(text(d, "txtwirelessnetname"), "Labnet2");
    EXPECT_TRUE(checked(d, "optssidenable"));
    // Shown on opening because the stored security mode is WEP, without a choice in the list.
    EXPECT_TRUE(child(d, "txtwirelesssecpass")->isVisible());
    click(d, "cmdwirelesssavesttings");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(cell(sql), stored);
    EXPECT_EQ(cell("SELECT count(*) FROM accpoint_wireless"), "1");
}

TEST_F(HostDialogsTest, AccessPointSetupPageLoadsAndSavesEachConnectionType) {
    auto* d = shown(new AccessPointDialog(hosts::lab_access_point_store(sim, "AP1"), ui, true));
    click(d, "cmdsetup");
    // No row: the DHCP server disabled with its fields, the lease shown as 0.
    EXPECT_TRUE(checked(d, "optdhcpservdisable"));
    EXPECT_FALSE(child(d, "txtdhcpstartipadd")->isEnabled());
    EXPECT_FALSE(child(d, "txtstaticdns1ip1")->isEnabled());
    EXPECT_EQ(text(d, "txtclientleasetime"), "0");
    EXPECT_EQ(text(d, "txtmaxnumdhcpusers"), "50");
    focus(d, "txtrouterlocalipadd1");
    // The Tab after the last number leaves the address, and the mask, a single box on this page,
    // is filled in from its class.
    type("1921681\t1\t");
    EXPECT_EQ(text(d, "txtroutersubnetmask"), "255.255.255.0");
    click(d, "optdhcpservenable");
    d->findChild<QLineEdit*>("txtdhcpstartipadd")->clear();
    focus(d, "txtdhcpstartipadd");
    type("1.5");
    EXPECT_EQ(text(d, "txtdhcpstartipadd"), "15");
    focus(d, "txtmaxnumdhcpusers");
    d->findChild<QLineEdit*>("txtmaxnumdhcpusers")->clear();
    // Moving the focus away is what checks the number of users. The empty box is refused and takes
    // the focus back, which is why the "20" below needs no focus call.
    focus(d, "txtclientleasetime");
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"Kestrix: Number of DHCP users value is out of range,value must be between 1-253"});
    EXPECT_EQ(focused(), "txtmaxnumdhcpusers");
    type("20");
    focus(d, "txtstaticdns1ip1");
    type("010010010010");
    EXPECT_EQ(focused(), "txtstaticdns2ip1");
    ui.messages.clear();
    click(d, "cmdsavesettings");
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Kestrix: Configuration has been saved"});
    // Leading zeros are kept in the DNS address, and the second server, never typed, is stored as
    // "UA". The MAC address is compared by its start alone, since its last part comes from the
    // number source.
    EXPECT_EQ(cell("SELECT localip_add || '|' || local_subnetmask || '|' || dhcp_startadd || '|' || max_dhcpusers ||"
                   " '|' || client_leasetime || '|' || staticdns1 || '|' || staticdns2 || '|' || interfacetype ||"
                   " '|' || (dhcpmacadd LIKE '00A0.c914.%') || '|' || host_name FROM accpoint_setup_autoconfdhcp"
                   " WHERE hostname = 'AP1'"),
              "192.168.1.1|255.255.255.0|192.168.1.15|20|0|010.010.010.010|UA|FastEthernet0|1|UA");

    // Static IP: its own row; an incomplete mask is stored unset.
    auto* type_list = d->findChild<QComboBox*>("cmbautodhcp");
    type_list->setCurrentIndex(1);
    // The type list also reacts to activated(), so it is emitted by hand after the index is set.
    emit type_list->activated(1);
    EXPECT_TRUE(child(d, "framstaticip")->isVisible());
    EXPECT_FALSE(child(d, "framautoconfdhcpsetup")->isVisible());
    focus(d, "txtintipadd1");
    // Nine digits fill three boxes; the fourth is set directly.
    type("200200200");
    d->findChild<QLineEdit*>("txtintipadd4")->setText("9");
    d->findChild<QLineEdit*>("txtstroutersubnetmask")->setText("255.255..");
    click(d, "cmdsavesettings");
    // The static row has its own table and takes nothing from the DHCP page: no start address and
    // 0 users, although 15 and 20 were saved there.
    EXPECT_EQ(cell("SELECT internet_ipadd || '|' || local_subnetmask || '|' || dhcp_startadd || '|' || max_dhcpusers"
                   " FROM accpoint_setup_staticip WHERE hostname = 'AP1'"),
              "200.200.200.9|UA|UA|0");
    // Each choice of a type loads its stored row again, without messages.
    ui.messages.clear();
    type_list->setCurrentIndex(0);
    emit type_list->activated(0);
    EXPECT_TRUE(checked(d, "optdhcpservenable"));
    EXPECT_EQ(text(d, "txtdhcpstartipadd"), "15");
    EXPECT_EQ(texts(d, "txtstaticdns1ip"), "010.010.010.010");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(HostDialogsTest, AClickOnAnotherDeviceReloadsTheOpenDialogForIt) {
    tw::ui::SimWindow& w = windows.open_sim_window();
    w.device_clicked("WS1", tw::ui::DiagramView::View::Icons);
    Ipv4Dialog* first = w.host_dialogs().ipv4();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->device(), "WS1");
    shown(first);
    click(first, "optusefolloipadd");
    focus(first, "txtipv4add1");
    // Typed but not saved, so the checks below can tell a kept dialog from a reloaded one.
    type("1921681\t10\t");
    // The same device again: the dialog stays as it is.
    w.device_clicked("WS1", tw::ui::DiagramView::View::Icons);
    EXPECT_EQ(w.host_dialogs().ipv4(), first);
    EXPECT_EQ(texts(first, "txtipv4add"), "192.168.1.10");
    // Another host: a dialog for that host, showing its own (empty) settings.
    w.device_clicked("WS2", tw::ui::DiagramView::View::Icons);
    // The first dialog may be destroyed by now, so its pointer is not used again.
    Ipv4Dialog* second = w.host_dialogs().ipv4();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->device(), "WS2");
    EXPECT_EQ(texts(second, "txtipv4add"), "...");
    click(second, "cmdok");
    // OK in the second dialog must write for WS2 alone. The address typed for WS1 was dropped with
    // its dialog and reached neither table.
    EXPECT_EQ(host_row("WS1"), "none");
    EXPECT_EQ(interface_of("WS1"), "UA UA");
    // A server opens its own dialog, an access point its own; a router none.
    w.device_clicked("SR1", tw::ui::DiagramView::View::Icons);
    ASSERT_TRUE(w.host_dialogs().server());
    EXPECT_EQ(w.host_dialogs().server()->device(), "SR1");
    w.device_clicked("AP1", tw::ui::DiagramView::View::Icons);
    ASSERT_TRUE(w.host_dialogs().access_point());
    // With this category a click among the icons opens no dialog for WS2, while a click in the
    // picture still does. The open dialog is closed first, so that ipv4() is null unless the click
    // opens one.
    sim.db.exec("UPDATE device SET Dev_cat = 'Work Station' WHERE Device_Name = 'WS2'");
    w.host_dialogs().ipv4()->close();
    QApplication::processEvents();
    w.device_clicked("WS2", tw::ui::DiagramView::View::Icons);
    EXPECT_FALSE(w.host_dialogs().ipv4());
    w.device_clicked("WS2", tw::ui::DiagramView::View::Picture);
    EXPECT_TRUE(w.host_dialogs().ipv4());
}

// A PC set to automatic in its dialog leases from the server's scope, and
// the access point's client table lists it.
TEST_F(HostDialogsTest, APcSetToAutomaticLeasesFromTheServerAndIsListed) {
    ServerDialog* s = server();
    focus(s, "txtservipadd1");
    type("1921681\t2\t");
    s->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    focus(s, "txtstartipadd1");
    type("1921681\t100");
    type("1921681\t110");
    focus(s, "txtdefgate1");
    type("1921681\t1\t");
    click(s, "cmdok");
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();

    Ipv4Dialog* pc = ipv4("WS1");
    EXPECT_TRUE(checked(pc, "optipaddautomatically"));
    // OK with the automatic choice asks for a lease: WS1 gets the scope's first address, with the
    // server's mask and gateway. Both flags are stored as -1, and the DNS servers stay "UA" as the
    // server has none set.
    click(pc, "cmdok");
    EXPECT_EQ(host_row("WS1"), "Ethernet0|192.168.1.100|255.255.255.0|192.168.1.1|UA|UA|-1|-1");
    EXPECT_EQ(interface_of("WS1"), "192.168.1.100 255.255.255.0");
    Ipv4Dialog* second = ipv4("WS2");
    click(second, "cmdok");
    EXPECT_EQ(interface_of("WS2"), "192.168.1.101 255.255.255.0");

    auto store = hosts::lab_access_point_store(sim, "AP1");
    auto* table = new tw::ui::ClientTableDialog(*store, ui, nullptr);
    EXPECT_EQ(table->findChild<QLabel*>("lbldhcpservadd")->text(), "address");
    QTableWidget* grid = table->grid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Client Host Name");
    EXPECT_EQ(grid->item(0, 0)->text(), "WS1");
    EXPECT_EQ(grid->item(0, 1)->text(), "192.168.1.100");
    // The MAC address shown must be the one on the interface that holds the leased address.
    EXPECT_EQ(grid->item(0, 2)->text().toStdString(),
              cell("SELECT mac_addr FROM route_ip_def WHERE ip = '192.168.1.100'"));
    EXPECT_EQ(grid->item(1, 3)->text(), " - ");
    // The table is built on *store, which ends with this test body. It is deleted here because the
    // fixture's destructor would get to it only after the store is gone.
    delete table;
}

}  // namespace
}  // namespace tw::test
