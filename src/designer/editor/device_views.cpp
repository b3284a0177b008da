/*
 * Builds two read-only windows whose constructors do nearly all the work: they query the design's
 * database once, copy the rows into side-by-side lists and tie those lists' scroll bars together.
 * Nothing is refreshed while a window is open, so a later change to the design does not appear in
 * it. The router window keeps the design, the device and the modal runner because a click on an
 * interface needs them later. The switch window keeps none of these, but on closing it clears a
 * selection field in the shared design, which must therefore outlive it.
 */
#include "device_views.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "designer/core/properties.h"
#include "designer/editor/form_controls.h"
#include "designer/editor/subinterface_dialog.h"
#include "sim/windows/proportional_resize.h"

namespace tw::designer {

using ui::design_font;
using ui::place;
using ui::twips_to_px;

namespace {

QLabel* heading(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
    return make_label(parent, name, text, 11.25, left, top, width, height);
}

QLabel* title_line(QWidget* parent, const std::string& text, int width, int height, int top) {
    auto* label = heading(parent, "lblDeviceName", QString::fromStdString(text), 0, top, width, height);
    // Replaces the regular font that heading has just set with the bold one, so this has to come
    // after that call.
    label->setFont(design_font("Arial", 11.25, true));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* close_button(QDialog* parent, int left, int top) {
    QPushButton* b = make_button(parent, "cmdClose", "Close", left, top, 1515, 450);
    // Closing goes through accept, so the dialog's finished signal fires, which SwitchView relies
    // on for its cleanup.
    QObject::connect(b, &QPushButton::clicked, parent, &QDialog::accept);
    return b;
}

// The lists side by side are the columns of one table: they scroll as one,
// by the scroll bar of the last, so their rows stay in line.
void scroll_as_one(std::initializer_list<QListWidget*> lists) {
    // Each scroll bar drives all the others, so a hidden one moved by the wheel or the arrow keys
    // still carries the rest along. The mutual connections do not loop for ever, because setValue
    // emits valueChanged only when the value really changes. Rows stay in line only if the lists
    // hold the same number of equally tall rows.
    for (QListWidget* list : lists) {
        if (list != *std::prev(lists.end())) list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (QListWidget* other : lists)
            if (other != list)
                QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, other->verticalScrollBar(),
                                 &QScrollBar::setValue);
    }
}

}  // namespace

RouterView::RouterView(Design& design, DeviceRef device, ShowModal show_modal, QWidget* parent)
    : QDialog(parent), design_(design), device_(std::move(device)), show_modal_(std::move(show_modal)) {
    setObjectName("frmdevicestats");
    setWindowTitle("devicestats");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips_to_px(11025), twips_to_px(3660));
    // The parameter was moved into device_ by the initializer list, so from here on only the
    // member may be read.
    QLabel* title = title_line(this, router_view_title(device_.hostname, device_.model), 10815, 255, 120);
    heading(this, "Label2", "Interface", 840, 600, 1800, 330);
    heading(this, "Label3", "IP Address", 2880, 600, 1600, 330);
    heading(this, "Label4", "Mask Address", 4560, 600, 1800, 330);
    heading(this, "Label5", "Connected to:", 7560, 600, 1800, 330);
    interfaces_ = make_list(this, "lstInterfaces", 120, 960, 2445, 1980);
    auto* addresses = make_list(this, "lstIpAddress", 2640, 960, 1725, 1980);
    auto* masks = make_list(this, "lstMaskAddress", 4440, 960, 1725, 1980);
    auto* links = make_list(this, "lstConnections", 6240, 960, 4725, 1980);
    // Every row adds one item to each of the four lists, even where a text is empty, so that one
    // index means the same interface in all of them.
    for (const auto& row : router_properties(design_.db(), device_.hostname)) {
        interfaces_->addItem(QString::fromStdString(row.interface));
        addresses->addItem(QString::fromStdString(row.address));
        masks->addItem(QString::fromStdString(row.mask));
        links->addItem(QString::fromStdString(row.connection));
    }
    scroll_as_one({interfaces_, addresses, masks, links});
    // The connections list, and the window with it, grow until its longest
    // line (the sub-interface hint among them) shows whole.
    int longest = 0;
    for (int i = 0; i < links->count(); ++i)
        longest = std::max(longest, links->fontMetrics().horizontalAdvance(links->item(i)->text()));
    // Frame, scroll bar and 8 spare pixels are added to the text width. With a longest line of
    // 400, a frame of 1 and a bar of 17, need is 427; a list 315 wide then grows by 112. Short
    // lines, or no rows at all, give a grow of 0, never a shrink.
    const int need = longest + 2 * links->frameWidth() + links->verticalScrollBar()->sizeHint().width() + 8;
    const int grow = std::max(0, need - links->width());
    links->resize(links->width() + grow, links->height());
    setFixedSize(width() + grow, height());
    // The title widens by the same amount, so its centred text stays centred over the larger
    // window.
    title->resize(title->width() + grow, title->height());
    // The growth is in pixels while make_button takes twips, so the button is made at its design
    // position and then moved in pixels to keep its distance from the right edge.
    close_button(this, 8640, 3120)->move(twips_to_px(8640) + grow, twips_to_px(3120));
    connect(interfaces_, &QListWidget::itemClicked, this, &RouterView::interface_clicked);
}

