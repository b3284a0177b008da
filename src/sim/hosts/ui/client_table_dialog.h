// frmdhcpclienttable: the hosts of the lab that hold an automatically
// obtained address, with the access point's own local address above them.
// It only reads, and rebuilds its list each time it opens.
#pragma once

#include "sim/hosts/dialog_stores.h"
#include "sim/hosts/ui/host_dialog.h"

class QTableWidget;

namespace tw::ui {

class ClientTableDialog : public HostDialog {
    Q_OBJECT
public:
    ClientTableDialog(tw::sim::hosts::AccessPointStore& store, tw::sim::UiPort& ui, QWidget* parent);

    QTableWidget* grid() const { return grid_; }

private:
    void fill_dhcp_client_table(tw::sim::hosts::AccessPointStore& store);

    QTableWidget* grid_ = nullptr;
};

}  // namespace tw::ui
