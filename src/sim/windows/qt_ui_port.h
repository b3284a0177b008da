// Message boxes and questions of the engine, shown as Qt dialogs.
#pragma once

#include <QWidget>

#include "sim/app/ui_port.h"

namespace tw::ui {

class QtUiPort : public tw::sim::UiPort {
public:
    void set_parent(QWidget* parent) { parent_ = parent; }
    void message(const std::string& text, const std::string& title) override;
    tw::sim::Answer ask(const std::string& text, const std::string& title, bool with_cancel) override;

private:
    QWidget* parent_ = nullptr;
};

}  // namespace tw::ui
