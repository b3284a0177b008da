/*
 * Builds the three-page server form, fills it from the store and writes it back on OK. A table
 * describes nine dotted fields, and one index runs through that table, the address groups and the
 * lists of row members, so their orders must agree. As the focus leaves the server, start or end
 * address, a leave rule checks it and may fill in a mask. ok() gathers the boxes into one row,
 * asks the store whether the server address is taken, settles the login pair and closes once the
 * row is saved.
 */
#include "sim/hosts/ui/server_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "sim/windows/proportional_resize.h"

namespace tw::ui {

namespace {

// The values index kFields and fields_ and follow the order of the row members listed in
// load_server_settings() and ok(). Those before start go on the server page, the rest on the scope
// page, so the place of a new value also picks its page. The loop bounds 9 and 8 depend on the
// count.
enum Field { serv_ip, serv_mask, serv_gate, start, end, scope_mask, scope_gate, dns1, dns2 };

// The label and object names of one address group. The boxes append 1 to 4 to prefix and the dot
// labels append 1 to 3 to dots, so "txtservipadd" yields txtservipadd1 to txtservipadd4.
struct FieldSpec {
    const char* caption_name;
    const char* caption;
    // A non-empty name makes AddressGroup create a strip and place the boxes inside it, counted
    // from the strip's own corner.
    const char* picture;
    const char* prefix;
    const char* dots;
};

const FieldSpec kFields[] = {
    {"lblserveripadd", "Server IP Address:", "picservipadd", "txtservipadd", "lblservipadd"},
    {"Label1", "Subnet Mask:", "picservsubnetmask", "txtservsubmask", "lblservsubmask"},
    {"Label2", "Default Gateway:", "picservdefgateway", "txtserdefgate", "lblserdefgate"},
    {"lblstartadd", "Start IP Address:", "picstartipadd", "txtstartipadd", "lblstartadd"},
    {"lblendadd", "End IP Address:", "picendipadd", "txtendipadd", "lblendipadd"},
    {"lblsubnetmask", "Subnet Mask:", "picdhcpsubnetmask", "txtdhcpsubmask", "lbldhcpsubmask"},
    {"lbldefaultgateway", "Default Gateway:", "picdefgateway", "txtdefgate", "lbldefgate"},
    {"lbldns1", "DNS1:", "picdns1", "txtdns1add", "lbldns1add"},
    {"lbldns2", "DNS2:", "picdns2", "txtdns2add", "lbldns2add"},
};

const char* kServerText =
    "Servers such as DHCP, DNS and WINS servers need a static IP address and subnet mask. Their clients find them at "
    "that address, so it must not change.";
const char* kScopeText =
    "A DHCP scope is the consecutive range of IP addresses that a DHCP server can lease to the clients of one subnet. "
    "Give the first and the last address of the range and the settings that go with each lease.";

const char* kInvalidAddress = "Invalid ip address";


}  // namespace

ServerDialog::ServerDialog(std::unique_ptr<tw::sim::hosts::ServerStore> store, tw::sim::UiPort& ui, QWidget* parent)
    : HostDialog("frmdhcpserver", "Server", 8130, 5970, ui), store_(std::move(store)) {
    // HostDialog is built without a parent, so it is set here. Passing the current flags keeps
    // this a window; setParent() with the parent alone would reset them and embed the dialog in
    // it.
    setParent(parent, windowFlags());
    tab_ = new QTabWidget(this);
    tab_->setObjectName("SSTab1");
    place(tab_, 120, 120, 7890, 5160);
    auto* server_page = new QWidget;
    server_page->setObjectName("framdhcpservipsettings");
    auto* scope_page = new QWidget;
    scope_page->setObjectName("framedhcppara");
    auto* admin_page = new QWidget;
    admin_page->setObjectName("framdhcpusers");
    tab_->addTab(server_page, "DHCP Server IP settings");
    tab_->addTab(scope_page, "DHCP Scope");
    tab_->addTab(admin_page, "Add Admin");

    add_label(server_page, "lbldhcpserveripadd", kServerText, 240, 180, 7200, 720)->setWordWrap(true);
    add_label(scope_page, "lbldhcpparameters", kScopeText, 240, 120, 7200, 720)->setWordWrap(true);
    for (int f = 0; f < 9; ++f) {
        const FieldSpec& spec = kFields[f];
        QWidget* page = f < start ? server_page : scope_page;
        // Rows are counted from the first field of their page: serv_gate (2) lands at 1140 + 600 *
        // 2 = 2340, dns2 (8) at 900 + 540 * 5 = 3600.
        const int top = f < start ? 1140 + 600 * f : 900 + 540 * (f - start);
        add_label(page, spec.caption_name, spec.caption, 600, top + 45, 2400);
        AddressGroup::Layout layout;
        layout.picture = spec.picture;
        layout.left = 3120;
        layout.top = top;
        const QString d = spec.dots;
        fields_[f] = std::make_unique<AddressGroup>(page, rules_, spec.prefix,
                                                    std::array<QString, 3>{d + "1", d + "2", d + "3"}, layout);
    }
    add_label(admin_page, "lblusername", "User Name:", 600, 1245, 2000);
    txtusername_ = new FilteredBox("txtusername", kLettersDigits + ".", admin_page);
    txtusername_->setMaxLength(50);
    place(txtusername_, 2760, 1200, 2880, 345);
    add_label(admin_page, "lblpassword", "Password:", 600, 1845, 2000);
    txtpass_ = new FilteredBox("txtpass", kLettersDigits + ".", admin_page);
    txtpass_->setEchoMode(QLineEdit::Password);
    // Text composed by an input method does not arrive as key presses and would pass by the
    // character filter. This follows setEchoMode(), which adjusts the same attribute itself.
    txtpass_->setAttribute(Qt::WA_InputMethodEnabled, false);
    place(txtpass_, 2760, 1800, 2880, 345);
    QPushButton* cmdok = add_button(this, "cmdok", "OK", 5400, 5460);
    QPushButton* cmdcancel = add_button(this, "cmdcancel", "Cancel", 6780, 5460);

    // Focus chain: each field leads to the next of its page. The server page
    // ends at the user name box, the scope page at OK.
    for (int f = 0; f < 8; ++f) fields_[f]->last()->set_next(fields_[f + 1]->first());
    // Overrides the link to the start address that the loop gave this box, so it has to stay after
    // the loop.
    fields_[serv_gate]->last()->set_next(txtusername_);
    // The loop's last link runs from dns1 to dns2, so dns2 gets its own here.
    fields_[dns2]->last()->set_next(cmdok);
    // Narrows the last octet of the end address alone: a typed 255 is refused and emptied, 254
    // moves on to the scope mask.
    fields_[end]->box(3)->set_range(1, 254, "Invalid ip address,please enter the value between 1-254");
    // These rules hang on the fourth box, so they also run when the focus goes from there back to
    // an earlier box of the same address.
    fields_[serv_ip]->last()->on_leave([this] { server_address_left(); });
    fields_[start]->last()->on_leave([this] { start_address_left(); });
    fields_[end]->last()->on_leave([this] { end_address_left(); });

    // Tab order is built pair by pair, each widget linked to the one before it, so the order of
    // the chain() calls is the order of the Tab key.
    QWidget* previous = nullptr;
    auto chain = [&](QWidget* w) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    };
    for (const auto& g : fields_)
        for (int i = 0; i < 4; ++i) chain(g->box(i));
    for (QWidget* w : std::initializer_list<QWidget*>{txtusername_, txtpass_, cmdok, cmdcancel}) chain(w);

