#include "sim/interfaces/handlers.h"

#include "sim/app/sim.h"

namespace tw::sim {

void set_int_config_vars(Sim&, const std::vector<std::string>&, const std::string&) {
}

bool int_has_address(Sim&) {
    return false;
}

void create_subinterface(Sim&) {
}

void frame_relay_map_cmd(Sim&) {
}

void no_frame_relay_map_cmd(Sim&) {
}

void clear_subint_address(Sim&) {
}

bool subint_ip_in_use(Sim&, const std::string&) {
    return false;
}

void set_subint_address(Sim&, const std::string&, const std::string&) {
}

void set_subint_dlci(Sim&, int) {
}

void clear_int_address(Sim&, const std::string&, const std::string&) {
}

void isdn_l2_state(Sim&) {
}

void frame_l2_state(Sim&) {
}

bool int_ip_in_use(Sim&, const std::string&, const std::string&, const std::string&) {
    return false;
}

void set_int_address(Sim&, const std::string&, const std::string&, const std::string&, const std::string&) {
}

void add_eth_iplist(Sim&, const std::string&, const std::string&) {
}

}  // namespace tw::sim
