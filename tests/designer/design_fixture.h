// A design over a temporary copy of the program folder, with a person whose
// answers the test scripts, and helpers that place and cable devices the
// way the canvas does.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "designer/core/design.h"
#include "support/program_folder.h"

namespace tw::test {

using designer::Answer;
using designer::DeviceRef;
using designer::Icon;
using designer::InterfaceChoice;
using designer::SlotModules;

class ScriptedPort : public designer::DesignerPort {
public:
    std::string input_hostname(const std::string& proposed) override {
        proposals.push_back(proposed);
        if (hostnames.empty()) return proposed;
        std::string name = hostnames.front();
        hostnames.pop_front();
        return name;
    }
    void message(const std::string& text, const std::string& title, Icon) override {
        messages.push_back(title + ": " + text);
    }
    bool confirm(const std::string& text, const std::string& title) override {
        messages.push_back(title + ": " + text);
        return take(confirms, true);
    }
    Answer ask_yes_no_cancel(const std::string& text, const std::string& title) override {
        messages.push_back(title + ": " + text);
        return take(answers, Answer::Yes);
    }
    bool ok_or_cancel(const std::string& text, const std::string& title) override {
        messages.push_back(title + ": " + text);
        return take(oks, true);
    }
    SlotModules choose_slot_modules(const std::string&) override { return take(slots, SlotModules{}); }
    std::optional<InterfaceChoice> choose_interface(const DeviceRef& device, const std::vector<std::string>& free,
                                                    const std::string&) override {
        offered.push_back(free);
        offered_to.push_back(device.hostname);
        if (interfaces.empty()) return InterfaceChoice{free.front(), false};
        auto choice = interfaces.front();
        interfaces.pop_front();
        return choice;
    }
    void configure_new_device(const DeviceRef& device) override { configured.push_back(device); }

    std::deque<std::string> hostnames;
    std::deque<bool> confirms;
    std::deque<Answer> answers;
    std::deque<bool> oks;
    std::deque<SlotModules> slots;
    std::deque<std::optional<InterfaceChoice>> interfaces;

    std::vector<std::string> proposals;
    std::vector<std::string> messages;
    std::vector<std::vector<std::string>> offered;
    std::vector<std::string> offered_to;
    std::vector<DeviceRef> configured;

private:
    template <class T>
    static T take(std::deque<T>& queue, T fallback) {
        if (queue.empty()) return fallback;
        T v = queue.front();
        queue.pop_front();
        return v;
    }
};

class DesignTest : public ::testing::Test {
protected:
    DesignTest() : design(folder.db(), port) { design.load(); }

    db::Db& db() { return folder.db(); }

    long long count(const std::string& sql, const std::vector<db::Value>& values = {}) {
        auto v = db().scalar(sql, values);
        return v ? std::get<std::int64_t>(*v) : 0;
    }
    std::string text(const std::string& sql, const std::vector<db::Value>& values = {}) {
        auto v = db().scalar(sql, values);
        return v ? db::to_text(*v) : std::string();
    }

    // Drops a palette model at (x, y) and names the device.
    void place(const std::string& model, double x, double y, const std::string& hostname) {
        port.hostnames.push_back(hostname);
        design.drop(x, y, model);
    }

    const designer::CanvasDevice& device(const std::string& hostname) {
        for (const auto& d : design.canvas_devices)
            if (d.hostname == hostname) return d;
        throw std::runtime_error("no device " + hostname);
    }

    // A cable of this kind from interface a of device A to interface b of
    // device B, dropped and clicked in the middle of their icons.
    void cable(const std::string& kind, const std::string& a, const std::string& if_a, const std::string& b,
               const std::string& if_b, bool dce_b = false) {
        port.interfaces.push_back(InterfaceChoice{if_a, false});
        port.interfaces.push_back(InterfaceChoice{if_b, dce_b});
        design.drop(device(a).x + 15, device(a).y + 15, kind);
        design.left_press(device(b).x + 15, device(b).y + 15);
    }

    ProgramFolder folder;
    ScriptedPort port;
    designer::Design design;
};

}  // namespace tw::test
