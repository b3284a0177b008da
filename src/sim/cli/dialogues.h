// The console's dialogues: device passwords and their hidden prompt, the
// server login of a host's telnet, the copy dialogue with the lab's TFTP
// server and the reload question. Each step reads and rewrites the console
// state in sim.console.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

namespace cli {

// Read at the first Enter after the start screen: the line password (asked
// at once) and the enable password or secret (asked after the next accepted
// line).
void load_console_password(Sim& sim);
void load_enable_password(Sim& sim);
void load_enable_secret(Sim& sim);

// Compares the hidden characters with the expected password.
void check_typed_password(Sim& sim, const std::string& expected);

// The two Enter steps of a server login.
void take_login_user(Sim& sim);
void check_server_login(Sim& sim);

// The copy dialogue, one step per question.
void copy_to_host_address(Sim& sim);
void copy_to_host_filename(Sim& sim);
void copy_from_host_address(Sim& sim);
void copy_from_host_filename(Sim& sim);

// "reload": asks whether to save, shows the boot text and, answered No,
// throws the configuration away. text is the console text built so far.
void reload_dialogue(Sim& sim, std::string text);

}  // namespace cli
}  // namespace tw::sim
