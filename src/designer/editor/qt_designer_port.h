// The design's questions as the designer's Qt dialogs: the hostname input
// box, message boxes, the slot-selection and interface choice dialogs and
// the configuration dialog of a device just placed.
#pragma once

#include <QWidget>

#include "designer/core/designer_port.h"
#include "designer/editor/device_dialogs.h"
#include "shared/db/db.h"

namespace tw::designer {

class QtDesignerPort : public DesignerPort {
public:
    explicit QtDesignerPort(db::Db& db) : db_(db) {}
    void set_parent(QWidget* parent) { parent_ = parent; }
    void set_device_dialogs(DeviceDialogs* dialogs) { dialogs_ = dialogs; }

    std::string input_hostname(const std::string& proposed) override;
    void message(const std::string& text, const std::string& title, Icon icon) override;
    bool confirm(const std::string& text, const std::string& title) override;
    Answer ask_yes_no_cancel(const std::string& text, const std::string& title) override;
    bool ok_or_cancel(const std::string& text, const std::string& title) override;
    SlotModules choose_slot_modules(const std::string& model) override;
    std::optional<InterfaceChoice> choose_interface(const DeviceRef& device,
                                                    const std::vector<std::string>& free_interfaces,
                                                    const std::string& cable_kind) override;
    void configure_new_device(const DeviceRef& device) override;

private:
    db::Db& db_;
    QWidget* parent_ = nullptr;
    DeviceDialogs* dialogs_ = nullptr;
};

}  // namespace tw::designer
