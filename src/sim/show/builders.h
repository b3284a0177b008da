// The output builders of the show dispatcher. Each writes its lines into the
// show scratch buffer (or the show output text where noted) for the current
// device; the dispatcher reads the buffer back.
#pragma once

#include <string>

#include "sim/show/show_run.h"

namespace tw::sim::show {

// The key after the dispatcher's normalisation of the current command line.
std::string normalised_key(Sim& sim, const std::string& key);
// Whether a branch or a section of the template file answers the key.
bool key_has_answer(Sim& sim, const std::string& key);

// Switch VLAN and VTP. show vlan sets the show output text itself.
void show_switch_vlan(ShowRun& run);
void show_switch_vlan_membership(ShowRun& run);
void show_switch_vtp_status(ShowRun& run);

// Switch ports and the MAC address table. The trunk view sets the show
// output text itself.
void show_switch_interfaces_trunk(ShowRun& run);
void show_switch_ip_interface_brief(ShowRun& run);
void show_switch_mac_address_table(ShowRun& run);

// Telnet sessions and frame relay. The two pre-steps may rewrite the key;
// show_frame_relay_pvc returns false when it ends the dispatch early.
void show_interfaces_serial(ShowRun& run);
bool show_frame_relay_pvc(ShowRun& run);
void show_sessions(ShowRun& run);
void show_users(ShowRun& run);
void show_frame_relay_map(ShowRun& run);
void show_frame_relay_lmi(ShowRun& run);

// Access lists and NAT.
void show_access_list(ShowRun& run);
void show_ip_nat_translations(ShowRun& run);

// The show template file. show_from_template returns false when the loopback
// check ends the dispatch early.
void show_interface_template(ShowRun& run);
bool show_from_template(ShowRun& run);
void show_ip_interface_brief(ShowRun& run);
void show_ip_arp(ShowRun& run);
void show_ipv6_interface(ShowRun& run);

void show_router_running_config(ShowRun& run);
void show_ip_ospf(ShowRun& run);
void show_ip_ospf_neighbor(ShowRun& run);
void show_ip_ospf_database(ShowRun& run);
void show_ip_eigrp_neighbors(ShowRun& run);
void show_ip_eigrp_topology(ShowRun& run);
void show_ip_protocols(ShowRun& run);
void show_ip_route(ShowRun& run);
void show_protocols(ShowRun& run);
void show_controllers(ShowRun& run, const std::string& typed_words);

}  // namespace tw::sim::show
