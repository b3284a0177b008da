/*
 * Answers the design core's questions by opening a Qt dialog for each and turning the outcome into
 * the core's own types. The calls that ask something block until the dialog closes, so the core
 * can use the answer on the next line. The parent window and the device dialogs are set after
 * construction; until then the parent is null and configure_new_device() does nothing.
 */
#include "qt_designer_port.h"

#include <QInputDialog>
#include <QMessageBox>

#include "designer/core/slot_modules.h"
#include "designer/editor/interface_dialog.h"
#include "designer/editor/slot_dialog.h"
#include "sim/windows/proportional_resize.h"
#include "sim/windows/qt_ui_port.h"

namespace tw::designer {

using ui::twips_to_px;

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// A cancelled box and an OK on an empty box both come back as an empty string, so the caller
// cannot tell them apart.
std::string QtDesignerPort::input_hostname(const std::string& proposed) {
    bool ok = false;
    const QString name =
        QInputDialog::getText(parent_, "Host Name", "Enter The Hostname:", QLineEdit::Normal, q(proposed), &ok);
    return ok ? name.toStdString() : std::string();
}

void QtDesignerPort::message(const std::string& text, const std::string& title, Icon icon) {
    // An icon value outside the three named here, such as Icon::None, gives a box without a
    // picture.
    QMessageBox box(icon == Icon::Critical   ? QMessageBox::Critical
                    : icon == Icon::Question ? QMessageBox::Question
                    : icon == Icon::Information ? QMessageBox::Information
                                             : QMessageBox::NoIcon,
                    q(title), q(text), QMessageBox::Ok, ui::message_owner(parent_));
    box.exec();
}

bool QtDesignerPort::confirm(const std::string& text, const std::string& title) {
    // Yes alone confirms; closing the box counts as No.
    return QMessageBox::question(ui::message_owner(parent_), q(title), q(text), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Answer QtDesignerPort::ask_yes_no_cancel(const std::string& text, const std::string& title) {
    const auto r = QMessageBox::question(ui::message_owner(parent_), q(title), q(text),
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Leaving the box by Escape or its close button ends up as Cancel, because only Yes and No are
    // picked out.
    return r == QMessageBox::Yes ? Answer::Yes : r == QMessageBox::No ? Answer::No : Answer::Cancel;
}

bool QtDesignerPort::ok_or_cancel(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::NoIcon, q(title), q(text), QMessageBox::Ok | QMessageBox::Cancel, ui::message_owner(parent_));
    return box.exec() == QMessageBox::Ok;
}

SlotModules QtDesignerPort::choose_slot_modules(const std::string& model) {
    SlotDialog dialog(slot_rows(db_, model), parent_);
    dialog.move(twips_to_px(2700), twips_to_px(1800));
    dialog.exec();
    // The result of exec() can be ignored: the modules are filled in by O K and otherwise keep
    // their default value.
    return dialog.modules();
}

std::optional<InterfaceChoice> QtDesignerPort::choose_interface(const DeviceRef&,
                                                                const std::vector<std::string>& free_interfaces,
                                                                const std::string& cable_kind) {
    InterfaceDialog dialog(*this, free_interfaces, cable_kind, parent_);
    dialog.move(twips_to_px(2200), twips_to_px(2500));
    dialog.exec();
    // The choice is read while the dialog still lives on this stack frame, and is returned by
    // value.
    return dialog.choice();
}

void QtDesignerPort::configure_new_device(const DeviceRef& device) {
    // The true marks a device just placed, for which DesignerDialogs opens its dialog modally.
    if (dialogs_) dialogs_->configure(device, true);
}

}  // namespace tw::designer
