// frmwireless: how a wireless PC joins a wireless network: network name,
// network type (infrastructure only), encryption and WEP password. Opened
// modally from the IPv4 properties dialog of the same PC.
#pragma once

#include <memory>

#include "sim/hosts/dialog_stores.h"
#include "sim/hosts/ui/host_dialog.h"

class QComboBox;

namespace tw::ui {

class WirelessDialog : public HostDialog {
    Q_OBJECT
public:
    WirelessDialog(std::unique_ptr<tw::sim::hosts::WirelessStore> store, tw::sim::UiPort& ui, QWidget* parent);

    void ok();

private:
    void load_wireless_settings();
    void encryption_clicked();
    void show_password(bool on);

    std::unique_ptr<tw::sim::hosts::WirelessStore> store_;
    FilteredBox* txtnetworkname_ = nullptr;
    QRadioButton* optadhoc_ = nullptr;
    QRadioButton* optinfra_ = nullptr;
    QComboBox* cmbencryption_ = nullptr;
    QLabel* lblweppassword_ = nullptr;
    FilteredBox* txtweppassword_ = nullptr;
};

}  // namespace tw::ui