// The clicked text is the key by which the links are looked up. The dialog lives on the stack, so
// show_modal_ must not return before it has closed. An interface without links opens nothing.
void RouterView::interface_clicked() {
    const QListWidgetItem* item = interfaces_->currentItem();
    if (!item) return;
    SubinterfaceDialog links(design_, device_, item->text().toStdString(), this);
    if (!links.has_links()) return;
    links.move(twips_to_px(2000), twips_to_px(2000));
    show_modal_(links);
}

SwitchView::SwitchView(Design& design, DeviceRef device, QWidget* parent) : QDialog(parent) {
    setObjectName("frmSwdevicestats");
    setWindowTitle("devicestats");
    setFixedSize(twips_to_px(9735), twips_to_px(4455));
    title_line(this, switch_view_title(device.hostname, device.model), 9615, 375, 0);
    const SwitchProperties shown = switch_properties(design.db(), device.hostname);
    heading(this, "Label3", "IP Address:", 3480, 480, 1500, 375);
    heading(this, "Label4", "Mask Address:", 3480, 960, 1500, 375);
    const char* box_names[] = {"Text1", "Text2"};
    // These point into shown, which is enough because the boxes copy the texts before the
    // constructor ends.
    const std::string* box_values[] = {&shown.address, &shown.mask};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(QString::fromStdString(*box_values[i]), this);
        box->setObjectName(box_names[i]);
        box->setReadOnly(true);
        // The boxes land at 480 and 960, level with the two labels above.
        place(box, 5040, 480 + 480 * i, 1575, 375);
    }
    heading(this, "Label2", "Port", 1320, 1440, 1500, 375);
    heading(this, "Label1", "Connection Status", 3960, 1440, 2200, 375);
    heading(this, "Label5", "Connected Host Name", 6840, 1440, 2600, 375);
    auto* ports = make_list(this, "lstPorts", 240, 1800, 3045, 1980);
    auto* status = make_list(this, "lstConStat", 3360, 1800, 3045, 1980);
    auto* hosts = make_list(this, "lstConhost", 6480, 1800, 3045, 1980);
    for (const auto& row : shown.ports) {
        ports->addItem(QString::fromStdString(row.port));
        status->addItem(QString::fromStdString(row.status));
        hosts->addItem(QString::fromStdString(row.host));
    }
    scroll_as_one({ports, status, hosts});
    // The button, Escape and the title bar's close all end in finished, so the handler below runs
    // whichever way the window is closed.
    close_button(this, 8040, 3960);
    // The switch view's Close leaves no model selected.
    connect(this, &QDialog::finished, this, [&design] { design.selection.sel_device_model.clear(); });
}

}  // namespace tw::designer