    connect(cmdok, &QPushButton::clicked, this, &ServerDialog::ok);
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::close);

    // Comes after the groups and login boxes are built, because it writes into all of them.
    load_server_settings();
    tab_->setCurrentIndex(0);
}

// Without a stored row the boxes stay empty, as they were built.
void ServerDialog::load_server_settings() {
    const auto row = store_->load();
    if (!row) return;
    // Held until the function returns, so an octet such as 192 neither moves the focus nor raises
    // a range message, and the leave rules stay silent too. The guards taken inside show_value()
    // nest in this one.
    Loading loading(rules_);
    txtusername_->setText(shown_value(row->servuname));
    txtpass_->setText(shown_value(row->servpass));
    // Has to list the members in Field order, since values[f] goes into fields_[f]. A text that
    // split_dotted() refuses leaves its group unchanged.
    const std::string* values[] = {&row->servipadd,    &row->servsubnetmask, &row->serverdefgateway,
                                   &row->dhcpstartadd, &row->dhcpendadd,     &row->dhcpsubnetmask,
                                   &row->dhcpdefgateway, &row->dhcpdns1add,  &row->dhcpdns2add};
    for (int f = 0; f < 9; ++f) fields_[f]->show_value(*values[f]);
}

// Derives the server mask once all four address boxes hold something. With a gap, the focus goes
// to the first box and the mask stays as it was.
void ServerDialog::server_address_left() {
    if (rules_.loading) return;
    AddressGroup& address = *fields_[serv_ip];
    if (address.any_empty()) {
        focus_if_possible(address.first());
        rules_.tell(kInvalidAddress);
        return;
    }
    tw::sim::hosts::Octets mask;
    // Replaces whatever the mask boxes hold, a mask typed by hand included; when classful_mask()
    // returns false they are left alone.
    if (tw::sim::hosts::classful_mask(address.box(0)->text().toStdString(), mask)) fields_[serv_mask]->write(mask);
}

