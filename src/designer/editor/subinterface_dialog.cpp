#include "subinterface_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "sim/windows/proportional_resize.h"

namespace tw::designer {

using ui::design_font;
using ui::place;
using ui::twips_to_px;

SubinterfaceDialog::SubinterfaceDialog(Design& design, DeviceRef device, std::string interface, QWidget* parent)
    : QDialog(parent), design_(design), device_(std::move(device)), interface_(std::move(interface)) {
    setObjectName("frmSubintProp");
    setWindowTitle("Sub Interface Configuration Details");
    setFont(design_font("Arial", 11.25));
    setFixedSize(twips_to_px(7725), twips_to_px(4410));

    title_ = new QLabel("Sub Interface Configuration Details", this);
    title_->setObjectName("Label4");
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(design_font("Arial", 11.25, true));
    place(title_, 0, 0, 7695, 255);
    const char* headings[] = {"Interface.SubIf ", "Connected Device Name", "Interface.SubIf "};
    const int heading_lefts[] = {240, 2640, 5640};
    for (int i = 0; i < 3; ++i) {
        auto* h = new QLabel(headings[i], this);
        h->setObjectName(QString("Label%1").arg(i + 1));
        place(h, heading_lefts[i], 360, 2400, 375);
    }
    own_ = new QListWidget(this);
    own_->setObjectName("List1");
    place(own_, 240, 840, 2295, 2865);
    far_device_ = new QListWidget(this);
    far_device_->setObjectName("List2");
    place(far_device_, 2640, 840, 2415, 2865);
    far_ = new QListWidget(this);
    far_->setObjectName("List3");
    place(far_, 5160, 840, 2295, 2865);
    for (const auto& link : design_.subinterface_links(device_.hostname, interface_)) {
        own_->addItem(QString::fromStdString(interface_ + "." + std::to_string(link.sun_int_num)));
        far_device_->addItem(QString::fromStdString(link.todevice));
        far_->addItem(QString::fromStdString(link.tointerface + "." + std::to_string(link.to_sub_int_num)));
    }

    remove_ = new QPushButton("Remove", this);
    remove_->setObjectName("Command2");
    place(remove_, 3600, 3840, 1515, 450);
    remove_->hide();
    close_ = new QPushButton("Close", this);
    close_->setObjectName("Command1");
    place(close_, 5760, 3840, 1515, 450);
    connect(remove_, &QPushButton::clicked, this, &SubinterfaceDialog::remove);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

bool SubinterfaceDialog::has_links() const { return own_->count() > 0; }

void SubinterfaceDialog::set_removal_mode(std::function<void()> on_removed) {
    on_removed_ = std::move(on_removed);
    title_->setText("Please select the Subinterface to remove");
    remove_->show();
    close_->move(twips_to_px(4200), close_->y());
}

void SubinterfaceDialog::remove() {
    const int row = own_->currentRow();
    const std::string chosen =
        row >= 0 && own_->currentItem()->isSelected() ? own_->currentItem()->text().toStdString() : std::string();
    if (!design_.remove_subinterface_link(device_.hostname, interface_, chosen)) return;
    delete own_->takeItem(row);
    delete far_device_->takeItem(row);
    delete far_->takeItem(row);
    if (on_removed_) on_removed_();
}

}  // namespace tw::designer
