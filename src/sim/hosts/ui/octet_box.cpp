#include "sim/hosts/ui/octet_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "sim/app/ui_port.h"
#include "sim/windows/proportional_resize.h"

namespace tw::ui {

long long octet_value(const QString& text) {
    long long value = 0;
    for (const QChar c : text) {
        if (c < '0' || c > '9') break;
        value = std::min(value * 10 + (c.unicode() - '0'), 1000000LL);
    }
    return value;
}

void DialogRules::tell(const std::string& text) const { ui.message(text, "Kestrix"); }

void focus_if_possible(QWidget* widget) {
    if (widget && widget->isEnabled() && widget->isVisibleTo(widget->window())) widget->setFocus(Qt::OtherFocusReason);
}

FilteredBox::FilteredBox(const QString& name, const QString& admitted, QWidget* parent)
    : QLineEdit(parent), admitted_(admitted) {
    setObjectName(name);
}

void FilteredBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter does nothing in a box, and presses no button either.
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!typed.isEmpty() && !shortcut && key != Qt::Key_Backspace && !admitted_.contains(typed.front())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void FilteredBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A message box or another window taking the focus is no leaving.
    const auto reason = event->reason();
    if (!leave_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (window()->isVisible()) leave_();
}

OctetBox::OctetBox(const QString& name, DialogRules& rules, QWidget* parent)
    : FilteredBox(name, kDigits, parent), rules_(rules) {
    setAlignment(Qt::AlignCenter);
    setTextMargins(0, 0, 0, 0);
    connect(this, &QLineEdit::textChanged, this, &OctetBox::change_rule);
}

void OctetBox::set_arrows(QWidget* left, QWidget* right) {
    left_ = left;
    right_ = right;
}

void OctetBox::set_range(int lowest, int highest, const char* message) {
    lowest_ = lowest;
    highest_ = highest;
    message_ = message;
}

void OctetBox::change_rule() {
    if (rules_.loading || text().size() < 3) return;
    const long long value = octet_value(text());
    if (value < lowest_ || value > highest_) {
        // Message first, then the box emptied, then the focus back in it.
        rules_.tell(message_);
        clear();
        setFocus(Qt::OtherFocusReason);
        return;
    }
    enter(next_);
}

void OctetBox::enter(QWidget* box) {
    focus_if_possible(box);
    // Moved into, a box's digits are typed over.
    if (auto* line = qobject_cast<QLineEdit*>(box); line && line->hasFocus()) line->selectAll();
}

void OctetBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        QLineEdit::keyPressEvent(event);
        focus_if_possible(key == Qt::Key_Left ? left_ : right_);
        return;
    }
    // An address is typed as it is written: the dot after typed digits
    // moves to the next box of the group. A box just moved into holds its
    // digits selected, so the dot after a full octet (whose third digit
    // moved on already) is dropped there.
    if (event->text() == "." && !text().isEmpty() && selectedText() != text()) {
        event->accept();
        enter(right_);
        return;
    }
    FilteredBox::keyPressEvent(event);
}

void OctetBox::focusInEvent(QFocusEvent* event) {
    FilteredBox::focusInEvent(event);
    // Clicked into, a box's digits are typed over, as after a Tab; the
    // click's own press would place the caret, so it selects them again.
    if (event->reason() == Qt::MouseFocusReason) {
        selectAll();
        clicked_in_ = true;
    }
}

void OctetBox::focusOutEvent(QFocusEvent* event) {
    clicked_in_ = false;
    FilteredBox::focusOutEvent(event);
}

void OctetBox::mousePressEvent(QMouseEvent* event) {
    FilteredBox::mousePressEvent(event);
    if (clicked_in_) selectAll();
    clicked_in_ = false;
}

AddressGroup::AddressGroup(QWidget* parent, DialogRules& rules, const QString& prefix,
                           const std::array<QString, 3>& dot_names, const Layout& layout, bool limit_three)
    : rules_(rules) {
    QWidget* holder = parent;
    int dx = layout.left, dy = layout.top;
    if (!layout.picture.isEmpty()) {
        picture_ = new QWidget(parent);
        picture_->setObjectName(layout.picture);
        place(picture_, layout.left, layout.top, layout.width, layout.height);
        holder = picture_;
        dx = dy = 0;
    }
    for (int i = 0; i < 4; ++i) {
        boxes_[i] = new OctetBox(prefix + QString::number(i + 1), rules, holder);
        if (limit_three) boxes_[i]->setMaxLength(3);
        place(boxes_[i], dx + layout.box_left[i], dy, layout.box_width, layout.box_height);
    }
    for (int i = 0; i < 3; ++i) {
        dots_[i] = new QLabel(".", holder);
        dots_[i]->setObjectName(dot_names[i]);
        place(dots_[i], dx + layout.dot_left[i], dy, 120, layout.box_height);
    }
    for (int i = 0; i < 4; ++i) {
        if (i < 3) boxes_[i]->set_next(boxes_[i + 1]);
        boxes_[i]->set_arrows(i > 0 ? boxes_[i - 1] : nullptr, i < 3 ? boxes_[i + 1] : nullptr);
    }
}

tw::sim::hosts::Octets AddressGroup::texts() const {
    tw::sim::hosts::Octets out;
    for (int i = 0; i < 4; ++i) out[i] = boxes_[i]->text().toStdString();
    return out;
}

void AddressGroup::show_value(const std::string& stored) {
    tw::sim::hosts::Octets parts;
    if (tw::sim::hosts::split_dotted(stored, parts)) write(parts);
}

void AddressGroup::write(const tw::sim::hosts::Octets& texts) {
    // Written, not typed: no box moves the focus on (a mask filled in while
    // the learner clicks into the next field must not pull the focus away).
    Loading quiet(rules_);
    for (int i = 0; i < 4; ++i) {
        boxes_[i]->setText(QString::fromStdString(texts[i]));
        if (boxes_[i]->hasFocus()) boxes_[i]->selectAll();
    }
}

bool AddressGroup::any_empty() const {
    for (const OctetBox* b : boxes_)
        if (b->text().isEmpty()) return true;
    return false;
}

void AddressGroup::set_enabled(bool on) {
    for (OctetBox* b : boxes_) b->setEnabled(on);
}

void AddressGroup::clear() {
    for (OctetBox* b : boxes_) b->clear();
}

void AddressGroup::set_range(int lowest, int highest, const char* message) {
    for (OctetBox* b : boxes_) b->set_range(lowest, highest, message);
}

}  // namespace tw::ui
