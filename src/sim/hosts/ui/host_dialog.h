// What the host dialogs have in common: a fixed-size window without minimise
// or maximise button, laid out on its design grid in twips, whose buttons
// are pressed only by a click or the space bar (neither Enter nor Esc
// presses one), and which goes away when it closes. Each carries the rules
// of its address boxes.
#pragma once

#include <QDialog>

#include "sim/hosts/ui/octet_box.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace tw::ui {

class HostDialog : public QDialog {
    Q_OBJECT
public:
    HostDialog(const char* name, const QString& caption, int width, int height, tw::sim::UiPort& ui);

    DialogRules& rules() { return rules_; }

protected:
    // Runs a store's write; a failing statement is reported and the dialog
    // stays open with what the person typed. True when stored.
    template <typename Write>
    bool stored(Write write) {
        try {
            write();
            return true;
        } catch (const std::exception& e) {
            rules_.tell(std::string("The settings could not be stored: ") + e.what());
            return false;
        }
    }

    void keyPressEvent(QKeyEvent* event) override;

    // Controls at their design places, in twips.
    QLabel* add_label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                      int height = 285);
    QPushButton* add_button(QWidget* parent, const char* name, const QString& text, int left, int top,
                            int width = 1215, int height = 375);
    // Option buttons stand in different containers or are tied together by
    // the dialog's own handlers, so the toolkit never unchecks one by itself.
    QRadioButton* add_option(QWidget* parent, const char* name, const QString& text, int left, int top,
                             int width, int height = 285);
    // A plain container (a frame without caption or border).
    QWidget* add_frame(QWidget* parent, const char* name, int left, int top, int width, int height);

    DialogRules rules_;
};

// A stored value as its box shows it: "UA" (not set) as an empty box.
QString shown_value(const std::string& stored);

// Chooses an option button as a click would: checked, then its handler.
void choose(QRadioButton* option);

}  // namespace tw::ui
