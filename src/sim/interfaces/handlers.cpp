/*
 * Gives add_eth_iplist an empty body that ignores its arguments.
 */
#include "sim/interfaces/handlers.h"

#include "sim/app/sim.h"

namespace tw::sim {

void add_eth_iplist(Sim&, const std::string&, const std::string&) {
}

}  // namespace tw::sim
