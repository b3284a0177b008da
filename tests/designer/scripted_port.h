// A person whose answers to the designer's questions a test scripts, and
// who keeps every question, message and dialog the design showed.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "designer/core/designer_port.h"

namespace tw::test {

using designer::Answer;
using designer::DeviceRef;
using designer::Icon;
using designer::InterfaceChoice;
using designer::SlotModules;

// Answers the design's questions from queues that a test fills beforehand, and keeps records the
// test reads afterwards. Each kind of question has its own queue, used front first; an empty queue
// gives a default that lets the action go on, such as yes or the proposed hostname. Answers left
// over stay queued for the next question of their kind.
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
    // Unlike the other questions, this one leaves no record.
    SlotModules choose_slot_modules(const std::string&) override { return take(slot_choices, SlotModules{}); }
    std::optional<InterfaceChoice> choose_interface(const DeviceRef& device, const std::vector<std::string>& free,
                                                    const std::string&) override {
        offered.push_back(free);
        offered_to.push_back(device.hostname);
        // Does not use take, whose fallback would be evaluated on each call: free.front() is
        // undefined for an empty list and is reached here only when nothing is queued. A queued
        // empty optional means that no interface was chosen.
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
    std::deque<SlotModules> slot_choices;
    std::deque<std::optional<InterfaceChoice>> interfaces;

    std::vector<std::string> proposals;
    // Messages and yes/no questions share this list, so back() is the last thing shown of either
    // sort.
    std::vector<std::string> messages;
    // Filled in step with offered_to: the same position in both gives the list and its device.
    std::vector<std::vector<std::string>> offered;
    std::vector<std::string> offered_to;
    std::vector<DeviceRef> configured;

private:
    // T is deduced from both arguments, so the fallback must have exactly the queue's element
    // type.
    template <class T>
    static T take(std::deque<T>& queue, T fallback) {
        if (queue.empty()) return fallback;
        T v = queue.front();
        queue.pop_front();
        return v;
    }
};

}  // namespace tw::test
