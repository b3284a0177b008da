/*
 * Builds the access point dialog around a page bar and a stack of three pages, and runs its
 * Wireless and Status pages. Opening a page goes through show_page, which keeps page, title and
 * window height in step. The Wireless page is filled in two layers, first defaults and then the
 * stored row, so a device without a row still shows usable values. Saving collects the controls
 * into one row and hands it to the store the dialog owns. The page bar has to be built before the
 * Wireless page, whose tab order looks up one of the bar's buttons.
 */
#include "sim/hosts/ui/access_point_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "sim/hosts/ui/client_table_dialog.h"
#include "sim/windows/proportional_resize.h"

namespace tw::ui {

namespace {

// In twips, like the other measures here; show_page converts it to pixels. The Status page uses
// the same height.
constexpr int kWirelessHeight = 7500;
constexpr int kSetupHeight = 9480;
constexpr const char* kUnavailable = "Feature unavailable";

// The 2.4 GHz channels 1 to 11 with their centre frequencies.
QStringList channel_items() {
    QStringList items;
    // Channel 6 gives 2.407 + 0.030, shown as "6- 2.437GHz"; the list index is the channel number
    // less one.
    for (int c = 1; c <= 11; ++c) items << QString("%1- %2GHz").arg(c).arg(2.407 + 0.005 * c, 0, 'f', 3);
    return items;
}

// A grey caption box of the page's left column.
QLineEdit* add_caption_box(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // Read-only alone would still let the box take the focus and show a cursor; it is meant to act
    // as a label.
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet("background: #808080; color: white; border: none;");
    place(box, left, top, 1935, 315);
    return box;
}

}  // namespace

AccessPointDialog::AccessPointDialog(std::unique_ptr<tw::sim::hosts::AccessPointStore> store, tw::sim::UiPort& ui,
                                     bool all_pages, QWidget* parent)
    : HostDialog("frmaccesspoint", "AccessPoint", 7800, kWirelessHeight, ui), store_(std::move(store)) {
    // setParent without flags would clear the window flags and turn the dialog into a widget
    // embedded in its parent, so the present flags are passed along.
    setParent(parent, windowFlags());
    setFont(design_font("Book Antiqua", 8));
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("pages");
    // Sized for the tallest page: 840 + 8520 = 9360 twips, inside the Setup page's window height
    // of 9480. On the lower pages the window simply cuts off the rest.
    place(pages_, 120, 840, 7575, 8520);
    build_page_bar(all_pages);
    build_wireless_page();
    build_setup_page();
    build_status_page();

    // Load: the Wireless page with its defaults, then the stored row.
    show_page(framwireless_, "Wireless", kWirelessHeight);
    // Index 5 is channel 6.
    cmbwirelesschannel_->setCurrentIndex(5);
    // Setting the index from code does not emit activated, so the handler is called by hand to
    // hide the password row. The stored row comes after it, or the defaults would overwrite it.
    cmbwirelesssecmode_->setCurrentIndex(0);
    security_mode_clicked();
    load_wireless_page();
}

void AccessPointDialog::build_page_bar(bool all_pages) {
    QWidget* bar = add_frame(this, "Frame1", 0, 0, 7695, 735);
    title_ = add_label(bar, "lbltitle", "Wireless", 120, 240, 1575, 375);
    title_->setAlignment(Qt::AlignCenter);
    title_->setFont(design_font("Book Antiqua", 11.25, true));
    title_->setStyleSheet("background: #808080; color: white;");
    QPushButton* setup = add_button(bar, "cmdsetup", "Setup", 2400, 240);
    QPushButton* wireless = add_button(bar, "cmdwireless", "Wireless", 3840, 240);
    QPushButton* status = add_button(bar, "cmdstatus", "Status", 5280, 240);
    connect(setup, &QPushButton::clicked, this, &AccessPointDialog::setup_clicked);
    connect(wireless, &QPushButton::clicked, this, &AccessPointDialog::wireless_clicked);
    connect(status, &QPushButton::clicked, this, &AccessPointDialog::status_clicked);
    setup->setEnabled(all_pages);
    status->setEnabled(all_pages);
    // The frames are created after the buttons and so lie on top of them: Image1 starts at 2280,
    // left of the Setup button at 2400, and receives the mouse in its place.
    if (!all_pages) {
        // A disabled button shows no tip of its own: the areas over it do.
        add_frame(bar, "Image1", 2280, 120, 1455, 615)->setToolTip(kUnavailable);
        add_frame(bar, "Image2", 5160, 120, 1455, 615)->setToolTip(kUnavailable);
    }
}

void AccessPointDialog::show_page(QWidget* page, const char* title, int height) {
    pages_->setCurrentWidget(page);
    title_->setText(title);
    // A fixed height also keeps the user from resizing the window vertically.
    setFixedHeight(twips_to_px(height));
}

// ---- Wireless page ----

void AccessPointDialog::build_wireless_page() {
    // Created without a parent; addWidget makes the stack its owner.
    framwireless_ = new QWidget;
    framwireless_->setObjectName("framwireless");
    pages_->addWidget(framwireless_);
    QWidget* p = framwireless_;
    add_caption_box(p, "Text1", "Wireless Network", 120, 360);
    add_caption_box(p, "Text2", "Wireless Security", 120, 2880);
    add_caption_box(p, "Text3", "Wireless MAC Filter", 120, 4080);

    add_label(p, "Label1", "Wireless Configuration:", 2160, 480, 2200);
    optwirelessmanual_ = add_option(p, "optwirelessmanual", "Manual", 4400, 480, 1000);
    QRadioButton* protected_setup = add_option(p, "Option2", "Wi-Fi Protected Setup", 5400, 480, 2160);
    protected_setup->setEnabled(false);
    add_label(p, "Label2", "Wireless Network Mode:", 2160, 960, 2200);
    // The mode cannot be typed: it is "G-only" unless the stored row brings another text, and
    // saving writes back whatever is shown.
    txtwirelessnetmode_ = new QLineEdit("G-only", p);
    txtwirelessnetmode_->setObjectName("txtwirelessnetmode");
    txtwirelessnetmode_->setReadOnly(true);
    place(txtwirelessnetmode_, 4440, 960, 2160, 315);
    add_label(p, "Label3", "Wireless Network Name:", 2160, 1440, 2200);
    txtwirelessnetname_ = new FilteredBox("txtwirelessnetname", kLettersDigits, p);
    txtwirelessnetname_->setMaxLength(32);
    txtwirelessnetname_->setText("wireless");
    place(txtwirelessnetname_, 4440, 1440, 2160, 315);
    add_label(p, "Label4", "Wireless Channel:", 2160, 1800, 2200);
    cmbwirelesschannel_ = new QComboBox(p);
    cmbwirelesschannel_->setObjectName("cmbwirelesschannel");
    // The box has to be editable for setEditText to work, which load_wireless_page uses to show a
    // stored text even if the list has no such entry.
    cmbwirelesschannel_->setEditable(true);
    cmbwirelesschannel_->addItems(channel_items());
    place(cmbwirelesschannel_, 4440, 1800, 2160, 315);
    add_label(p, "Label5", "Wireless SSID Broadcast:", 2160, 2280, 2280);
    optssidenable_ = add_option(p, "optssidenable", "Enable", 4440, 2280, 1100);
    optssiddisable_ = add_option(p, "optssiddisable", "Disable", 5640, 2280, 1100);
    add_label(p, "Label6", "Security Mode:", 2280, 3000, 2000);
    cmbwirelesssecmode_ = new QComboBox(p);
    cmbwirelesssecmode_->setObjectName("cmbwirelesssecmode");
    cmbwirelesssecmode_->setEditable(true);
    cmbwirelesssecmode_->addItems({"Disable", "WEP"});
    place(cmbwirelesssecmode_, 4440, 3000, 2160, 315);
    lblsecpass_ = add_label(p, "lblsecpass", "Password:", 2280, 3480, 2000);
    txtwirelesssecpass_ = new QLineEdit(p);
    txtwirelesssecpass_->setObjectName("txtwirelesssecpass");
    txtwirelesssecpass_->setEchoMode(QLineEdit::Password);
    place(txtwirelesssecpass_, 4440, 3480, 2160, 315);
    QWidget* mac = add_frame(p, "framwirelessmacfilter", 2280, 4080, 5160, 360);
    add_label(mac, "Label7", "Wireless MAC Filter:", 0, 0, 2000);
    optmacfilterenable_ = add_option(mac, "optmacfilterenable", "Enable", 2160, 0, 1100);
    // The option is disabled for good; the frame laid over it carries the tip, as on the page bar.
    optmacfilterenable_->setEnabled(false);
    add_frame(mac, "Image3", 2160, 0, 1100, 285)->setToolTip(kUnavailable);
    optmacfilterdisable_ = add_option(mac, "optmacfilterdisable", "Disable", 3360, 0, 1100);
    optmacfilterdisable_->setChecked(true);
    QPushButton* save = add_button(p, "cmdwirelesssavesttings", "Save settings", 4200, 5040, 1455);
    QPushButton* cancel = add_button(p, "cmdwirelesscancelchanges", "Cancel Changes", 5760, 5040, 1695);

    // Three independent pairs: choosing one option clears only its partner.
    auto pair = [this](QRadioButton* a, QRadioButton* b) {
        // The pointers are captured by value because a and b are gone by the time a click arrives.
        // Checking the clicked option explicitly keeps it on even if the click itself toggled it
        // off.
        connect(a, &QRadioButton::clicked, this, [a, b] {
            a->setChecked(true);
            b->setChecked(false);
        });
        connect(b, &QRadioButton::clicked, this, [a, b] {
            b->setChecked(true);
            a->setChecked(false);
        });
    };
    pair(optwirelessmanual_, protected_setup);
    pair(optssidenable_, optssiddisable_);
    pair(optmacfilterenable_, optmacfilterdisable_);
    // activated reports the user's choices, not setCurrentIndex or setEditText, so code that
    // changes the mode must update the password row itself.
    connect(cmbwirelesssecmode_, &QComboBox::activated, this, &AccessPointDialog::security_mode_clicked);
    connect(save, &QPushButton::clicked, this, &AccessPointDialog::save_wireless_page);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    // The bar's Wireless button has no member of its own and is found by its object name. The
    // password and security mode boxes come last in the order, after the buttons.
    QWidget* order[] = {optwirelessmanual_, txtwirelessnetmode_, txtwirelessnetname_, cmbwirelesschannel_,
                        optssidenable_,     optssiddisable_,     optmacfilterenable_,  optmacfilterdisable_,
                        save,               cancel,              findChild<QPushButton*>("cmdwireless"),
                        txtwirelesssecpass_, cmbwirelesssecmode_};
    // Each call links one neighbouring pair, so the 13 entries make 12 links.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// The visibility is more than looks: save_wireless_page asks for a password exactly when this box
// is shown.
void AccessPointDialog::show_password(bool on) {
    lblsecpass_->setVisible(on);
    txtwirelesssecpass_->setVisible(on);
}

// The box is editable, so other texts are possible; they match neither case and leave the password
// row as it is.
void AccessPointDialog::security_mode_clicked() {
    const QString mode = cmbwirelesssecmode_->currentText();
    if (mode == "Disable") {
        show_password(false);
    } else if (mode == "WEP") {
        show_password(true);
        txtwirelesssecpass_->setFocus(Qt::OtherFocusReason);
    }
}

void AccessPointDialog::load_wireless_page() {
    const auto row = store_->load_wireless_page();
    // Without a row the controls keep the defaults the caller has just set, which is why callers
    // set them first.
    if (!row) return;
    txtwirelessnetmode_->setText(QString::fromStdString(row->wireless_netmode));
    txtwirelessnetname_->setText(QString::fromStdString(row->wireless_netname));
    cmbwirelesschannel_->setEditText(QString::fromStdString(row->wireless_channel));
    // A value that is neither word leaves both options untouched; the MAC filter below works the
    // same way.
    if (row->wireless_broadcast == "Enable") choose(optssidenable_);
    else if (row->wireless_broadcast == "Disable") choose(optssiddisable_);
    cmbwirelesssecmode_->setEditText(QString::fromStdString(row->wireless_secmode));
    // Repeats the choice of security_mode_clicked but without moving the focus, which loading
    // should not do.
    if (row->wireless_secmode == "Disable") {
        show_password(false);
    } else if (row->wireless_secmode == "WEP") {
        show_password(true);
        txtwirelesssecpass_->setText(shown_value(row->wireless_secpass));
    }
    if (row->wireless_macfilter == "Enable") choose(optmacfilterenable_);
    else if (row->wireless_macfilter == "Disable") choose(optmacfilterdisable_);
}

// Returns to the stored state: channel, configuration and security mode go back to their defaults
// before the row is laid over them, so unsaved changes to these are dropped.
void AccessPointDialog::wireless_clicked() {
    show_page(framwireless_, "Wireless", kWirelessHeight);
    cmbwirelesschannel_->setCurrentIndex(5);
    choose(optwirelessmanual_);
    cmbwirelesssecmode_->setCurrentIndex(0);
    security_mode_clicked();
    load_wireless_page();
    setFixedHeight(twips_to_px(kWirelessHeight));
}

void AccessPointDialog::save_wireless_page() {
    tw::sim::hosts::WirelessPageRow row;
    row.wireless_conf = "Manual";
    // With neither option checked, "Disable" is stored.
    row.wireless_broadcast = optssidenable_->isChecked() ? "Enable" : "Disable";
    row.wireless_secmode = cmbwirelesssecmode_->currentText().toStdString();
    // isVisibleTo asks whether the box would show once the dialog does, so the answer does not
    // depend on the dialog being on screen.
    if (txtwirelesssecpass_->isVisibleTo(this)) {
        if (txtwirelesssecpass_->text().isEmpty()) {
            rules_.tell("Please enter the password");
            txtwirelesssecpass_->setFocus(Qt::OtherFocusReason);
            // Leaves before anything is stored, with the dialog open and the focus in the empty
            // box.
            return;
        }
        row.wireless_secpass = txtwirelesssecpass_->text().toStdString();
    }
    row.wireless_macfilter = optmacfilterenable_->isChecked() ? "Enable" : "Disable";
    row.wireless_netmode = txtwirelessnetmode_->text().toStdString();
    row.wireless_netname = txtwirelessnetname_->text().toStdString();
    // The whole text is stored, such as "6- 2.437GHz", and not the bare number; loading puts the
    // same text back.
    row.wireless_channel = cmbwirelesschannel_->currentText().toStdString();
    // The dialog closes only when storing succeeded; otherwise it stays open with the entries
    // still in place.
    if (stored([&] { store_->save_wireless_page(row); })) close();
}

// ---- Status page ----

void AccessPointDialog::build_status_page() {
    framstatus_ = new QWidget;
    framstatus_->setObjectName("framstatus");
    pages_->addWidget(framstatus_);
    add_caption_box(framstatus_, "Text4", "Local Network", 120, 360);
    QPushButton* table = add_button(framstatus_, "cmddhcpclienttable", "DHCP Client Table", 2160, 360, 2295);
    connect(table, &QPushButton::clicked, this, &AccessPointDialog::open_client_table);
}

void AccessPointDialog::status_clicked() { show_page(framstatus_, "Status", kWirelessHeight); }

void AccessPointDialog::open_client_table() {
    auto* dialog = new ClientTableDialog(*store_, rules_.ui, this);
    // Runs modally, so this dialog and the store it lends stay in place while the table is open.
    dialog->exec();
}

}  // namespace tw::ui
