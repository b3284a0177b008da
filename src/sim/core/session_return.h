// Where a telnet session (or a server login) returns to: the device it was
// begun at, in the mode it was begun in. Sessions nest: one opened from a
// device reached by another returns to that device, which is still inside
// the session around it.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

namespace core {

// Notes the current device and mode as the way back of a session opened to
// target (as typed); the session is open from then on.
void note_session_start(Sim& sim, const std::string& target);

// Makes the noted device current again, in the noted mode; the console is
// then inside the session around it, if any.
void return_to_session_start(Sim& sim);

// Forgets every session, as a device chosen in the diagram does.
void forget_sessions(Sim& sim);

}  // namespace core
}  // namespace tw::sim
