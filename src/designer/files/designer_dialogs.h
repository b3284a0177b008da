// The configuration dialogs of designed devices: IP Address Assign for
// routers and switches, and the simulator's host dialogs over the design's
// own tables for PCs, wireless PCs, servers and access points. Their
// messages carry the designer's title; leaving a PC's fourth address box
// says nothing of an empty box (OK checks the address), a click on a tab of
// the server dialog focuses its first field, and the access point's
// wireless password takes letters and digits only. Configure Device opens a
// dialog to edit; Device Properties shows a PC's or an access point's
// settings locked, a server's to edit. One dialog of each kind is open at a
// time: a dialog for another device, or in another mode, takes its place.
#pragma once

#include <QPointer>
#include <QWidget>

#include "designer/core/host_stores.h"
#include "designer/editor/device_dialogs.h"
#include "designer/editor/remove_connection_dialog.h"

namespace tw::ui {
class AccessPointDialog;
class Ipv4Dialog;
class ServerDialog;
}  // namespace tw::ui

namespace tw::designer {

class IpAssignDialog;

// The host dialogs' messages and questions, asked through the designer's
// port under the designer's title.
class PortUi : public sim::UiPort {
public:
    explicit PortUi(DesignerPort& port) : port_(port) {}
    void message(const std::string& text, const std::string& title) override;
    sim::Answer ask(const std::string& text, const std::string& title, bool with_cancel) override;

private:
    DesignerPort& port_;
};

class DesignerDialogs : public DeviceDialogs {
public:
    DesignerDialogs(db::Db& db, DesignerPort& port, QWidget* owner);
    // The open dialogs go too: their stores live here.
    ~DesignerDialogs() override;
    DesignerDialogs(const DesignerDialogs&) = delete;
    DesignerDialogs& operator=(const DesignerDialogs&) = delete;

    void configure(const DeviceRef& device, bool just_placed) override;
    void show_host_properties(const DeviceRef& device) override;

    // Shows a dialog modally (tests drive the dialog instead).
    ShowModal show_modal = [](QDialog& dialog) { dialog.exec(); };

    // The open dialogs; nullptr for one that is closed.
    IpAssignDialog* ip_assign() const;
    ui::Ipv4Dialog* ipv4() const;
    ui::ServerDialog* server() const;
    ui::AccessPointDialog* access_point() const;

private:
    void open_host(const DeviceRef& device, bool view_only, bool modal);
    // Puts the new dialog in the place of the open one of its kind.
    template <typename Dialog>
    void take_place(QPointer<Dialog>& slot, Dialog* dialog, bool modal);

    db::Db& db_;
    DesignerPort& port_;
    QWidget* owner_;
    PortUi ui_;
    DesignHostStores stores_;
    QPointer<IpAssignDialog> ip_assign_;
    QPointer<ui::Ipv4Dialog> ipv4_;
    QPointer<ui::ServerDialog> server_;
    QPointer<ui::AccessPointDialog> access_point_;
};

// Locks a dialog for looking only: its boxes, options and lists, and every
// button but those named in keep.
void lock_controls(QWidget* dialog, const QStringList& keep);

}  // namespace tw::designer
