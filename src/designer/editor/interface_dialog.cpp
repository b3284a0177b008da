/*
 * Offers the free interfaces in a list and records the one picked, together with the cable end,
 * when the person confirms. The constructor lays everything out according to the cable kind;
 * select checks the pick, stores it and closes the dialog. The caller reads the result from choice
 * once the dialog has closed.
 */
#include "interface_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "designer/editor/form_controls.h"
#include "sim/windows/proportional_resize.h"

namespace tw::designer {

using ui::design_font;
using ui::twips_to_px;

InterfaceDialog::InterfaceDialog(DesignerPort& port, const std::vector<std::string>& free_interfaces,
                                 const std::string& cable_kind, QWidget* parent)
    : QDialog(parent), port_(port) {
    setObjectName("frminterfaces");
    setWindowTitle("frminterfaces");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    make_label(this, "lblInterface", "Select the interface for which the connection has to be established", 11.25, 360,
               120, 5175, 495)
        ->setWordWrap(true);
    list_ = make_list(this, "lstFreeInterfaces", 360, 720, 5295, 1740);
    for (const auto& name : free_interfaces) list_->addItem(QString::fromStdString(name));

    auto* frame = new QGroupBox("Select the Connection type", this);
    frame->setObjectName("fracontype");
    frame->setFont(design_font("Arial", 11.25));
    ui::place(frame, 360, 2640, 5295, 1335);
    auto* dte = new QRadioButton("DTE (Data Terminal Equipment)", frame);
    dte->setObjectName("optdte");
    ui::place(dte, 240, 360, 4800, 375);
    // One of the two ends is thus always chosen, and dce_ stays unchecked unless the person picks
    // it.
    dte->setChecked(true);
    dce_ = new QRadioButton("DCE (Data Circuit-Terminating Equipment)", frame);
    dce_->setObjectName("optdce");
    ui::place(dce_, 240, 960, 4800, 375);

    // Only a serial cable asks which end is the DCE; the window shrinks
    // without the frame.
    const bool serial = cable_kind == "Serial";
    // The frame is hidden rather than left out, so dce_ exists for every cable and a cable that is
    // not serial yields false for it.
    frame->setVisible(serial);
    // Without the frame the buttons move up to 2640, where its top would be, and the window height
    // drops from 4815 to 3225 to match.
    const int buttons_top = serial ? 4320 : 2640;
    QPushButton* cancel = make_button(this, "cmdclose", "Cancel", 2160, buttons_top, 1755, 450);
    QPushButton* select = make_button(this, "cmdSelect", "Select and close", 4080, buttons_top, 1755, 450);
    select->setDefault(true);
    setFixedSize(twips_to_px(6000), twips_to_px(serial ? 4815 : 3225));

    connect(select, &QPushButton::clicked, this, &InterfaceDialog::select);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void InterfaceDialog::select() {
    const auto* item = list_->currentItem();
    // An item can be current without being selected, for instance when keyboard focus alone
    // reaches the list, so both are checked. After the message the dialog stays open; with an
    // empty list it can only be cancelled.
    if (!item || !item->isSelected()) {
        port_.message("Please Select the interface", kProgramTitle, Icon::None);
        return;
    }
    // Stored before accept, so the choice is ready when the dialog reports that it has closed.
    choice_ = InterfaceChoice{item->text().toStdString(), dce_->isChecked()};
    accept();
}

}  // namespace tw::designer
