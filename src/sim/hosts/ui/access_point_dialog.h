// frmaccesspoint: the administration pages of a simulated access point
// (a small wireless router). A page bar on top chooses the page: Setup
// (the Internet connection and the local network with its DHCP server, in
// the connection type "Automatic Configuration-DHCP" or "Static IP"),
// Wireless (network mode, name, channel, SSID broadcast, security and MAC
// filter) and Status (the DHCP client table). The simulator offers the
// Wireless page alone: Setup and Status stay disabled, marked "Feature
// unavailable".
#pragma once

#include <memory>

#include "sim/hosts/dialog_stores.h"
#include "sim/hosts/ui/host_dialog.h"

class QComboBox;
class QStackedWidget;

namespace tw::ui {

class AccessPointDialog : public HostDialog {
    Q_OBJECT
public:
    AccessPointDialog(std::unique_ptr<tw::sim::hosts::AccessPointStore> store, tw::sim::UiPort& ui,
                      bool all_pages = false, QWidget* parent = nullptr);

    const std::string& device() const { return store_->device(); }

    // The page bar's buttons and the buttons of the pages.
    void setup_clicked();
    void wireless_clicked();
    void status_clicked();
    void save_wireless_page();
    void save_setup_page();
    void open_client_table();

    // One variant of the Setup page: the same fields under the names of the
    // connection type, the Static IP type with its Internet part on top.
    struct SetupFields {
        QWidget* frame = nullptr;
        std::unique_ptr<AddressGroup> internet_ip, internet_mask, internet_gateway;  // Static IP only
        FilteredBox* router_name = nullptr;
        FilteredBox* host_name = nullptr;
        FilteredBox* domain_name = nullptr;
        std::unique_ptr<AddressGroup> local_ip;
        FilteredBox* local_mask = nullptr;
        QRadioButton* server_enable = nullptr;
        QRadioButton* server_disable = nullptr;
        FilteredBox* start = nullptr;
        FilteredBox* users = nullptr;
        FilteredBox* lease = nullptr;
        std::unique_ptr<AddressGroup> dns1, dns2;
    };

private:
    void build_page_bar(bool all_pages);
    void build_wireless_page();
    void build_setup_page();
    void build_status_page();
    void build_setup_variant(SetupFields& f, tw::sim::hosts::ConnectionType type);
    void set_dhcp_fields(SetupFields& f, bool on);
    void connection_type_clicked();
    void load_setup_variant(SetupFields& f, tw::sim::hosts::ConnectionType type);
    void local_address_left(SetupFields& f);
    void load_wireless_page();
    void security_mode_clicked();
    void show_password(bool on);
    void show_page(QWidget* page, const char* title, int height);
    SetupFields& shown_variant();

    std::unique_ptr<tw::sim::hosts::AccessPointStore> store_;
    QLabel* title_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* framsetup_ = nullptr;
    QWidget* framwireless_ = nullptr;
    QWidget* framstatus_ = nullptr;

    // Wireless page.
    QRadioButton* optwirelessmanual_ = nullptr;
    QLineEdit* txtwirelessnetmode_ = nullptr;
    FilteredBox* txtwirelessnetname_ = nullptr;
    QComboBox* cmbwirelesschannel_ = nullptr;
    QRadioButton* optssidenable_ = nullptr;
    QRadioButton* optssiddisable_ = nullptr;
    QComboBox* cmbwirelesssecmode_ = nullptr;
    QLabel* lblsecpass_ = nullptr;
    QLineEdit* txtwirelesssecpass_ = nullptr;
    QRadioButton* optmacfilterenable_ = nullptr;
    QRadioButton* optmacfilterdisable_ = nullptr;

    // Setup page.
    QComboBox* cmbautodhcp_ = nullptr;
    QPushButton* cmdsavesettings_ = nullptr;
    SetupFields dhcp_;
    SetupFields static_;
};

}  // namespace tw::ui
