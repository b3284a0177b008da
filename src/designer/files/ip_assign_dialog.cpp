/*
 * Lets the person pick an interface, type an address and mask, and store them through
 * assign_address. The title label is working state as well as a caption: load_interfaces and a
 * click on a name write it, and assign() passes its text on as the interface to store under. The
 * outcome of assign_address then decides what is cleared, shown and focused. For a router, the
 * three lists act as one table, joined by row number.
 */
#include "ip_assign_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "designer/core/address_assign.h"
#include "designer/core/catalogue.h"
#include "designer/editor/form_controls.h"
#include "designer/editor/guarded.h"
#include "sim/windows/proportional_resize.h"

namespace tw::designer {

using ui::design_font;
using ui::place;
using ui::twips_to_px;

namespace {

QLineEdit* address_box(QWidget* parent, const char* name, int top) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Fifteen characters fit the longest dotted address, such as 255.255.255.255. This bounds the
    // length only; the text reaches assign_address as typed.
    box->setMaxLength(15);
    box->setFont(design_font("Arial", 9.75));
    place(box, 2640, top, 2175, 405);
    return box;
}

}  // namespace

IpAssignDialog::IpAssignDialog(db::Db& db, DesignerPort& port, DeviceRef device, QWidget* parent)
    : QDialog(parent), db_(db), port_(port), device_(std::move(device)) {
    setObjectName("frmIpassign");
    setWindowTitle("IP Address Assign");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips_to_px(8295), twips_to_px(4755));
    // Closing the dialog deletes it, so it has to be created with new, and a plain pointer to it
    // dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* heading = make_label(this, "Label1", "Please Select the Interface to assign I.P Address", 11.25, 0, 0, 7695, 255);
    heading->setAlignment(Qt::AlignCenter);
    title_ = make_label(this, "Label4", "x", 11.25, 0, 360, 7695, 255);
    title_->setAlignment(Qt::AlignCenter);
    // The two prompts size themselves to their text and start a little to
    // the left, so that they read whole before their boxes.
    make_label(this, "Label2", "Enter the Ip Address:", 11.25, 120, 840, 2295, 285)->adjustSize();
    ip_ = address_box(this, "txtIp", 720);
    make_label(this, "Label3", "Enter the Mask Address:", 11.25, 120, 1200, 2295, 285)->adjustSize();
    mask_ = address_box(this, "txtMask", 1200);
    make_label(this, "Label5", "Interface Name", 11.25, 480, 1680, 2295, 285);
    make_label(this, "Label6", "I.P Address", 11.25, 3600, 1680, 1815, 285);
    make_label(this, "Label7", "Mask Address", 11.25, 5880, 1680, 2055, 285);
    names_ = make_list(this, "List1", 240, 2040, 2775, 1980);
    addresses_ = make_list(this, "List2", 3240, 2040, 2295, 1980);
    masks_ = make_list(this, "List3", 5760, 2040, 2295, 1980);
    for (QListWidget* list : {names_, addresses_, masks_}) list->setFont(design_font("Arial", 9.75));
    QPushButton* close = make_button(this, "cmdClose", "Close", 4200, 4200, 1755, 450);
    QPushButton* assign_button = make_button(this, "cmdIpAssign", "Assign", 6120, 4200, 1755, 450);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(assign_button, &QPushButton::clicked, this, [this] { guarded(port_, [this] { assign(); }); });
    // Only names_ is connected, so a click in the address or mask list leaves the chosen interface
    // as it was.
    connect(names_, &QListWidget::itemClicked, this, &IpAssignDialog::interface_clicked);
    setTabOrder(ip_, mask_);
    setTabOrder(mask_, assign_button);
    setTabOrder(assign_button, close);
    setTabOrder(close, names_);

    // This has to follow the layout above, since load_interfaces writes to title_ and the lists,
    // which are null until then.
    guarded(port_, [this] { load_interfaces(); });
}

void IpAssignDialog::load_interfaces() {
    const auto rows = interface_addresses(db_, device_.hostname);
    // The first interface is chosen from the start, so Assign has a target before any click. With
    // no rows, a router's title stays "x".
    if (!rows.empty()) title_->setText(QString::fromStdString(rows.front().interface));
    if (is_switch_model(device_.model)) {
        // A switch has one address, on its management interface.
        title_->setText(QString::fromStdString(device_.hostname) + " IP Configuration");
        // The lists are left empty as well as disabled, so no click can replace the title. For a
        // switch named S1, assign() therefore passes "S1 IP Configuration" as the interface.
        for (QListWidget* list : {names_, addresses_, masks_}) list->setEnabled(false);
        return;
    }
    // Each row adds one item to every list, even where a text is empty. Skipping one would shift
    // the later items and break the shared row number that assign() uses.
    for (const auto& row : rows) {
        names_->addItem(QString::fromStdString(row.interface));
        addresses_->addItem(QString::fromStdString(row.address));
        masks_->addItem(QString::fromStdString(row.mask));
    }
}

void IpAssignDialog::interface_clicked() {
    QListWidgetItem* item = names_->currentItem();
    // An item with a blank name keeps the previous choice.
    if (item && !item->text().isEmpty()) title_->setText(item->text());
}

void IpAssignDialog::assign() {
    // These copies are taken before the boxes may be cleared, because the list update at the end
    // still needs the typed texts.
    const std::string address = ip_->text().toStdString();
    const std::string mask = mask_->text().toStdString();
    const AssignOutcome outcome =
        assign_address(db_, device_.hostname, device_.model, title_->text().toStdString(), address, mask);
    // Clearing is decided apart from storing, so it can accompany a refusal as well as a success.
    if (outcome.clear_boxes) {
        ip_->clear();
        mask_->clear();
    }
    if (!outcome.stored) {
        port_.message(outcome.message, kProgramTitle, Icon::None);
        if (outcome.focus_address) ip_->setFocus();
        return;
    }
    if (!outcome.message.empty()) port_.message(outcome.message, kProgramTitle, Icon::Information);
    // The router's row of the interface shows its new address.
    if (!is_switch_model(device_.model)) {
        // The lists are patched from the typed texts, without another query. If the title is found
        // at row 2 of names_, item 2 of the other two lists is rewritten; if it is not found, the
        // lists stay as they are.
        const auto found = names_->findItems(title_->text(), Qt::MatchExactly);
        if (!found.isEmpty()) {
            const int row = names_->row(found.front());
            addresses_->item(row)->setText(QString::fromStdString(address));
            masks_->item(row)->setText(QString::fromStdString(mask));
        }
    }
}

}  // namespace tw::designer
