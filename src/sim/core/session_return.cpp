/*
 * Keeps the way back from nested sessions. The saved fields in the interpreter hold the innermost
 * return point and outer_sessions stacks the ones around it, so starting a session pushes and
 * returning pops.
 */
#include "sim/core/session_return.h"

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"

namespace tw::sim::core {

void note_session_start(Sim& sim, const std::string& target) {
    auto& in = sim.interp;
    auto& c = sim.console;
    // Without an open session the saved fields are leftovers and must not be stacked. Going from A
    // to B and on to C, the second start stacks A and then saves B.
    if (c.telnet_session_active)
        in.outer_sessions.push_back({in.saved_hostname, in.saved_device_name, in.saved_target, in.saved_mode});
    in.saved_hostname = in.cur_hostname;
    in.saved_device_name = in.cur_device_name;
    in.saved_target = target;
    // The values are matched to the members of SavedMode by position, so their order matters. They
    // are copied before enable_pwd_due is cleared below.
    in.saved_mode = {in.cur_prompt,       in.cur_config_if,        in.cur_interface, in.cur_switch_port,
                     in.cur_subif_num,    in.cur_routing_protocol, in.cur_bgp_as,    in.cur_route_map,
                     in.cur_route_map_seq, c.enable_pwd_due,       c.enable_pwd,      c.enable_pwd_len};
    // The enable password still due belongs to this device: the session's
    // device does not ask for it, and the way back does.
    c.enable_pwd_due = false;
    c.telnet_session_active = true;
}

void return_to_session_start(Sim& sim) {
    auto& in = sim.interp;
    // This is a reference, so everything must be read from it before the outer session's mode is
    // moved in below.
    const SavedMode& m = in.saved_mode;
    in.cur_hostname = in.saved_hostname;
    in.cur_device_name = in.saved_device_name;
    // A device whose type is not found leaves the current type unchanged.
    if (const auto type = device_type_of(sim, in.cur_device_name)) in.cur_device_type = *type;
    in.cur_prompt = m.prompt;
    in.cur_config_if = m.config_if;
    in.cur_interface = m.interface;
    in.cur_switch_port = m.switch_port;
    in.cur_subif_num = m.subif_num;
    in.cur_routing_protocol = m.routing_protocol;
    in.cur_bgp_as = m.bgp_as;
    in.cur_route_map = m.route_map;
    in.cur_route_map_seq = m.route_map_seq;
    auto& c = sim.console;
    c.enable_pwd_due = m.enable_pwd_due;
    c.enable_pwd = m.enable_pwd;
    c.enable_pwd_len = m.enable_pwd_len;
    c.telnet_session_active = !in.outer_sessions.empty();
    if (in.outer_sessions.empty()) return;
    auto& outer = in.outer_sessions.back();
    in.saved_hostname = std::move(outer.hostname);
    in.saved_device_name = std::move(outer.device_name);
    in.saved_target = std::move(outer.target);
    in.saved_mode = std::move(outer.mode);
    in.outer_sessions.pop_back();
}

void forget_sessions(Sim& sim) {
    // With the flag off, the next start overwrites the saved fields without stacking them.
    sim.console.telnet_session_active = false;
    sim.interp.outer_sessions.clear();
}

}  // namespace tw::sim::core
