// The Setup page of the access point dialog: its two connection types, their
// loaders and Save settings.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "sim/hosts/ui/access_point_dialog.h"
#include "sim/core/network_address.h"
#include "sim/windows/proportional_resize.h"

namespace tw::ui {

namespace {

using tw::sim::hosts::ConnectionType;

// In twips. The variant frames end at 600 + 7320 = 7920 on the page and the Save button sits below
// them at 7980, hence the extra height over the other pages.
constexpr int kSetupHeight = 9480;
constexpr const char* kDhcpType = "Automatic Configuration-DHCP";
// connection_type_clicked compares the chosen text with this one, while shown_variant goes by the
// index 1, so both the wording and the order in the combo box matter.
constexpr const char* kStaticType = "Static IP";
// The network part is fixed: the starting address box holds the last octet alone, and saving puts
// this prefix in front of it.
constexpr const char* kStartPrefix = "192.168.1.";

// The names a field bears in each connection type.
struct Names {
    const char* frame;
    const char* local_ip;
    const char* local_mask;
    const char* enable;
    const char* disable;
    const char* start;
    const char* users;
    const char* lease;
    const char* dns1;
    const char* dns2;
    const char* router_name;
    const char* host_name;
    const char* domain_name;
};

// Filled by position in the order of Names. All members have the same type, so a swapped pair
// would compile and give two fields each other's names.
const Names kDhcpNames{"framautoconfdhcpsetup", "txtrouterlocalipadd", "txtroutersubnetmask", "optdhcpservenable",
                       "optdhcpservdisable", "txtdhcpstartipadd", "txtmaxnumdhcpusers", "txtclientleasetime",
                       "txtstaticdns1ip", "txtstaticdns2ip", "txtroutername", "txthostname", "txtdomainname"};
const Names kStaticNames{"framstaticip", "txtstrouterlocalipadd", "txtstroutersubnetmask", "optstdhcpservenable",
                         "optstdhcpservdisable", "txtstdhcpstartipadd", "txtstmaxnumdhcpusers", "txtstclientleasetime",
                         "txtstaticdns1stip", "txtstaticdns2stip", "txtstroutername", "txtsthostname",
                         "txtstdomainname"};

// The access point's address boxes sit on the frame, 720 twips apart.
AddressGroup::Layout frame_layout(int top) {
    AddressGroup::Layout layout;
    layout.left = 3600;
    layout.top = top;
    // A box of 495 leaves room before the next one at 720, with the dot between them at 555.
    layout.box_width = 495;
    layout.box_height = 315;
    layout.box_left = {0, 720, 1440, 2160};
    layout.dot_left = {555, 1275, 1995};
    return layout;
}

std::array<QString, 3> dot_names(const QString& prefix) {
    // Swaps the three-letter "txt" for "lbl": "txtintipadd" gives "lblintipadd1" to
    // "lblintipadd3".
    const QString base = "lbl" + prefix.mid(3);
    return {base + "1", base + "2", base + "3"};
}

QString shown(const std::string& stored) { return QString::fromStdString(stored); }
// An empty box is written as "UA", so the tables hold one marker for a value that is not set.
std::string stored_or_ua(const QString& text) { return text.isEmpty() ? "UA" : text.toStdString(); }

// A range check on leaving a field: out of range, the learner is told, the
// box is emptied and gets the focus back.
void range_on_leave(FilteredBox* box, DialogRules& rules, long long lowest, long long highest, const char* message) {
    // The handler keeps a reference to rules and the bare message pointer, so both must live as
    // long as the box; the callers pass the dialog's own rules and string literals. Both bounds
    // are themselves allowed.
    box->on_leave([box, &rules, lowest, highest, message] {
        const long long value = octet_value(box->text());
        if (value >= lowest && value <= highest) return;
        rules.tell(message);
        box->clear();
        box->setFocus(Qt::OtherFocusReason);
    });
}

}  // namespace

void AccessPointDialog::build_setup_page() {
    framsetup_ = new QWidget;
    framsetup_->setObjectName("framsetup");
    pages_->addWidget(framsetup_);
    add_label(framsetup_, "lblconntype", "Internet Connection Type:", 480, 120, 3000);
    cmbautodhcp_ = new QComboBox(framsetup_);
    cmbautodhcp_->setObjectName("cmbautodhcp");
    cmbautodhcp_->addItems({kDhcpType, kStaticType});
    place(cmbautodhcp_, 3600, 120, 3135, 315);
    // One button serves both variants: it belongs to the page and not to a variant's frame, so it
    // stays when the frames change places.
    cmdsavesettings_ = add_button(framsetup_, "cmdsavesettings", "Save settings", 5880, 7980, 1455);
    // Both variants exist from the start and stay hidden until connection_type_clicked shows one.
    // They have to be built before the links below, which use the groups created there.
    build_setup_variant(dhcp_, ConnectionType::autoconf_dhcp);
    build_setup_variant(static_, ConnectionType::static_ip);
    dhcp_.dns2->last()->set_next(cmdsavesettings_);
    static_.internet_gateway->last()->set_next(static_.dns1->first());
    connect(cmbautodhcp_, &QComboBox::activated, this, &AccessPointDialog::connection_type_clicked);
    connect(cmdsavesettings_, &QPushButton::clicked, this, &AccessPointDialog::save_setup_page);
}

// Lays out one variant from top to bottom and connects its fields. The handlers keep a reference
// to f, so it has to be a member of the dialog, as dhcp_ and static_ are, and never a local.
void AccessPointDialog::build_setup_variant(SetupFields& f, ConnectionType type) {
    const bool static_ip = type == ConnectionType::static_ip;
    const Names& n = static_ip ? kStaticNames : kDhcpNames;
    f.frame = add_frame(framsetup_, n.frame, 0, 600, 7575, 7320);
    f.frame->hide();
    QWidget* p = f.frame;
    int top = 0;
    // Puts the caption at the current height, returns that height for the field beside it and
    // moves on by 420. In the DHCP type Router Name lands at 0 and Host Name at 420; in Static IP
    // the three rows above and the gap of 120 push Router Name down to 1380.
    auto row = [&](const char* caption) {
        add_label(p, "", caption, 480, top + 15, 3060);
        const int at = top;
        top += 420;
        return at;
    };
    auto text_box = [&](const char* name, const QString& admitted, int at, int width, int length) {
        auto* box = new FilteredBox(name, admitted, p);
        box->setMaxLength(length);
        place(box, 3600, at, width, 315);
        return box;
    };
    auto group = [&](const QString& prefix, int at) {
        return std::make_unique<AddressGroup>(p, rules_, prefix, dot_names(prefix), frame_layout(at), false);
    };
    // In the DHCP type these three groups stay null, so code that uses them has to check the
    // connection type first.
    if (static_ip) {
        f.internet_ip = group("txtintipadd", row("Internet IP Address:"));
        f.internet_mask = group("txtintsubmask", row("Subnet Mask:"));
        f.internet_gateway = group("txtintgate", row("Default Gateway:"));
        f.internet_ip->last()->set_next(f.internet_mask->first());
        f.internet_mask->last()->set_next(f.internet_gateway->first());
        top += 120;
    }
    f.router_name = text_box(n.router_name, kLettersDigits, row("Router Name:"), 2880, 60);
    // The learner cannot change the router name: loading fills it and saving writes the shown text
    // back.
    f.router_name->setReadOnly(true);
    f.host_name = text_box(n.host_name, kLettersDigits, row("Host Name:"), 2880, 60);
    f.domain_name = text_box(n.domain_name, kLettersDigits, row("Domain Name:"), 2880, 60);
    f.local_ip = group(n.local_ip, row("Local IP Address:"));
    f.local_mask = text_box(n.local_mask, kDigits + ".", row("Subnet Mask:"), 2655, 15);
    const int server = row("DHCP Server:");
    f.server_enable = add_option(p, n.enable, "Enable", 3600, server, 1100);
    f.server_disable = add_option(p, n.disable, "Disable", 4800, server, 1100);
    const int start = row("Starting IP Address:");
    add_label(p, "lblstartprefix", kStartPrefix, 3600, start + 15, 1000);
    f.start = text_box(n.start, kDigits, start, 600, 3);
    // text_box places every box at 3600, where the prefix label stands here, so this one is moved
    // to the label's right.
    f.start->move(f.start->x() + twips_to_px(1020), f.start->y());
    f.start->setText("100");
    f.users = text_box(n.users, kDigits, row("Maximum Number of DHCP users:"), 600, 3);
    f.users->setText("50");
    const int lease = row("Client Lease Time:");
    f.lease = text_box(n.lease, kDigits, lease, 750, 4);
    f.lease->setText("0");
    add_label(p, "lblleaseunit", "minutes (0 means one day)", 4440, lease + 15, 3000);
    f.dns1 = group(n.dns1, row("Static DNS 1:"));
    f.dns2 = group(n.dns2, row("Static DNS 2:"));

    f.local_ip->last()->set_next(f.local_mask);
    // Runs when the last octet is left, the point at which the address should be complete.
    f.local_ip->last()->on_leave([this, &f] { local_address_left(f); });
    f.dns1->last()->set_next(f.dns2->first());
    // The starting octet leaves out 0 and 255, the network and broadcast addresses under the fixed
    // prefix. A lease of 0 is allowed further down because it stands for one day.
    range_on_leave(f.start, rules_, 1, 254, "DHCP starting ip value is out of range [1-254]");
    range_on_leave(f.users, rules_, 1, 253, "Number of DHCP users value is out of range,value must be between 1-253");
    range_on_leave(f.lease, rules_, 0, 1000, "DHCP lease time value is out of range [0-1000]");
    connect(f.server_enable, &QRadioButton::clicked, this, [this, &f] {
        f.server_enable->setChecked(true);
        f.server_disable->setChecked(false);
        set_dhcp_fields(f, true);
    });
    connect(f.server_disable, &QRadioButton::clicked, this, [this, &f] {
        f.server_disable->setChecked(true);
        f.server_enable->setChecked(false);
        set_dhcp_fields(f, false);
    });
    // Starts with the server off. This comes last because the option's handler reaches into the
    // start, users and lease boxes and both DNS groups, which must exist by then.
    choose(f.server_disable);
}

// The DHCP server's fields follow its option: the starting address, the
// number of users, the lease time and the two DNS servers handed out.
void AccessPointDialog::set_dhcp_fields(SetupFields& f, bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{f.start, f.users, f.lease}) w->setEnabled(on);
    for (AddressGroup* g : {f.dns1.get(), f.dns2.get()}) {
        g->set_enabled(on);
        // The three dots between the four boxes are switched separately, so that they grey out
        // together with them.
        for (int i = 0; i < 3; ++i) g->dot(i)->setEnabled(on);
    }
}

