/*
 * Picks the configuration dialog that fits a device's model, prepares it for editing or viewing
 * and keeps track of it. Requests enter through configure() or show_host_properties(); routers and
 * switches get the address dialog, while hosts go on to open_host(). Both end in take_place(),
 * which swaps the new dialog in for the tracked one of its kind. The host dialogs work on stores_
 * and speak through ui_, so both members must outlive them.
 */
#include "designer_dialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include "designer/core/properties.h"
#include "designer/files/ip_assign_dialog.h"
#include "sim/hosts/ui/access_point_dialog.h"
#include "sim/hosts/ui/ipv4_dialog.h"
#include "sim/hosts/ui/server_dialog.h"
#include "sim/windows/proportional_resize.h"

namespace tw::designer {

void PortUi::message(const std::string& text, const std::string&) { port_.message(text, kProgramTitle, Icon::None); }

// Without a cancel choice the question goes to confirm(), so the result is Yes or No. With one,
// the designer's Answer is translated to the simulator's separate type of the same name.
sim::Answer PortUi::ask(const std::string& text, const std::string&, bool with_cancel) {
    if (!with_cancel) return port_.confirm(text, kProgramTitle) ? sim::Answer::Yes : sim::Answer::No;
    switch (port_.ask_yes_no_cancel(text, kProgramTitle)) {
        case Answer::Yes: return sim::Answer::Yes;
        case Answer::No: return sim::Answer::No;
        case Answer::Cancel: break;
    }
    return sim::Answer::Cancel;
}

// The search covers nested children, so controls on tab pages are reached too. It handles what
// exists at the moment of the call, which is why open_host() calls it on a finished dialog; a
// control added later would stay open. Buttons are spared by object name.
void lock_controls(QWidget* dialog, const QStringList& keep) {
    for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
        box->setReadOnly(true);
        box->setEnabled(false);
    }
    for (QWidget* w : dialog->findChildren<QRadioButton*>()) w->setEnabled(false);
    for (QWidget* w : dialog->findChildren<QCheckBox*>()) w->setEnabled(false);
    for (QWidget* w : dialog->findChildren<QComboBox*>()) w->setEnabled(false);
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (!keep.contains(b->objectName())) b->setEnabled(false);
}

namespace {

// A click on a tab of the server dialog takes the focus to the tab's first
// field, so the person types straight into it.
void focus_first_field_on_tab_click(ui::ServerDialog* dialog) {
    auto* tabs = dialog->findChild<QTabWidget*>("SSTab1");
    if (!tabs) return;
    QObject::connect(tabs, &QTabWidget::tabBarClicked, dialog, [dialog, tabs](int index) {
        static const char* const kFirstField[] = {"txtservipadd1", "txtstartipadd1", "txtusername"};
        // Qt reports -1 for a click beside the tabs, and tabs after the third have no entry. Index
        // 1 leads to "txtstartipadd1".
        if (index < 0 || index >= static_cast<int>(std::size(kFirstField))) return;
        // The page is made current first, since a field on a hidden page cannot take the focus at
        // once.
        tabs->setCurrentIndex(index);
        if (auto* box = dialog->findChild<QLineEdit*>(kFirstField[index])) box->setFocus(Qt::MouseFocusReason);
    });
}

// The access point's wireless password takes letters and digits, like its
// network name.
void letters_and_digits_password(ui::AccessPointDialog* dialog) {
    // The box owns the validator. The pattern has to fit the whole text: "ab1" passes, "ab-1" does
    // not, and the star lets the box be empty. Text set by the program is not held back by it.
    if (auto* box = dialog->findChild<QLineEdit*>("txtwirelesssecpass"))
        box->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]*"), box));
}

}  // namespace

// stores_ is given ui_, so ui_ has to stay declared before it in the class.
DesignerDialogs::DesignerDialogs(db::Db& db, DesignerPort& port, QWidget* owner)
    : db_(db), port_(port), owner_(owner), ui_(port), stores_(db, ui_) {}

DesignerDialogs::~DesignerDialogs() {
    // The body runs before the members are destroyed, so the dialogs go while stores_ and ui_
    // still exist. A QPointer whose dialog is already gone yields null, and deleting null does
    // nothing.
    delete ip_assign_.data();
    delete ipv4_.data();
    delete server_.data();
    delete access_point_.data();
}

IpAssignDialog* DesignerDialogs::ip_assign() const { return ip_assign_; }
ui::Ipv4Dialog* DesignerDialogs::ipv4() const { return ipv4_; }
ui::ServerDialog* DesignerDialogs::server() const { return server_; }
ui::AccessPointDialog* DesignerDialogs::access_point() const { return access_point_; }

// The old dialog's position is read before it is closed, and it overrides a position the caller
// has set. The slot is filled before showing, because a modal show blocks and the accessors must
// find the dialog meanwhile. After a modal show the dialog is not touched again.
template <typename Dialog>
void DesignerDialogs::take_place(QPointer<Dialog>& slot, Dialog* dialog, bool modal) {
    if (slot) {
        dialog->move(slot->pos());
        slot->close();
    }
    slot = dialog;
    if (modal) {
        show_modal(*dialog);
        return;
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void DesignerDialogs::configure(const DeviceRef& device, bool just_placed) {
    switch (device_kind(device.model)) {
        case DeviceKind::Router:
        case DeviceKind::Switch: {
            auto* dialog = new IpAssignDialog(db_, port_, device, owner_);
            // Centred after a placement; from Configure Device at its own place.
            if (!just_placed) dialog->move(ui::twips_to_px(2000), ui::twips_to_px(2000));
            take_place(ip_assign_, dialog, just_placed);
            break;
        }
        // Other kinds are opened for editing; modal again follows just_placed.
        default: open_host(device, false, just_placed);
    }
}

// A router or switch has no case in open_host(), so this opens nothing for it.
void DesignerDialogs::show_host_properties(const DeviceRef& device) { open_host(device, true, false); }

void DesignerDialogs::open_host(const DeviceRef& device, bool view_only, bool modal) {
    switch (device_kind(device.model)) {
        case DeviceKind::PC: {
            auto* dialog = new ui::Ipv4Dialog(stores_.ipv4(device), ui_, owner_);
            dialog->set_quiet_address_leave();
            if (view_only) lock_controls(dialog, {"cmdcancel"});
            take_place(ipv4_, dialog, modal);
            break;
        }
        case DeviceKind::AccessPoint: {
            // The designer offers every page of the access point.
            auto* dialog = new ui::AccessPointDialog(stores_.access_point(device.hostname), ui_, true, owner_);
            letters_and_digits_password(dialog);
            // The named buttons stay usable in the locked view.
            if (view_only) lock_controls(dialog, {"cmdsetup", "cmdwireless", "cmdstatus", "cmddhcpclienttable"});
            take_place(access_point_, dialog, modal);
            break;
        }
        case DeviceKind::Server: {
            // A server's settings are edited from either command.
            auto* dialog = new ui::ServerDialog(stores_.server(device.hostname), ui_, owner_);
            focus_first_field_on_tab_click(dialog);
            take_place(server_, dialog, modal);
            break;
        }
        default: break;
    }
}

}  // namespace tw::designer
