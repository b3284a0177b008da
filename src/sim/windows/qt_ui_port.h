// Message boxes and questions of the engine, shown as Qt dialogs.
#pragma once

#include <QWidget>

#include <functional>

#include "sim/app/ui_port.h"

namespace tw::ui {

// The window a message box or question belongs to: the modal dialog or the
// window the person works in (a host dialog over the simulator window), so
// the box opens centred over it; fallback when no window of ours is active.
QWidget* message_owner(QWidget* fallback);

class QtUiPort : public tw::sim::UiPort {
public:
    // The window a box goes over when no window of ours is active.
    void set_owner(std::function<QWidget*()> owner) { owner_ = std::move(owner); }
    void message(const std::string& text, const std::string& title) override;
    tw::sim::Answer ask(const std::string& text, const std::string& title, bool with_cancel) override;
    tw::sim::Answer ask_default_no(const std::string& text, const std::string& title) override;

private:
    QWidget* owner() const { return owner_ ? owner_() : nullptr; }

    std::function<QWidget*()> owner_;
};

}  // namespace tw::ui