void AccessPointDialog::local_address_left(SetupFields& f) {
    // While a stored row is being filled in, neither the complaint nor a derived mask is wanted:
    // the mask comes from the row.
    if (rules_.loading) return;
    if (f.local_ip->any_empty()) {
        rules_.tell("Invalid IP address");
        return;
    }
    tw::sim::hosts::Octets mask;
    // The mask follows from the first octet alone: 192 is a class C address, so it gives
    // 255.255.255.0. It replaces a mask typed earlier; if no mask is found for the octet, the
    // field keeps its text.
    if (tw::sim::hosts::classful_mask(f.local_ip->box(0)->text().toStdString(), mask))
        f.local_mask->setText(QString::fromStdString(mask[0] + "." + mask[1] + "." + mask[2] + "." + mask[3]));
}

AccessPointDialog::SetupFields& AccessPointDialog::shown_variant() {
    // Any index other than 1, also -1 for no choice, counts as the DHCP type.
    return cmbautodhcp_->currentIndex() == 1 ? static_ : dhcp_;
}

void AccessPointDialog::setup_clicked() {
    show_page(framsetup_, "Setup", kSetupHeight);
    // The page opens with the DHCP type whichever was shown before. The handler is called directly
    // because setCurrentIndex does not emit activated.
    cmbautodhcp_->setCurrentIndex(0);
    connection_type_clicked();
}

