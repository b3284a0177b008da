// frmIpassign, "IP Address Assign": an address and mask for one interface
// of a designed router, chosen in the interface list, or for a switch's
// management interface. It stays open after an assignment, so that several
// interfaces can be given addresses in a row.
#pragma once

#include <QDialog>

#include "designer/core/designer_port.h"
#include "shared/db/db.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace tw::designer {

class IpAssignDialog : public QDialog {
    Q_OBJECT
public:
    IpAssignDialog(db::Db& db, DesignerPort& port, DeviceRef device, QWidget* parent = nullptr);

    const DeviceRef& device() const { return device_; }

    void assign();

private:
    void load_interfaces();
    void interface_clicked();

    db::Db& db_;
    DesignerPort& port_;
    DeviceRef device_;
    QLabel* title_ = nullptr;  // Label4: the chosen interface, "x" when none
    QLineEdit* ip_ = nullptr;
    QLineEdit* mask_ = nullptr;
    QListWidget* names_ = nullptr;
    QListWidget* addresses_ = nullptr;
    QListWidget* masks_ = nullptr;
};

}  // namespace tw::designer
