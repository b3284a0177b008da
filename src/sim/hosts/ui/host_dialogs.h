// The host dialogs that a click on the network diagram opens: the IPv4
// properties of a PC, work station or wireless PC, the access point's
// administration pages and the DHCP server of a Server. One of each exists
// at a time. A dialog works for the device it was opened for: a click on the
// same device shows it again as it is; a click on another device of its
// kind puts a dialog for that device in its place (unsaved typing is
// dropped), so no dialog ever stores one device's values under another.
#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

namespace tw::sim {
struct Sim;
}

namespace tw::ui {

class AccessPointDialog;
class Ipv4Dialog;
class ServerDialog;

class HostDialogs {
public:
    HostDialogs(tw::sim::Sim& sim, QWidget* owner) : sim_(sim), owner_(owner) {}

    // Opens the dialog of the device's kind, if it has one; the picture view
    // opens one for a work station too.
    void open_for(const std::string& device, const std::string& category, bool picture_view);

    // The open dialogs; nullptr for one that is closed.
    Ipv4Dialog* ipv4() const;
    AccessPointDialog* access_point() const;
    ServerDialog* server() const;

private:
    tw::sim::Sim& sim_;
    QWidget* owner_;
    QPointer<Ipv4Dialog> ipv4_;
    QPointer<AccessPointDialog> access_point_;
    QPointer<ServerDialog> server_;
};

}  // namespace tw::ui
