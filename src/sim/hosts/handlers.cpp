/*
 * Answers ipconfig/all with an empty text, without reading the simulator.
 */
#include "sim/hosts/handlers.h"

#include "sim/app/sim.h"

namespace tw::sim {

std::string ipconfig_all_cmd(Sim&) {
    return {};
}

}  // namespace tw::sim
