/*
 * Edits the network name, type, encryption and password of one wireless PC and saves them as a
 * single row on OK. The constructor first sets up encryption None with the password hidden, then
 * lets a stored row override that, so loading has to come last. Picking an encryption shows or
 * hides the password; ok() reads the widgets, puts "UA" into empty boxes and closes once the store
 * has taken the row.
 */
#include "sim/hosts/ui/wireless_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "sim/windows/proportional_resize.h"

namespace tw::ui {

WirelessDialog::WirelessDialog(std::unique_ptr<tw::sim::hosts::WirelessStore> store, tw::sim::UiPort& ui,
                               QWidget* parent)
    : HostDialog("frmwireless", "Wireless", 5760, 3360, ui), store_(std::move(store)) {
    // The flags are passed along so that the dialog stays a window of its own after it gets its
    // parent.
    setParent(parent, windowFlags());
    setModal(true);
    QWidget* frame = add_frame(this, "Frame1", 120, 120, 5520, 2520);
    add_label(frame, "Label1", "Network Name (SSID) :", 120, 240, 2160);
    txtnetworkname_ = new FilteredBox("txtnetworkname", kLettersDigits, frame);
    txtnetworkname_->setMaxLength(32);
    place(txtnetworkname_, 2400, 200, 2880, 330);
    add_label(frame, "Label2", "Network Type:", 120, 840, 2160);
    optadhoc_ = add_option(frame, "optadhoc", "Adhoc", 2400, 840, 1080);
    optadhoc_->setEnabled(false);
    optadhoc_->setToolTip("Feature unavailable");
    optinfra_ = add_option(frame, "optinfra", "Infrastructure", 3600, 840, 1680);
    optinfra_->setChecked(true);
    // Checks the button again after a click, so that a click cannot leave the dialog without a
    // network type.
    connect(optinfra_, &QRadioButton::clicked, optinfra_, [this] { optinfra_->setChecked(true); });
    add_label(frame, "Label3", "Encryption:", 120, 1440, 2160);
    cmbencryption_ = new QComboBox(frame);
    cmbencryption_->setObjectName("cmbencryption");
    // Being editable, the box can hold a text other than the two items; the code that reads it has
    // to allow for a third case.
    cmbencryption_->setEditable(true);
    cmbencryption_->addItems({"None", "WEP"});
    place(cmbencryption_, 2400, 1400, 1800, 330);
    lblweppassword_ = add_label(frame, "lblweppassword", "Password:", 120, 2040, 2160);
    txtweppassword_ = new FilteredBox("txtweppassword", kLettersDigits, frame);
    txtweppassword_->setEchoMode(QLineEdit::Password);
    place(txtweppassword_, 2400, 2000, 2880, 330);
    QPushButton* cmdok = add_button(this, "cmdok", "OK", 4320, 2820);

    setTabOrder(optinfra_, txtnetworkname_);
    setTabOrder(txtnetworkname_, cmbencryption_);
    setTabOrder(cmbencryption_, txtweppassword_);
    setTabOrder(txtweppassword_, cmdok);

    connect(cmbencryption_, &QComboBox::activated, this, &WirelessDialog::encryption_clicked);
    connect(cmdok, &QPushButton::clicked, this, &WirelessDialog::ok);

    show_password(false);
    cmbencryption_->setCurrentIndex(0);
    encryption_clicked();
    load_wireless_settings();
}

// Changes visibility only: a hidden password keeps its text, and ok() still reads it.
void WirelessDialog::show_password(bool on) {
    lblweppassword_->setVisible(on);
    txtweppassword_->setVisible(on);
}

// Sets the password's visibility itself, because setEditText() does not emit the activated signal
// that runs encryption_clicked(). The stored password is filled in for WEP alone; with another
// encryption the box stays empty.
void WirelessDialog::load_wireless_settings() {
    const auto row = store_->load();
    if (!row) return;
    txtnetworkname_->setText(shown_value(row->netname));
    if (row->nettype == "Infrastructure") optinfra_->setChecked(true);
    cmbencryption_->setEditText(QString::fromStdString(row->encrtype));
    if (row->encrtype == "None") {
        show_password(false);
    } else if (row->encrtype == "WEP") {
        show_password(true);
        txtweppassword_->setText(shown_value(row->password));
    }
}

// Any text but the two known ones leaves the password row as it is.
void WirelessDialog::encryption_clicked() {
    const QString text = cmbencryption_->currentText();
    if (text == "WEP") {
        show_password(true);
        txtweppassword_->setFocus(Qt::OtherFocusReason);
    } else if (text == "None") {
        show_password(false);
    }
}

void WirelessDialog::ok() {
    if (txtnetworkname_->text().isEmpty()) txtnetworkname_->setText("UA");
    const QString encryption = cmbencryption_->currentText();
    const QString type = optinfra_->isChecked() ? optinfra_->text() : optadhoc_->isChecked() ? optadhoc_->text() : "";
    // Has to come before the "UA" fill below, which would otherwise supply a password for WEP and
    // make this check pass.
    if (txtweppassword_->text().isEmpty() && encryption == "WEP") {
        rules_.tell("Please enter the password");
        txtweppassword_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (txtweppassword_->text().isEmpty()) txtweppassword_->setText("UA");
    // The values are matched to the members by position and all are strings: password comes before
    // encryption, and a swap would still compile.
    const tw::sim::hosts::WirelessRow row{txtnetworkname_->text().toStdString(), type.toStdString(),
                                          txtweppassword_->text().toStdString(), encryption.toStdString()};
    if (stored([&] { store_->save(row); })) close();
}

}  // namespace tw::ui
