// The console of the simulator window as an engine object: keys go in, the
// whole text and the caret come out. The Qt console widget forwards its keys
// here and shows text(); tests and the transcript runner drive it directly.
//
// Every key that reaches the database runs in one transaction; a database
// failure rolls the key's changes back and is reported in the console.
#pragma once

#include <string>

#include "sim/interfaces/link_state.h"

namespace tw::sim {

struct Sim;

namespace cli {

enum class Arrow { Up, Down, Left, Right, Delete };

class Console {
public:
    static constexpr char kEnter = '\r';
    static constexpr char kBackspace = 8;
    static constexpr char kCtrlZ = 26;
    static constexpr char kCtrlCaret = 30;

    explicit Console(Sim& sim) : sim_(sim), links_(sim) {}

    // One typed character (Enter, "?", Ctrl+Z, Backspace, Ctrl+^, Space, Tab
    // or any other character).
    void key(char c);
    // The arrow keys and Delete.
    void arrow(Arrow a);
    // Text pasted at the caret as it is, without the console's key handling.
    void paste(const std::string& text);
    // A click in the text: the caret goes back to the end of the prompt line.
    void click();

    const std::string& text() const;
    std::size_t caret() const;

private:
    void handle_key(char c);
    void enter();
    void result_handling();
    void end_of_key();
    void handle_word(const std::string& line);
    void question();
    void ctrl_z();
    void backspace();
    void completion(char c);
    void other_char(char c);
    // The character typed into the text at the caret.
    void insert_char(char c);
    void hidden_char(char c);
    void telnet_escape();

    Sim& sim_;
    LinkChangeWatch links_;  // the link facts each key's line changes
};

}  // namespace cli
}  // namespace tw::sim
