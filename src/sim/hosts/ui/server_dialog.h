// frmdhcpserver: a Server's own address, mask and gateway, the DHCP scope it
// leases to hosts, and the administrator login that a telnet to the server
// asks for, on three pages. OK stores them for the server the dialog was
// opened for.
#pragma once

#include <memory>

#include "sim/hosts/dialog_stores.h"
#include "sim/hosts/ui/host_dialog.h"

class QTabWidget;

namespace tw::ui {

class ServerDialog : public HostDialog {
    Q_OBJECT
public:
    ServerDialog(std::unique_ptr<tw::sim::hosts::ServerStore> store, tw::sim::UiPort& ui, QWidget* parent = nullptr);

    const std::string& device() const { return store_->device(); }

    void ok();

private:
    void load_server_settings();
    void server_address_left();
    void start_address_left();
    void end_address_left();

    std::unique_ptr<tw::sim::hosts::ServerStore> store_;
    QTabWidget* tab_ = nullptr;
    // In column order: server address, mask, gateway; scope start, end,
    // mask, gateway, DNS1, DNS2.
    std::array<std::unique_ptr<AddressGroup>, 9> fields_;
    FilteredBox* txtusername_ = nullptr;
    FilteredBox* txtpass_ = nullptr;
};

}  // namespace tw::ui
