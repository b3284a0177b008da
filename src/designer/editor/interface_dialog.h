// frminterfaces: the choice of the interface a cable uses at one device, and
// for a serial cable whether that end is the DTE or the DCE.
#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "designer/core/designer_port.h"

class QListWidget;
class QRadioButton;

namespace tw::designer {

class InterfaceDialog : public QDialog {
    Q_OBJECT
public:
    InterfaceDialog(DesignerPort& port, const std::vector<std::string>& free_interfaces, const std::string& cable_kind,
                    QWidget* parent = nullptr);

    // The choice made with Select and close; nothing after Cancel.
    const std::optional<InterfaceChoice>& choice() const { return choice_; }

private:
    void select();

    DesignerPort& port_;
    QListWidget* list_ = nullptr;
    QRadioButton* dce_ = nullptr;
    std::optional<InterfaceChoice> choice_;
};

}  // namespace tw::designer
