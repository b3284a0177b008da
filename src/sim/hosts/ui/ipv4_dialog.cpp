/*
 * Lets the user take the IPv4 address and DNS servers automatically or type them, and hands the
 * result to the store. The constructor builds the page, connects the handlers and then loads the
 * stored row, which picks the options through the same handlers as a click. Those handlers keep
 * the options, labels and boxes in step, so loading and clicking lead to the same states. OK
 * collects the options and texts into one choice, and the store's outcome decides whether a
 * message appears and whether the dialog closes.
 */
#include "sim/hosts/ui/ipv4_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "sim/hosts/ui/wireless_dialog.h"
#include "sim/windows/proportional_resize.h"

namespace tw::ui {

namespace {

using tw::sim::hosts::Choice;

const char* kIntro =
    "You can get IP settings assigned automatically if your network supports this capability. Otherwise, you need to "
    "ask your network administrator for the appropriate IP settings";

// A stored "UA" is no address: it shows as an empty box.
bool is_address(const std::string& stored) { return !stored.empty() && stored != "UA"; }

}  // namespace

// Makes one four-box address field with three dots between the boxes. The returned object is owned
// by the caller, which puts it in a smart pointer member. Dot names are the given stem plus 1 to
// 3, except the third dot of the alternate DNS field.
AddressGroup* Ipv4Dialog::add_group(QWidget* parent, const QString& prefix, const char* picture, const char* dots,
                                    int top) {
    AddressGroup::Layout layout;
    layout.picture = picture;
    // The field labels start at 240 and are 2300 wide, so they end at 2540, which leaves 100 twips
    // before the boxes.
    layout.left = 2640;
    layout.top = top;
    layout.height = 345;
    const QString d = dots;
    std::array<QString, 3> dot_names{d + "1", d + "2", d + "3"};
    if (prefix == "txtaltdns") dot_names[2] = "lblaltans3";
    return new AddressGroup(parent, rules_, prefix, dot_names, layout);
}

Ipv4Dialog::Ipv4Dialog(std::unique_ptr<tw::sim::hosts::Ipv4Store> store, tw::sim::UiPort& ui, QWidget* parent)
    : HostDialog("frmipv4properties", "Internet Protocol version 4 (TCP/IPV4) Properties", 5940, 6540, ui),
      store_(std::move(store)) {
    setParent(parent, windowFlags());
    auto* tab = new QTabWidget(this);
    tab->setObjectName("SSTab1");
    place(tab, 120, 120, 5700, 5640);
    auto* page = new QWidget;
    page->setObjectName("General");
    tab->addTab(page, "General");

    auto* intro = add_label(page, "Label1", kIntro, 120, 120, 5400, 840);
    intro->setWordWrap(true);

    QWidget* frame1 = add_frame(page, "Frame1", 120, 1020, 5400, 330);
    optipaddautomatically_ = add_option(frame1, "optipaddautomatically", "&Obtain an IP address automatically", 0, 0, 5000);
    QWidget* frame2 = add_frame(page, "Frame2", 120, 1380, 5400, 1680);
    optusefolloipadd_ = add_option(frame2, "optusefolloipadd", "U&se the following IP address:", 0, 0, 5000);
    lblipadd_ = add_label(frame2, "lblipadd", "&IP address:", 240, 420, 2300);
    lblsubnetmask_ = add_label(frame2, "lblsubnetmask", "S&ubnet mask:", 240, 840, 2300);
    lbldefgateway_ = add_label(frame2, "lbldefgateway", "&Default gateway:", 240, 1260, 2300);
    address_.reset(add_group(frame2, "txtipv4add", "picipaddress", "lblipv4add", 400));
    mask_.reset(add_group(frame2, "txtipv4submask", "picipsubnetmask", "lblipv4submask", 820));
    gateway_.reset(add_group(frame2, "txtipv4defgateway", "picdefgateway", "lblipv4defgateway", 1240));

    optdnsserveraddauto_ = add_option(page, "optdnsserveraddauto", "O&btain DNS server address automatically", 120, 3240, 5000);
    QWidget* frame3 = add_frame(page, "Frame3", 120, 3600, 5400, 1260);
    optusefollodnsserveradd_ = add_option(frame3, "optusefollodnsserveradd", "Us&e the following DNS server addresses", 0, 0, 5000);
    lblprefdnsserver_ = add_label(frame3, "lblprefdnsserver", "&Preferred DNS server:", 240, 420, 2300);
    lblaltdnsserver_ = add_label(frame3, "lblaltdnsserver", "&Alternate DNS server:", 240, 840, 2300);
    preferred_.reset(add_group(frame3, "txtprefdns", "picprefdnsserver", "lblprefdns", 400));
    alternate_.reset(add_group(frame3, "txtaltdns", "picaltdnsserver", "lblaltdns", 820));
    // The labels' access keys reach the first box of their field.
    lblipadd_->setBuddy(address_->first());
    lblsubnetmask_->setBuddy(mask_->first());
    lbldefgateway_->setBuddy(gateway_->first());
    lblprefdnsserver_->setBuddy(preferred_->first());
    lblaltdnsserver_->setBuddy(alternate_->first());

    cmdwireless_ = add_button(this, "cmdwireless", "Wireless", 1920, 6000);
    cmdok_ = add_button(this, "cmdok", "OK", 3240, 6000);
    QPushButton* cancel = add_button(this, "cmdcancel", "Cancel", 4560, 6000);
    cmdwireless_->hide();

    // The focus chain runs through the five fields in tab order, then to OK.
    AddressGroup* chain[] = {address_.get(), mask_.get(), gateway_.get(), preferred_.get(), alternate_.get()};
    for (int i = 0; i < 4; ++i) chain[i]->last()->set_next(chain[i + 1]->first());
    alternate_->last()->set_next(cmdok_);
    // Leaving the last address box is the moment to fill in the mask, since the address has been
    // passed through by then.
    address_->last()->on_leave([this] { classful_mask_rule(); });

    QWidget* order[] = {optipaddautomatically_, optusefolloipadd_};
    QWidget* previous = order[1];
    setTabOrder(order[0], order[1]);
    for (AddressGroup* g : chain)
        for (int i = 0; i < 4; ++i) {
            // setTabOrder links two widgets at a time, so previous carries the end of the chain
            // forward. The order is the two address options, the 20 boxes of the five fields, then
            // the buttons, the tab widget and the DNS options.
            setTabOrder(previous, g->box(i));
            previous = g->box(i);
        }
    for (QWidget* w : std::initializer_list<QWidget*>{cmdok_, cancel, cmdwireless_, tab, optdnsserveraddauto_,
                                                      optusefollodnsserveradd_}) {
        setTabOrder(previous, w);
        previous = w;
    }

    // These connections must come before load_ipv4_settings(), which picks options by emitting
    // clicked. Connected later, the handlers would miss it, and the boxes and labels would not
    // match the chosen options.
    connect(optipaddautomatically_, &QRadioButton::clicked, this, &Ipv4Dialog::address_automatic_clicked);
    connect(optusefolloipadd_, &QRadioButton::clicked, this, &Ipv4Dialog::address_typed_clicked);
    connect(optdnsserveraddauto_, &QRadioButton::clicked, this, &Ipv4Dialog::dns_automatic_clicked);
    connect(optusefollodnsserveradd_, &QRadioButton::clicked, this, &Ipv4Dialog::dns_typed_clicked);
    connect(cmdok_, &QPushButton::clicked, this, &Ipv4Dialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdwireless_, &QPushButton::clicked, this, &Ipv4Dialog::open_wireless);

    if (store_->kind() == "Wireless PC") cmdwireless_->show();
    load_ipv4_settings();
}

void Ipv4Dialog::load_ipv4_settings() {
    const auto row = store_->load();
    std::optional<Loading> loading;
    // The guard exists only when a row was found, and it lives until this method returns, so it
    // spans both the filling of the boxes and the option handlers below.
    if (row) loading.emplace(rules_);
    const tw::sim::hosts::Ipv4Row stored = row.value_or(tw::sim::hosts::Ipv4Row{});
    if (!stored.ipautomatic) {
        address_->show_value(stored.ipadd);
        mask_->show_value(stored.maskadd);
        gateway_->show_value(stored.defgateway);
    }
    if (!stored.dnsautomatic) {
        preferred_->show_value(stored.pref_dns);
        alternate_->show_value(stored.alt_dns);
    }
    // A typed address needs both the flag and a real value: with ipautomatic false but ipadd "UA"
    // or empty, the automatic branch is taken. The boxes are filled before this point because the
    // typed handlers leave their text alone.
    if (!stored.ipautomatic && is_address(stored.ipadd)) {
        choose(optusefolloipadd_);
        choose(optusefollodnsserveradd_);
    } else {
        choose(optipaddautomatically_);
        choose(optdnsserveraddauto_);
        if (stored.ipautomatic) {
            optusefolloipadd_->setChecked(false);
            optusefollodnsserveradd_->setChecked(false);
        }
    }
}

void Ipv4Dialog::disable_address_fields() {
    for (AddressGroup* g : {address_.get(), mask_.get(), gateway_.get()}) {
        for (int i = 0; i < 4; ++i) {
            g->box(i)->setEnabled(false);
            // The text is dropped, not just greyed out, so switching back to a typed address
            // starts with empty boxes.
            g->box(i)->clear();
        }
    }
    for (QLabel* l : {lblipadd_, lblsubnetmask_, lbldefgateway_}) l->setEnabled(false);
}

void Ipv4Dialog::address_automatic_clicked() {
    // The options are not auto-exclusive, so a click on one that is already checked unchecks it;
    // this line checks it again. The opposite option has to be unchecked by hand for the same
    // reason. setChecked does not emit clicked, so the handlers do not set each other off.
    optipaddautomatically_->setChecked(true);
    optdnsserveraddauto_->setEnabled(true);
    optusefolloipadd_->setChecked(false);
    disable_address_fields();
}

void Ipv4Dialog::address_typed_clicked() {
    optusefolloipadd_->setChecked(true);
    for (AddressGroup* g : {address_.get(), mask_.get(), gateway_.get()}) g->set_enabled(true);
    optipaddautomatically_->setChecked(false);
    optdnsserveraddauto_->setEnabled(false);
    // A typed address forces typed DNS servers. This runs dns_typed_clicked(), which enables the
    // DNS boxes and unchecks the automatic option disabled just above. Going back to an automatic
    // address enables that option again but leaves the DNS choice as it is.
    choose(optusefollodnsserveradd_);
    for (QLabel* l : {lblipadd_, lblsubnetmask_, lbldefgateway_}) l->setEnabled(true);
}

void Ipv4Dialog::dns_automatic_clicked() {
    optdnsserveraddauto_->setChecked(true);
    for (AddressGroup* g : {preferred_.get(), alternate_.get()}) {
        for (int i = 0; i < 4; ++i) {
            g->box(i)->setEnabled(false);
            g->box(i)->clear();
        }
    }
    lblprefdnsserver_->setEnabled(false);
    lblaltdnsserver_->setEnabled(false);
    optusefollodnsserveradd_->setChecked(false);
}

// Unlike the automatic handler, this one clears nothing, so stored servers written before it runs
// stay in their boxes.
void Ipv4Dialog::dns_typed_clicked() {
    optusefollodnsserveradd_->setChecked(true);
    preferred_->set_enabled(true);
    alternate_->set_enabled(true);
    lblprefdnsserver_->setEnabled(true);
    lblaltdnsserver_->setEnabled(true);
    optdnsserveraddauto_->setChecked(false);
}

void Ipv4Dialog::classful_mask_rule() {
    if (rules_.loading) return;
    // An incomplete address is reported and the focus sent back to its first box, leaving the mask
    // untouched. With quiet_address_leave_ set, the check is skipped and the mask is still
    // derived.
    if (address_->any_empty() && !quiet_address_leave_) {
        rules_.tell("invalid ip address,please check");
        focus_if_possible(address_->first());
        return;
    }
    tw::sim::hosts::Octets mask;
    if (tw::sim::hosts::classful_mask(address_->box(0)->text().toStdString(), mask)) mask_->write(mask);
}

void Ipv4Dialog::ok() {
    tw::sim::hosts::Ipv4Choice choice;
    // Because the options are independent, neither may be checked, which is passed on as none. The
    // texts are collected whatever the choice, so the store must go by the choice and not by
    // whether texts are present.
    choice.address = optusefolloipadd_->isChecked()        ? Choice::typed
                     : optipaddautomatically_->isChecked() ? Choice::automatic
                                                           : Choice::none;
    choice.ip = address_->texts();
    choice.mask = mask_->texts();
    choice.gateway = gateway_->texts();
    choice.dns = optdnsserveraddauto_->isChecked()       ? Choice::automatic
                 : optusefollodnsserveradd_->isChecked() ? Choice::typed
                                                         : Choice::none;
    choice.preferred = preferred_->texts();
    choice.alternate = alternate_->texts();
    tw::sim::hosts::Ipv4Outcome outcome;
    // If apply throws a standard exception, stored() reports it and returns false, and the dialog
    // stays open with its boxes intact. Otherwise the outcome's message and close flag act
    // separately: a message can appear with or without closing, and it comes before the close.
    if (!stored([&] { outcome = store_->apply(choice); })) return;
    if (!outcome.message.empty()) rules_.tell(outcome.message);
    if (outcome.close) close();
}

// The wireless dialog gets its store from this dialog's store and shares its ui. Nothing is read
// back afterwards, so the boxes here stay as they were.
void Ipv4Dialog::open_wireless() {
    // Modal: this dialog waits, keeping its own state, until it closes.
    auto* dialog = new WirelessDialog(store_->wireless(), rules_.ui, this);
    dialog->exec();
}

}  // namespace tw::ui
