// Where a telnet session (or a server login) returns to: the device it was
// begun at, in the mode it was begun in.
#pragma once

namespace tw::sim {

struct Sim;

namespace core {

// Notes the current device and mode as the session's way back.
void note_session_start(Sim& sim);

// Makes the noted device current again, in the noted mode.
void return_to_session_start(Sim& sim);

}  // namespace core
}  // namespace tw::sim
