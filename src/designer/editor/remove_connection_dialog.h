// frmRemcon: the links of one device, taken apart one at a time. Remove
// takes the cable of the chosen interface; an interface whose links are
// sub-interface links opens their view with its own Remove button.
#pragma once

#include <QDialog>

#include <functional>

#include "designer/core/design.h"

class QListWidget;

namespace tw::designer {

using ShowModal = std::function<void(QDialog&)>;

class RemoveConnectionDialog : public QDialog {
    Q_OBJECT
public:
    // on_removed is told of every removal (the canvas is redrawn at once).
    RemoveConnectionDialog(Design& design, DeviceRef device, ShowModal show_modal, std::function<void()> on_removed,
                           QWidget* parent = nullptr);

private:
    void clicked();
    void remove();

    Design& design_;
    DeviceRef device_;
    ShowModal show_modal_;
    std::function<void()> on_removed_;
    QListWidget* list_ = nullptr;
};

}  // namespace tw::designer