void AccessPointDialog::connection_type_clicked() {
    const QString type = cmbautodhcp_->currentText();
    if (type.isEmpty()) return;
    const bool static_ip = type == kStaticType;
    SetupFields& shown_fields = static_ip ? static_ : dhcp_;
    SetupFields& hidden_fields = static_ip ? dhcp_ : static_;
    hidden_fields.frame->hide();
    shown_fields.frame->show();
    shown_fields.frame->raise();
    // The stored row is read again at each change of type, so a switch there and back lays the
    // stored values over entries that were not saved.
    load_setup_variant(shown_fields, static_ip ? ConnectionType::static_ip : ConnectionType::autoconf_dhcp);
    setFixedHeight(twips_to_px(kSetupHeight));
}

void AccessPointDialog::load_setup_variant(SetupFields& f, ConnectionType type) {
    const auto stored = store_->load_setup_page(type);
    std::optional<Loading> loading;
    // The guard lives until the method returns and so covers every field filled below;
    // local_address_left checks rules_.loading for this. It is optional because it is needed only
    // when there is a row.
    if (stored) loading.emplace(rules_);
    const tw::sim::hosts::SetupRow row = stored.value_or(tw::sim::hosts::SetupRow{});
    // Without a row the texts count as empty; with one, "UA" leaves a box
    // as it was.
    auto text_into = [&](QLineEdit* box, const std::string& value) {
        if (!stored) box->clear();
        else if (value != "UA") box->setText(shown(value));
    };
    text_into(f.local_mask, row.local_subnetmask);
    if (row.dhcp_startadd.find('.') == std::string::npos) {
        choose(f.server_disable);
    } else {
        choose(f.server_enable);
        tw::sim::hosts::Octets parts;
        tw::sim::hosts::split_dotted(row.dhcp_startadd, parts);
        f.start->setText(shown(parts[3]));
    }
    f.local_ip->show_value(row.localip_add);
    f.dns1->show_value(row.staticdns1);
    f.dns2->show_value(row.staticdns2);
    // Zero users means no number is known, and the box keeps what it shows, 50 at first. A lease
    // of zero is a real value and is shown.
    if (row.max_dhcpusers != 0) f.users->setText(QString::number(row.max_dhcpusers));
    f.lease->setText(QString::number(row.client_leasetime));
    // The Internet groups exist only in this type; in the other one these calls would go through
    // null pointers.
    if (type == ConnectionType::static_ip) {
        f.internet_ip->show_value(row.internet_ipadd);
        f.internet_mask->show_value(row.subnetmask);
        f.internet_gateway->show_value(row.def_gateway);
    }
    text_into(f.router_name, row.router_name);
    text_into(f.host_name, row.host_name);
    text_into(f.domain_name, row.domain_name);
}

