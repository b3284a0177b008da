/*
 * Command handlers that return without reading or changing the Sim, and two lease getters that
 * give one fixed answer whatever interface and device they are asked about.
 */
#include "sim/security/handlers.h"

#include "sim/app/sim.h"

namespace tw::sim {

void access_list_cmd(Sim&, const std::string&) {
}

void ext_access_list_cmd(Sim&) {
}

void ip_access_group_cmd(Sim&, const std::string&) {
}

void no_ip_access_group_cmd(Sim&, const std::string&) {
}

void named_acl_cmd(Sim&) {
}

void named_acl_entry_cmd(Sim&) {
}

void no_access_list_cmd(Sim&) {
}

void ip_nat_cmd(Sim&) {
}

void ip_nat_pool_cmd(Sim&) {
}

void no_ip_nat_static_cmd(Sim&) {
}

void no_ip_nat_pool_cmd(Sim&) {
}

void ip_dhcp_pool_cmd(Sim&) {
}

void ip_address_dhcp_cmd(Sim&) {
}

void no_ip_address_dhcp_cmd(Sim&) {
}

void clear_ip_dhcp_binding_cmd(Sim&) {
}

void show_ip_dhcp_binding(Sim&) {
}

std::string dhcp_int_ip(Sim&, const std::string&, const std::string&) {
    return "UA";
}

std::string dhcp_int_mask(Sim&, const std::string&, const std::string&) {
    // An empty mask would mean that no server serves the interface any more, so having no lease is
    // told by "UA".
    return "UA";
}

}  // namespace tw::sim
