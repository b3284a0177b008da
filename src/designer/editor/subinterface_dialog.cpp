/*
 * Shows the sub-interface links of one interface in three lists side by side, and in removal mode
 * takes them out one by one. Row i of each list describes the same link: the near end, the far
 * device and the far end. The lists are filled once in the constructor, so a removal has to delete
 * the same row from all three. A caller checks has_links() first, then calls set_removal_mode() if
 * links may be removed, then shows the dialog.
 */
#include "subinterface_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "designer/editor/form_controls.h"
#include "designer/editor/guarded.h"
#include "sim/windows/proportional_resize.h"

namespace tw::designer {

using ui::design_font;
using ui::twips_to_px;

SubinterfaceDialog::SubinterfaceDialog(Design& design, DeviceRef device, std::string interface, QWidget* parent)
    : QDialog(parent), design_(design), device_(std::move(device)), interface_(std::move(interface)) {
    setObjectName("frmSubintProp");
    setWindowTitle("Sub Interface Configuration Details");
    setFont(design_font("Arial", 11.25));
    // Wide enough that each heading shows whole over its list.
    setFixedSize(twips_to_px(8520), twips_to_px(4410));

    title_ = make_label(this, "Label4", "Sub Interface Configuration Details", 11.25, 0, 0, 8490, 300);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(design_font("Arial", 11.25, true));
    const char* headings[] = {"Interface.SubIf ", "Connected Device Name", "Interface.SubIf "};
    const int lefts[] = {240, 2640, 5880};
    const int widths[] = {2295, 3135, 2295};
    const char* heading_names[] = {"Label1", "Label2", "Label3"};
    for (int i = 0; i < 3; ++i) make_label(this, heading_names[i], headings[i], 11.25, lefts[i], 360, widths[i], 375);
    own_ = make_list(this, "List1", lefts[0], 840, widths[0], 2865);
    far_device_ = make_list(this, "List2", lefts[1], 840, widths[1], 2865);
    far_ = make_list(this, "List3", lefts[2], 840, widths[2], 2865);
    for (const auto& link : design_.subinterface_links(device_.hostname, interface_)) {
        // An interface "Serial0" with number 2 is listed as "Serial0.2". remove() passes this text
        // back to the design to name the link, so its form matters beyond display.
        own_->addItem(QString::fromStdString(interface_ + "." + std::to_string(link.sun_int_num)));
        far_device_->addItem(QString::fromStdString(link.todevice));
        far_->addItem(QString::fromStdString(link.tointerface + "." + std::to_string(link.to_sub_int_num)));
    }

    // Remove shows only when removing; Close keeps its place beside it.
    remove_ = make_button(this, "Command2", "Remove", 4920, 3840, 1515, 450);
    remove_->hide();
    close_ = make_button(this, "Command1", "Close", 6660, 3840, 1515, 450);
    connect(remove_, &QPushButton::clicked, this, &SubinterfaceDialog::remove);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

// Counts the rows still listed, so it turns false once the last link has been removed.
bool SubinterfaceDialog::has_links() const { return own_->count() > 0; }

void SubinterfaceDialog::set_removal_mode(std::function<void()> on_removed) {
    on_removed_ = std::move(on_removed);
    title_->setText("Please select the Subinterface to remove");
    // The button was hidden in the constructor; this call is what makes removal reachable.
    remove_->show();
}

void SubinterfaceDialog::remove() {
    // The row is noted before anything is deleted, because taking an item out can change the
    // current row, and the other two lists need the same number.
    const int row = own_->currentRow();
    // The choice is read from the first list alone. Without a selected row an empty name goes to
    // the design.
    const std::string chosen =
        row >= 0 && own_->currentItem()->isSelected() ? own_->currentItem()->text().toStdString() : std::string();
    bool removed = false;
    guarded(design_.port(), [&] { removed = design_.remove_subinterface_link(device_.hostname, interface_, chosen); });
    if (!removed) return;
    delete own_->takeItem(row);
    delete far_device_->takeItem(row);
    delete far_->takeItem(row);
    // The callback is empty outside removal mode, and calling an empty std::function would throw.
    if (on_removed_) on_removed_();
}

}  // namespace tw::designer
