// The ping, trace and telnet of a host, and the address tests they share
// with the reachability engine. A host that no router serves reaches only an
// up interface of its own subnet (or through a default gateway the tests
// accept); a wireless PC only through its access point.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/device_lookup.h"
#include "sim/core/numbers.h"
#include "sim/hosts/handlers.h"
#include "sim/hosts/host_lookups.h"
#include "sim/hosts/server_settings.h"
#include "sim/hosts/wireless_reach.h"
#include "sim/core/lan_lookups.h"
#include "sim/core/reply_texts.h"
#include "sim/core/network_address.h"
#include "sim/switching/handlers.h"

namespace tw::sim {

namespace {

// The mask of the device's interface (or any device's, for an empty name)
// that holds exactly the address; empty when none does.
std::string mask_of(Sim& sim, const std::string& device, const std::string& address) {
    auto st = sim.db.query("SELECT d.dev_name, i.ip, i.mask FROM " + db::quote_ident(sim.tables.tbl_rout_dev) +
                               " d JOIN " + db::quote_ident(sim.tables.tbl_route_ip) +
                               " i ON d.dev_no = i.ref WHERE i.ip = ? ORDER BY i.rowid",
                           {address});
    while (st.next())
        if (st.text(1) == address && (device.empty() || core::same_ignoring_case(st.text(0), device))) return st.text(2);
    return {};
}

// The current device's gateway is exactly the router address, and the
// address lies in the device's own subnet.
bool gateway_is(Sim& sim, const std::string& router_ip, const std::string& router) {
    if (hosts::is_unset_address(router_ip) || hosts::get_host_default_gateway(sim) != router_ip) return false;
    return is_same_subnet(sim, router_ip, mask_of(sim, router, router_ip), sim.reach.path_src_ip);
}

struct ServingRouter {
    std::string ip, device;
};

// The router interfaces that serve the current device, in table order.
std::vector<ServingRouter> serving_routers(Sim& sim) {
    std::vector<ServingRouter> out;
    auto st = sim.db.query("SELECT mast_ip, mast_dev FROM sw_riplist WHERE sub_dev = ? ORDER BY rowid",
                           {sim.interp.cur_device_name});
    while (st.next()) out.push_back({st.text(0), st.text(1)});
    return out;
}

// A PC, work station or server that no router serves: the target must be an
// up interface, in the host's subnet or behind a gateway the tests accept,
// and reachable at layer 2.
bool host_reaches(Sim& sim, const std::string& target) {
    const auto row = hosts::up_interface_holding(sim, target);
    if (!row) return false;
    sim.interp.path_dest_ip = target;
    const bool layer2 = lan_leg_ok(sim, sim.interp.cur_device_name, target) && is_reachable_if_wireless(sim, target);
    const bool addressed = is_same_subnet(sim, target, row->mask, sim.reach.path_src_ip) ||
                           is_default_gateway_ok(sim, core::device_category(sim, row->device), row->device);
    return addressed && layer2;
}

bool is_wireless_console(Sim& sim) { return core::device_category(sim, sim.interp.cur_device_name) == "Wireless PC"; }

// The mask of the current device's own address: its interface that holds
// it, or for a switch its management address's mask.
std::string own_mask(Sim& sim, const std::string& own) {
    std::string mask = mask_of(sim, sim.interp.cur_device_name, own);
    if (mask.empty() && sim.interp.cur_device_type == 2 && core::read_device_variable(sim, "FastEthernet1_ip_address") == own)
        mask = core::read_device_variable(sim, "FastEthernet1_dec_mask").value_or("");
    return mask;
}

}  // namespace

bool is_same_subnet(Sim& sim, const std::string& address, const std::string& mask, const std::string& own) {
    // An unset or malformed address has no network, so it never shares one.
    const std::string own_net = network_address(own, own_mask(sim, own));
    return !own_net.empty() && own_net == network_address(address, mask);
}

bool is_default_gateway_ok(Sim& sim, const std::string& category, const std::string& device) {
    if (category == "Server") {
        // The mask comes from the router interface that holds the server's gateway.
        const auto server = hosts::load_server_settings(sim, device);
        return server && gateway_is(sim, server->serverdefgateway, std::string());
    }
    // Any router interface that serves the host may be its gateway: a port
    // divided into sub-interfaces serves one host through several of them.
    for (const auto& r : serving_routers(sim))
        if (gateway_is(sim, r.ip, r.device)) return true;
    return false;
}

bool host_gateway_allows(Sim& sim, const std::string& target) {
    const auto row = hosts::up_interface_holding(sim, target);
    if (is_same_subnet(sim, target, row ? row->mask : std::string(), sim.reach.path_src_ip)) return true;
    // The gateway must be the router the search starts from.
    for (const auto& r : serving_routers(sim))
        if (core::same_ignoring_case(r.device, sim.reach.path_cur_device) && gateway_is(sim, r.ip, r.device))
            return true;
    return false;
}

void host_ping(Sim& sim, const std::string& target) {
    sim.interp.cmd_output = host_reaches(sim, target) ? ping_success_text(target) : unreachable_text(target, false);
}

void host_traceroute(Sim& sim, const std::string& target) {
    std::string shown = target;
    bool reached = false;
    if (is_wireless_console(sim)) {
        const auto r = hosts::wireless_reach(sim, target);
        reached = r.outcome == hosts::WirelessOutcome::reached;
        shown = r.shown;
    } else {
        reached = host_reaches(sim, target);
    }
    sim.interp.cmd_output = reached ? trace_block(shown, TraceBlock::final_form) : unreachable_text(shown, true);
}

bool host_telnet_reaches(Sim& sim, const std::string& target) {
    std::string address = target;
    if (address.find('.') == std::string::npos) {
        if (const auto row = hosts::first_addressed_interface(sim, device_of_hostname(sim, target))) address = row->ip;
    }
    return is_wireless_console(sim) ? hosts::wireless_reach(sim, address).outcome == hosts::WirelessOutcome::reached
                                    : host_reaches(sim, address);
}

}  // namespace tw::sim
