// A simulator over a temporary copy of the program folder with all its
// windows, and a person whose answers the test scripts.
#pragma once

#include <QSettings>

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sim/app/sim.h"
#include "sim/windows/window_placement.h"
#include "sim/windows/window_set.h"
#include "support/program_folder.h"

namespace tw::test {

class RecordingUi : public tw::sim::UiPort {
public:
    void message(const std::string& text, const std::string& title) override {
        messages.push_back(title + ": " + text);
    }
    tw::sim::Answer ask(const std::string& text, const std::string& title, bool) override {
        messages.push_back(title + ": " + text);
        if (answers.empty()) return tw::sim::Answer::Yes;
        const tw::sim::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<std::string> messages;
    std::deque<tw::sim::Answer> answers;
};

class WindowsTest : public ::testing::Test {
protected:
    WindowsTest() : sim(folder.db(), folder.path(), ui), windows(sim) {
        tw::ui::window_settings()->clear();
    }

    ProgramFolder folder;
    RecordingUi ui;
    tw::sim::Sim sim;
    tw::ui::WindowSet windows;
};

}  // namespace tw::test