void AccessPointDialog::save_setup_page() {
    SetupFields& f = shown_variant();
    // shown_variant returns one of the two members, so comparing addresses tells which type is
    // being saved.
    const bool static_ip = &f == &static_;
    tw::sim::hosts::SetupRow row;
    using tw::sim::hosts::joined_or_ua;
    if (static_ip) {
        row.internet_ipadd = joined_or_ua(f.internet_ip->texts());
        row.subnetmask = joined_or_ua(f.internet_mask->texts());
        row.def_gateway = joined_or_ua(f.internet_gateway->texts());
    }
    row.localip_add = joined_or_ua(f.local_ip->texts());
    // A mask is stored only whole: four octets, else it is unset.
    const std::string mask = f.local_mask->text().toStdString();
    row.local_subnetmask = tw::sim::parse_dotted(mask) ? mask : "UA";
    row.router_name = stored_or_ua(f.router_name->text());
    row.host_name = stored_or_ua(f.host_name->text());
    row.domain_name = stored_or_ua(f.domain_name->text());
    // With the server off, these five columns keep the defaults of SetupRow, whatever the greyed
    // boxes still show.
    if (f.server_enable->isChecked()) {
        const long long start = octet_value(f.start->text());
        row.dhcp_startadd = start >= 1 && start <= 254 ? kStartPrefix + std::to_string(start) : "UA";
        row.max_dhcpusers = octet_value(f.users->text());
        row.client_leasetime = octet_value(f.lease->text());
        row.staticdns1 = joined_or_ua(f.dns1->texts());
        row.staticdns2 = joined_or_ua(f.dns2->texts());
    }
    // Unlike the Wireless page, this one stays open after saving and only reports the success.
    if (stored([&] { store_->save_setup_page(static_ip ? ConnectionType::static_ip : ConnectionType::autoconf_dhcp, row); }))
        rules_.tell("Configuration has been saved");
}

}  // namespace tw::ui
