// A lab load's progress shown in a window's progress bar, which is visible
// only while the load runs.
#pragma once

#include <QProgressBar>

#include "sim/labfiles/load_pipelines.h"

namespace tw::ui {

class BarProgress : public tw::sim::labfiles::ProgressSink {
public:
    explicit BarProgress(QProgressBar* bar) : bar_(bar) {}
    void begin(int maximum) override {
        bar_->setRange(0, maximum);
        bar_->setValue(0);
        bar_->show();
    }
    void step(int value) override { bar_->setValue(value); }
    void end() override { bar_->hide(); }

private:
    QProgressBar* bar_;
};

}  // namespace tw::ui
