// frmSlotSel: the modules fitted to a modular router as it is placed, one
// drop-down list per slot; O K leaves the choices as slot module entries.
#pragma once

#include <QDialog>

#include <vector>

#include "designer/core/designer_port.h"
#include "designer/core/slot_modules.h"

class QComboBox;
class QLabel;

namespace tw::designer {

class SlotDialog : public QDialog {
    Q_OBJECT
public:
    SlotDialog(const std::vector<SlotRow>& rows, QWidget* parent = nullptr);

    // Empty until O K; closing the window otherwise fits no module.
    const SlotModules& modules() const { return modules_; }

private:
    void ok();

    std::vector<QLabel*> labels_;
    std::vector<QComboBox*> combos_;
    SlotModules modules_{};
};

}  // namespace tw::designer
