// frmipv4properties: the IPv4 properties of a PC, work station or wireless
// PC. Either an address obtained automatically from the emulated DHCP
// client, or a typed address with mask and gateway; either DNS servers
// obtained automatically or typed ones. OK hands the choice to the store of
// the device the dialog was opened for; a wireless PC also has the Wireless
// button, which opens its wireless connection dialog.
#pragma once

#include <memory>

#include "sim/hosts/dialog_stores.h"
#include "sim/hosts/ui/host_dialog.h"

class QTabWidget;

namespace tw::ui {

class Ipv4Dialog : public HostDialog {
    Q_OBJECT
public:
    Ipv4Dialog(std::unique_ptr<tw::sim::hosts::Ipv4Store> store, tw::sim::UiPort& ui, QWidget* parent = nullptr);

    const std::string& device() const { return store_->device(); }

    void ok();
    void open_wireless();

    // Leaving the fourth address box says nothing about an empty box (OK
    // checks the whole address before it stores); a filled first box alone
    // chooses the classful mask. The designer's version works so.
    void set_quiet_address_leave() { quiet_address_leave_ = true; }

private:
    void load_ipv4_settings();
    void disable_address_fields();
    void address_automatic_clicked();
    void address_typed_clicked();
    void dns_automatic_clicked();
    void dns_typed_clicked();
    void classful_mask_rule();
    AddressGroup* add_group(QWidget* parent, const QString& prefix, const char* picture, const char* dots,
                            int top);

    std::unique_ptr<tw::sim::hosts::Ipv4Store> store_;
    QRadioButton* optipaddautomatically_ = nullptr;
    QRadioButton* optusefolloipadd_ = nullptr;
    QRadioButton* optdnsserveraddauto_ = nullptr;
    QRadioButton* optusefollodnsserveradd_ = nullptr;
    QLabel* lblipadd_ = nullptr;
    QLabel* lblsubnetmask_ = nullptr;
    QLabel* lbldefgateway_ = nullptr;
    QLabel* lblprefdnsserver_ = nullptr;
    QLabel* lblaltdnsserver_ = nullptr;
    std::unique_ptr<AddressGroup> address_, mask_, gateway_, preferred_, alternate_;
    QPushButton* cmdok_ = nullptr;
    QPushButton* cmdwireless_ = nullptr;
    bool quiet_address_leave_ = false;
};

}  // namespace tw::ui
