/*
 * Lists the connected interfaces of one device and takes their links out of the design. A click on
 * an interface that has sub-interface links opens SubinterfaceDialog in removal mode, while a
 * plain cable waits for the Remove button. The list is read from the design once, in the
 * constructor, so both paths must delete the row themselves when its connection is gone. Both
 * report removals through the same on_removed_ callback.
 */
#include "remove_connection_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "designer/editor/form_controls.h"
#include "designer/editor/guarded.h"
#include "designer/editor/subinterface_dialog.h"
#include "sim/windows/proportional_resize.h"

namespace tw::designer {

using ui::twips_to_px;

RemoveConnectionDialog::RemoveConnectionDialog(Design& design, DeviceRef device, ShowModal show_modal,
                                               std::function<void()> on_removed, QWidget* parent)
    : QDialog(parent),
      design_(design),
      device_(std::move(device)),
      show_modal_(std::move(show_modal)),
      on_removed_(std::move(on_removed)) {
    setObjectName("frmRemcon");
    setWindowTitle("Remove Connection");
    setFixedSize(twips_to_px(5640), twips_to_px(2865));

    // A little taller than on its design grid, so that both lines of the
    // prompt show in Arial 11.25.
    make_label(this, "lblInterface", "Select the interface for which the connection has to be removed", 11.25, 360, 120,
               5055, 600)
        ->setWordWrap(true);
    list_ = make_list(this, "lstRemInt", 360, 840, 5055, 1260);
    for (const auto& name : design_.connected_interfaces(device_.hostname)) list_->addItem(QString::fromStdString(name));
    QPushButton* remove = make_button(this, "cmdRemove", "Remove", 1800, 2280, 1755, 450);
    QPushButton* close = make_button(this, "cmdClose", "Close", 3720, 2280, 1755, 450);
    setTabOrder(remove, list_);
    setTabOrder(list_, close);

    connect(list_, &QListWidget::itemClicked, this, &RemoveConnectionDialog::clicked);
    connect(remove, &QPushButton::clicked, this, &RemoveConnectionDialog::remove);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void RemoveConnectionDialog::clicked() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    const std::string interface = item->text().toStdString();
    SubinterfaceDialog links(design_, device_, interface, this);
    // No sub-interface links means a plain cable: the row stays selected for Remove.
    if (!links.has_links()) return;
    links.set_removal_mode(on_removed_);
    links.move(twips_to_px(2000), twips_to_px(2000));
    // The dialog lives on the stack, so show_modal_ must not return before it is finished. The
    // test below then sees the design as the dialog left it: with one of two links removed the row
    // stays, with both removed it goes.
    show_modal_(links);
    // An interface whose last sub-interface link went leaves the list.
    if (design_.interface_connected(device_.hostname, interface))
        item->setSelected(false);
    else
        delete list_->takeItem(list_->row(item));
}

void RemoveConnectionDialog::remove() {
    QListWidgetItem* item = list_->currentItem();
    // A row can be current without being selected, as after the deselection in clicked(), so both
    // are checked.
    const bool chosen = item && item->isSelected();
    bool removed = false;
    guarded(design_.port(), [&] {
        removed = design_.remove_connection(device_.hostname, chosen ? item->text().toStdString() : std::string());
    });
    // Unless the design reports a removal, the list stays as it is and on_removed_ is not called.
    if (!removed) return;
    // takeItem() only detaches the item, so it is deleted here. Qt then makes a neighbouring row
    // current; without the two resets below, a second click on Remove could take a connection
    // nobody chose.
    delete list_->takeItem(list_->row(item));
    // The next Remove needs a new choice.
    list_->setCurrentRow(-1);
    list_->clearSelection();
    if (on_removed_) on_removed_();
}

}  // namespace tw::designer
