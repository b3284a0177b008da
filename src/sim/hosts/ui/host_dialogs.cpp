#include "sim/hosts/ui/host_dialogs.h"

#include "sim/app/sim.h"
#include "sim/hosts/ui/access_point_dialog.h"
#include "sim/hosts/ui/ipv4_dialog.h"
#include "sim/hosts/ui/server_dialog.h"

namespace tw::ui {

namespace {

// Shows the open dialog when it is the device's, else a new one for the
// device in the place of the old.
template <typename Dialog, typename Make>
void show_for(QPointer<Dialog>& slot, const std::string& device, Make make) {
    QPoint place;
    const bool replaced = slot && slot->device() != device;
    if (replaced) {
        place = slot->pos();
        slot->close();  // goes away later; the slot is free now
        slot = nullptr;
    }
    if (!slot) {
        slot = make();
        if (replaced) slot->move(place);
    }
    slot->show();
    slot->raise();
    slot->activateWindow();
}

}  // namespace

Ipv4Dialog* HostDialogs::ipv4() const { return ipv4_; }
AccessPointDialog* HostDialogs::access_point() const { return access_point_; }
ServerDialog* HostDialogs::server() const { return server_; }

void HostDialogs::open_for(const std::string& device, const std::string& category, bool picture_view) {
    namespace hosts = tw::sim::hosts;
    if (category == "PC" || category == "Wireless PC" || (category == "Work Station" && picture_view)) {
        show_for(ipv4_, device, [&] { return new Ipv4Dialog(hosts::lab_ipv4_store(sim_, device), sim_.ui, owner_); });
    } else if (category == "AccessPoint") {
        show_for(access_point_, device, [&] {
            return new AccessPointDialog(hosts::lab_access_point_store(sim_, device), sim_.ui, false, owner_);
        });
    } else if (category == "Server") {
        show_for(server_, device, [&] {
            // Opening a server's settings abandons a telnet login to a
            // server that the console was waiting on.
            auto& c = sim_.console;
            c.srv_login_await_user = c.srv_login_active = c.srv_login_await_pwd = false;
            return new ServerDialog(hosts::lab_server_store(sim_, device), sim_.ui, owner_);
        });
    }
}

}  // namespace tw::ui
