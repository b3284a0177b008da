/*
 * Shows the store's clients in a four-column grid below the access point's local address. The
 * constructor works in a fixed order: it lays out the controls, fits the columns to the grid's
 * placed width, and then reads the store. Filling comes last because it writes into the grid that
 * the layout created. No reference to the store is kept, so later changes in it do not reach an
 * open window.
 */
#include "sim/hosts/ui/client_table_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "sim/windows/proportional_resize.h"

namespace tw::ui {

namespace {

// Each column is as wide as its heading with the blanks that follow it.
const char* const kHeadings[] = {"Client Host Name                      ", "IP Address      ",
                                 "MAC Address                 ", "Expires    "};

}  // namespace

ClientTableDialog::ClientTableDialog(tw::sim::hosts::AccessPointStore& store, tw::sim::UiPort& ui, QWidget* parent)
    : HostDialog("frmdhcpclienttable", "DHCP Active IP Table", 7515, 3885, ui) {
    // The base constructor takes no parent, so it is set here. The flags are passed along because
    // setParent with a parent alone resets them, and the dialog would then be embedded in its
    // parent instead of being a window.
    setParent(parent, windowFlags());
    setModal(true);
    QWidget* frame = add_frame(this, "Frame1", 120, 60, 7275, 3705);
    QLabel* heading = add_label(frame, "lbldhcpactiveiptable", "DHCP Active IP Table", 120, 60, 4200, 420);
    heading->setFont(design_font("Book Antiqua", 14.25, true));
    QLabel* caption = add_label(frame, "lbldhcpservipadd", "DHCP Server IP Address:", 120, 540, 3000, 360);
    caption->setFont(design_font("Book Antiqua", 12));
    QLabel* address = add_label(frame, "lbldhcpservadd", "address", 3180, 540, 3000, 360);
    address->setFont(design_font("Book Antiqua", 12, true));

    grid_ = new QTableWidget(0, 4, frame);
    grid_->setObjectName("msflexdhcpclienttable");
    grid_->setFont(design_font("Book Antiqua", 9));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    place(grid_, 120, 1020, 7035, 2040);
    // A wider font than the design's would push the last column out of
    // sight: the widths then shrink together to fit the grid.
    const QFontMetrics metrics(grid_->horizontalHeader()->font());
    int widths[4], total = 0;
    for (int c = 0; c < 4; ++c) total += widths[c] = metrics.horizontalAdvance(kHeadings[c]) + 8;
    const int room = grid_->width() - 4;
    for (int c = 0; c < 4; ++c) {
        grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(QString(kHeadings[c]).trimmed()));
        grid_->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // With a total of 500 pixels and room for 400, a column measured at 200 gets 200 * 400 /
        // 500 = 160. The division rounds down, so the shrunken columns cannot add up to more than
        // the room.
        grid_->setColumnWidth(c, total > room ? widths[c] * room / total : widths[c]);
    }

    QPushButton* close_button = add_button(frame, "cmdclose", "&Close", 5880, 3180, 1215, 405);
    close_button->setFont(design_font("Book Antiqua", 11.25));
    connect(close_button, &QPushButton::clicked, this, &QDialog::close);

    // Without a local address the label keeps its initial text, "address".
    if (const auto local = store.local_address()) address->setText(QString::fromStdString(*local));
    fill_dhcp_client_table(store);
}

void ClientTableDialog::fill_dhcp_client_table(tw::sim::hosts::AccessPointStore& store) {
    grid_->setRowCount(0);
    for (const auto& client : store.clients()) {
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        // The last column gets a fixed dash; the other three come from the client.
        const std::string cells[] = {client.hostname, client.ipadd, client.macaddr, " - "};
        for (int c = 0; c < 4; ++c) grid_->setItem(row, c, new QTableWidgetItem(QString::fromStdString(cells[c])));
    }
}

}  // namespace tw::ui
