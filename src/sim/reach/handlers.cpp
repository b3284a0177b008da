/*
 * Each command defined here returns at once and leaves the Sim untouched.
 */
#include "sim/reach/handlers.h"

#include "sim/app/sim.h"

namespace tw::sim {

void ping_cmd(Sim&) {
}

void traceroute_cmd(Sim&) {
}

void tracert_cmd(Sim&) {
}

void telnet_cmd(Sim&) {
}

void clear_arp_cache_cmd(Sim&) {
}

}  // namespace tw::sim
