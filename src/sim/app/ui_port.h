// What the engine needs to ask or tell the person. The Qt side implements it
// with message boxes and file dialogs; tests script it.
#pragma once

#include <string>

namespace tw::sim {

enum class Answer { Yes, No, Cancel };

class UiPort {
public:
    virtual ~UiPort() = default;
    virtual void message(const std::string& text, const std::string& title) = 0;
    virtual Answer ask(const std::string& text, const std::string& title, bool with_cancel) = 0;
    // A Yes/No question whose Yes cannot be undone (a file replaced): its
    // default button, the one Enter presses, is No.
    virtual Answer ask_default_no(const std::string& text, const std::string& title) {
        return ask(text, title, false);
    }
};

// Answers every question with a fixed answer and records the last message;
// for headless runs and tests.
class ScriptedUi : public UiPort {
public:
    void message(const std::string& text, const std::string& title) override {
        last_message = text;
        last_title = title;
    }
    Answer ask(const std::string& text, const std::string& title, bool) override {
        last_message = text;
        last_title = title;
        return next_answer;
    }
    Answer next_answer = Answer::Yes;
    std::string last_message;
    std::string last_title;
};

}  // namespace tw::sim