// Looks for empty boxes only. The comparison with the end address is left to end_address_left().
void ServerDialog::start_address_left() {
    if (rules_.loading) return;
    if (fields_[start]->any_empty()) {
        rules_.tell(kInvalidAddress);
        focus_if_possible(fields_[start]->first());
    }
}

// Compares the two ends of the scope, then derives the scope mask from the start address. An empty
// box in the end address brings a message but no focus move.
void ServerDialog::end_address_left() {
    if (rules_.loading) return;
    if (fields_[end]->any_empty()) {
        rules_.tell(kInvalidAddress);
        return;
    }
    AddressGroup& first = *fields_[start];
    // With no first octet in the start address there is nothing to derive a mask from, so the
    // comparison is skipped as well.
    if (first.box(0)->text().isEmpty()) return;
    // Only the last octets bound the scope: the first three are the start's.
    if (octet_value(fields_[end]->box(3)->text()) <= octet_value(first.box(3)->text())) {
        // Equal octets are refused too: a start ending in 50 fails against an end of 50 or 20 and
        // passes against 51. The start's octet is emptied and the end stays as typed.
        rules_.tell("Start ip address range must be less then end ip address");
        first.box(3)->clear();
        focus_if_possible(first.box(3));
        return;
    }
    tw::sim::hosts::Octets mask;
    if (tw::sim::hosts::classful_mask(first.box(0)->text().toStdString(), mask)) fields_[scope_mask]->write(mask);
}

// Each failed step returns with the dialog open and the row unsaved.
void ServerDialog::ok() {
    tw::sim::hosts::ServerRow row;
    row.servipadd = tw::sim::hosts::joined_or_ua(fields_[serv_ip]->texts());
    bool in_use = false;
    // When stored() returns false, in_use may not hold an answer, so OK stops before reading it.
    if (!stored([&] { in_use = store_->address_in_use(row.servipadd); })) return;
    if (in_use) {
        rules_.tell("DHCP server ip address is already assigned to some other device,please choose another address");
        return;
    }
    std::string* values[] = {&row.servsubnetmask, &row.serverdefgateway, &row.dhcpstartadd, &row.dhcpendadd,
                             &row.dhcpsubnetmask, &row.dhcpdefgateway,   &row.dhcpdns1add,  &row.dhcpdns2add};
    // The list begins at the server mask, hence f - 1: serv_mask (1) fills values[0] and dns2 (8)
    // fills values[7]. The server address went into the row before the in-use check.
    for (int f = serv_mask; f <= dns2; ++f) *values[f - 1] = tw::sim::hosts::joined_or_ua(fields_[f]->texts());
    const bool no_user = txtusername_->text().isEmpty();
    const bool no_password = txtpass_->text().isEmpty();
    // The login is both or neither: one box filled without the other stops here.
    if (no_user != no_password) {
        // The empty box is on the Add Admin page: show it, so the person
        // sees where to type.
        tab_->setCurrentIndex(2);
        rules_.tell(no_user ? "Please Enter the user name" : "Please enter the password");
        focus_if_possible(no_user ? txtusername_ : txtpass_);
        return;
    }
    // Past the check above, both boxes are empty or both are filled, so "UA" goes into the pair
    // together. It is written into the boxes themselves and remains there if the save fails.
    if (no_user) txtusername_->setText("UA");
    if (no_password) txtpass_->setText("UA");
    row.servuname = txtusername_->text().toStdString();
    row.servpass = txtpass_->text().toStdString();
    if (stored([&] { store_->save(row); })) close();
}

}  // namespace tw::ui
