// The address entry boxes shared by every host dialog: an octet box is one
// small text box per octet; four of them with a dot between each pair form
// an address group that reads as one dotted field.
//
// A box carries four rules. The change rule checks the value once the box
// holds three characters: out of range, the learner is told, the box is
// emptied and keeps the focus; in range, the focus moves on along the
// dialog's chain. The arrow rule moves between the boxes of a group on Left
// and Right, and a "." typed after digits moves to the group's next box.
// The character filter drops every typed character but the digits and
// backspace; Enter does nothing in a box. A dialog may add a rule for the
// moment a box loses the focus.
// Only typing moves the focus: the change rule stays silent while the
// dialog writes values into its boxes (stored ones as it opens, a class mask
// filled in), so what the learner types next lands where they clicked or
// tabbed. A box entered by a click, a Tab or the chain holds its digits
// selected, so typing replaces them.
#pragma once

#include <QLineEdit>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "sim/hosts/dotted_fields.h"

class QLabel;

namespace tw::sim {
class UiPort;
}

namespace tw::ui {

// What every rule of a dialog's boxes shares: where messages go, and the
// dialog's loading flag.
struct DialogRules {
    explicit DialogRules(tw::sim::UiPort& port) : ui(port) {}
    tw::sim::UiPort& ui;
    bool loading = false;
    void tell(const std::string& text) const;
};

// Sets the flag for the life of the guard: while a dialog writes values
// into its boxes. Guards nest: the flag is put back as it was.
class Loading {
public:
    explicit Loading(DialogRules& rules) : rules_(rules), was_(rules.loading) { rules_.loading = true; }
    ~Loading() { rules_.loading = was_; }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

private:
    DialogRules& rules_;
    bool was_;
};

inline const QString kDigits = QStringLiteral("0123456789");
inline const QString kLettersDigits =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

// A text box that takes only the characters of its set, plus backspace;
// every other typed character is dropped without a word, and Enter does
// nothing in it. A dialog may add a rule for the moment the box loses the
// focus to another control of the dialog.
class FilteredBox : public QLineEdit {
    Q_OBJECT
public:
    FilteredBox(const QString& name, const QString& admitted, QWidget* parent);

    void on_leave(std::function<void()> rule) { leave_ = std::move(rule); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString admitted_;
    std::function<void()> leave_;
};

inline constexpr const char* kOctetRangeMessage = "Invalid ip address,please enter the value between 0-255";

class OctetBox : public FilteredBox {
    Q_OBJECT
public:
    OctetBox(const QString& name, DialogRules& rules, QWidget* parent);

    // The focus chain: where a valid value sends the focus (nowhere when null).
    void set_next(QWidget* next) { next_ = next; }
    // Arrow targets; a null target leaves the focus where it is.
    void set_arrows(QWidget* left, QWidget* right);
    // The valid range and the message that refuses a value outside it.
    void set_range(int lowest, int highest, const char* message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void change_rule();
    // Moves the focus along the chain or the group.
    void enter(QWidget* box);

    DialogRules& rules_;
    QWidget* next_ = nullptr;
    QWidget* left_ = nullptr;
    QWidget* right_ = nullptr;
    int lowest_ = 0;
    int highest_ = 255;
    const char* message_ = kOctetRangeMessage;
    bool clicked_in_ = false;  // the focus came with a click whose press is still to come
};

// The value of a box's leading digits, 0 when it starts with none (a run of
// digits too long for any octet reads as a value above every range).
long long octet_value(const QString& text);

// Gives a widget the focus when it can take it; a rule never sends the focus
// into a disabled or hidden box.
void focus_if_possible(QWidget* widget);

// Four octet boxes of one field, named prefix1 to prefix4, with the dot
// labels between them. They are chained to each other and their arrows move
// within the group; the last box's next control is set by the dialog.
class AddressGroup {
public:
    // Places in twips. With a picture name the boxes sit in a strip of the
    // window's colour (the picture box) at left, top; without one they sit
    // on the parent itself, offset by left, top.
    struct Layout {
        QString picture;
        int left = 0;
        int top = 0;
        int width = 2535;
        int height = 375;
        int box_width = 465;
        int box_height = 345;
        std::array<int, 4> box_left{0, 690, 1380, 2070};
        std::array<int, 3> dot_left{510, 1200, 1890};
    };

    // dot_names: the three dot labels' names.
    AddressGroup(QWidget* parent, DialogRules& rules, const QString& prefix, const std::array<QString, 3>& dot_names,
                 const Layout& layout, bool limit_three = true);

    QWidget* picture() const { return picture_; }
    OctetBox* box(int i) const { return boxes_[i]; }
    OctetBox* first() const { return boxes_[0]; }
    OctetBox* last() const { return boxes_[3]; }
    QLabel* dot(int i) const { return dots_[i]; }

    tw::sim::hosts::Octets texts() const;
    // Writes a stored dotted text into the boxes (split_dotted's rules).
    void show_value(const std::string& stored);
    // Writes four texts in box order, moving no focus; the box that holds
    // the focus keeps its digits selected.
    void write(const tw::sim::hosts::Octets& texts);
    bool any_empty() const;
    void set_enabled(bool on);
    void clear();
    void set_range(int lowest, int highest, const char* message);

private:
    DialogRules& rules_;
    QWidget* picture_ = nullptr;
    std::array<OctetBox*, 4> boxes_{};
    std::array<QLabel*, 3> dots_{};
};

}  // namespace tw::ui
