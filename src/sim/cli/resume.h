// "resume <n>": back to the device a telnet session with that number reached.
#pragma once

namespace tw::sim {

struct Sim;

namespace cli {

// Makes the device whose telnet session number (or hostname) is the line's
// second word current again, in user mode. An unknown number changes nothing.
void resume_session(Sim& sim);

}  // namespace cli
}  // namespace tw::sim
