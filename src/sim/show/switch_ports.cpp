// The switch port shows: show interfaces trunk, show ip interface brief and
// show mac-address-table on a switch, and the port variables they share with
// the VLAN shows.
#include "sim/show/switch_ports.h"

#include "sim/app/sim.h"
#include "sim/show/builders.h"
#include "sim/show/lab_reads.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

namespace {

constexpr const char* kGigabitModel = "2970G-24T";

std::optional<long> whole_number(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
        return std::nullopt;
    return std::stol(text);
}

}  // namespace

std::vector<SwitchPort> switch_ports(Sim& sim) {
    std::vector<SwitchPort> ports;
    const std::string& device = sim.interp.cur_device_name;
    for (int n = 1; n <= kSwitchPorts; ++n) {
        const std::string prefix = "FastEthernet0/" + std::to_string(n);
        SwitchPort p;
        p.number = n;
        p.vlan = whole_number(device_variable(sim, device, prefix + "_vlan"));
        p.trunk = device_variable(sim, device, prefix + "_trunk_opmode") == "trunk";
        p.line = device_variable(sim, device, prefix + "_line");
        p.prot = device_variable(sim, device, prefix + "_prot");
        ports.push_back(std::move(p));
    }
    return ports;
}

std::string port_label(const ShowRun& run, int port) {
    return (run.device_model == kGigabitModel ? "ge0/" : "fa0/") + std::to_string(port);
}

std::string port_name(const ShowRun& run, int port) {
    return (run.device_model == kGigabitModel ? "GigabitEthernet0/" : "FastEthernet0/") + std::to_string(port);
}

void show_switch_interfaces_trunk(ShowRun& run) {
    std::vector<std::string> trunks;
    for (const auto& p : switch_ports(run.sim))
        if (p.trunk) trunks.push_back(pad(port_label(run, p.number), 8));
    std::string text = "Port    Mode    Enacpsulation    Status    Native vlan";
    for (const auto& t : trunks) text += kCrLf + t + "on      802.1q" + blanks(11) + "trunking      1";
    const auto table = [&](const std::string& heading, const std::string& value) {
        text += std::string(kCrLf) + kCrLf + "Port    " + heading;
        for (const auto& t : trunks) text += kCrLf + t + value;
    };
    table("vlans allowed on trunk", "1-4094");
    table("vlans allowed and active in management domain ", "1");
    table("vlans in spanning tree forwarding state and not pruned", "1");
    run.sim.console.show_output = text + kCrLf;
}

void show_switch_ip_interface_brief(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    const std::string& device = sim.interp.cur_device_name;
    out.write_line("Interface             IP-Address            OK?     Method      Status    Protocol");
    out.write_line("vlan 1                " + pad(device_variable(sim, device, "FastEthernet1_ip_address", true), 22) +
                   "YES     Manual       " + pad(device_variable(sim, device, "FastEthernet1_line", true), 11) +
                   device_variable(sim, device, "FastEthernet1_prot", true));
    for (const auto& p : switch_ports(sim))
        out.write_line(pad(port_name(run, p.number), 22) + "Unassigned" + blanks(12) + "YES     Manual       " +
                       pad(p.line, 11) + p.prot);
}

void show_switch_mac_address_table(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    out.write_line("MAC Address Table");
    out.write_line(std::string(41, '-'));
    out.write_line("Vlan    Mac Address       Type    Ports");
    out.write_line(std::string(41, '-'));
    long count = 0;
    auto st = sim.db.query("SELECT vla_num, mac_addr, type, ports FROM mac_addr ORDER BY rowid");
    while (st.next()) {
        out.write_line(std::to_string(st.integer(0)) + blanks(6) + pad(st.text(1), 18) + pad(st.text(2), 8) + st.text(3));
        if (!st.is_null(1)) ++count;
    }
    out.write_line("Total Mac Addresses for this criterion:" + std::to_string(count));
}

}  // namespace tw::sim::show
