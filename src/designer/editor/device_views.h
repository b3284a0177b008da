// Device Properties of a router (frmdevicestats: its interfaces with their
// addresses and links) and of a switch (frmSwdevicestats: its management
// address and its ports). Both only show; a click on a router's interface
// opens its sub-interface links.
#pragma once

#include <QDialog>

#include "designer/core/design.h"
#include "designer/editor/remove_connection_dialog.h"

class QListWidget;

namespace tw::designer {

class RouterView : public QDialog {
    Q_OBJECT
public:
    RouterView(Design& design, DeviceRef device, ShowModal show_modal, QWidget* parent = nullptr);

private:
    void interface_clicked();

    Design& design_;
    DeviceRef device_;
    ShowModal show_modal_;
    QListWidget* interfaces_ = nullptr;
};

class SwitchView : public QDialog {
    Q_OBJECT
public:
    SwitchView(Design& design, DeviceRef device, QWidget* parent = nullptr);
};

}  // namespace tw::designer
