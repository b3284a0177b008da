// Until the VLAN checks and the host devices exist, every check admits and
// every host-side command answers as if the path were clear.
#include "sim/reach/outside_checks.h"

#include "sim/app/sim.h"
#include "sim/reach/reply_texts.h"

namespace tw::sim {

bool vlan_reach_check(Sim&) { return true; }

bool is_default_gateway_ok(Sim&, const std::string&, const std::string&) { return true; }

void host_ping(Sim& sim, const std::string& target) { sim.interp.cmd_output = ping_success_text(target); }

void wireless_ping(Sim& sim, const std::string& target) { sim.interp.cmd_output = ping_success_text(target); }

void host_traceroute(Sim& sim, const std::string& target) {
    sim.interp.cmd_output = trace_block(target, TraceBlock::final_form);
}

void host_telnet(Sim&, const std::string&) {}

void server_login(Sim&, const std::string&) {}

}  // namespace tw::sim
