// frmSubintProp: the sub-interface links of one physical interface of a
// device. Opened from the router view to be looked at, or from Remove
// Connection with its Remove button, which takes one link at a time out of
// the design.
#pragma once

#include <QDialog>

#include <functional>

#include "designer/core/design.h"

class QListWidget;
class QPushButton;
class QLabel;

namespace tw::designer {

class SubinterfaceDialog : public QDialog {
    Q_OBJECT
public:
    // Filled with the links of the interface; has_links() tells whether
    // there is anything to show.
    SubinterfaceDialog(Design& design, DeviceRef device, std::string interface, QWidget* parent = nullptr);

    bool has_links() const;
    // Removal mode: the Remove button shown, its own title line; every
    // removal is reported to on_removed (the canvas is redrawn).
    void set_removal_mode(std::function<void()> on_removed);

private:
    void remove();

    Design& design_;
    DeviceRef device_;
    std::string interface_;
    std::function<void()> on_removed_;
    QLabel* title_ = nullptr;
    QListWidget* own_ = nullptr;
    QListWidget* far_device_ = nullptr;
    QListWidget* far_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace tw::designer
