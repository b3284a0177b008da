// What a person does at the simulator window, written as text: lines typed
// into the console with keys in braces ({Tab}, {Ctrl+Z}, {pwd:amber} ...),
// a click on a device of the diagram ({click:WS1}), and the OK of a host
// dialog with the values typed into it ({ipv4:...}, {server:...} ...). The
// transcript runner replays transcripts with it, and tw-make-labs configures
// the shipped lab exercises with it. tests/transcripts/README.md documents
// the notation.
#pragma once

#include <string>
#include <vector>

#include "sim/app/sim.h"
#include "sim/cli/console.h"

namespace tw::transcript {

struct Token {
    enum Kind { Text, Key, Arrowkey, Password, Answer, Message, Action } kind;
    std::string text;  // pasted text, password, message text, or the action's arguments
    char key = 0;
    sim::cli::Arrow arrow = sim::cli::Arrow::Up;
    sim::Answer answer = sim::Answer::Yes;
    std::string action;  // "click", "ipv4", ...
};

// Splits a line of input into pasted text, brace keys and actions; error
// names what it could not read.
std::vector<Token> parse_input(const std::string& line, std::string& error);

// True when the line ends with a key or an action (messages and answers
// named after it aside), after which Enter is not pressed.
bool ends_without_enter(const std::vector<Token>& tokens);

// Types the keys a token stands for at the console: its pasted text, its key
// or arrow key, or its password one key per character. Returns false for a
// token that types nothing (an answer, a message, an action).
bool type_keys(sim::cli::Console& console, const Token& token);

// Carries out an action token on the lab: a click switches the console to the
// device, as the diagram does; a dialog's values are stored for the current
// device as the dialog's OK stores them, and what the dialog would tell the
// person goes to sim.ui as a message. Returns an error text, empty on success.
std::string run_action(sim::Sim& sim, const Token& action);

}  // namespace tw::transcript
