// The switch port shows: show interfaces trunk, show ip interface brief and
// show mac-address-table on a switch, and the port variables they share with
// the VLAN shows.
#include "sim/show/switch_ports.h"

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/show/builders.h"
#include "sim/show/lab_reads.h"
#include "sim/core/show_text.h"
#include "sim/switching/handlers.h"

namespace tw::sim::show {

namespace {

// Turns the port variables of the current switch into SwitchPort records and prints the trunk,
// interface brief and MAC address tables. switch_ports does the reading for the first two, with
// whole_number keeping odd text from being taken for a number. The trunk show then joins its
// tables into one string for console.show_output, while the other two write line by line to
// show_scratch.
std::optional<long> whole_number(const std::string& text) {
    // Nine digits at most, up to 999999999, fit even a 32-bit long, so stol can't go out of range.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9)
        return std::nullopt;
    return std::stol(text);
}

// VLAN numbers as a list with runs joined: "1,10-12,20".
std::string vlan_list(const std::vector<long>& numbers) {
    // The numbers must be ascending for runs to be found, which active_vlans sees to. For 1, 10,
    // 11, 12, 20 the second pass has i = 1 and last = 3 and writes "10-12".
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::size_t last = i;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1) ++last;
        text += (text.empty() ? "" : ",") + std::to_string(numbers[i]);
        if (last > i) text += "-" + std::to_string(numbers[last]);
        // Jumps to the end of the run; the loop's own step then moves to the number after it.
        i = last;
    }
    return text;
}

}  // namespace

// Reads the variables afresh on each call, in the order switch_ports_of gives, and that order
// decides how the tables list the ports.
std::vector<SwitchPort> switch_ports(Sim& sim) {
    std::vector<SwitchPort> ports;
    const std::string& device = sim.interp.cur_device_name;
    for (const auto& name : core::switch_ports_of(sim, device)) {
        SwitchPort p;
        p.name = name;
        // "FastEthernet0/3" gives 3. With no slash, npos + 1 wraps to 0, so the whole name is
        // tested and the number becomes 0.
        p.number = whole_number(name.substr(name.rfind('/') + 1)).value_or(0);
        // The empty optional is kept rather than turned into a default, because the VLAN shows
        // skip a port without a VLAN.
        p.vlan = whole_number(device_variable(sim, device, name + "_vlan"));
        p.trunk = device_variable(sim, device, name + "_trunk_opmode") == "trunk";
        p.shut = device_variable(sim, device, name + "_shutdown") == "down";
        p.line = device_variable(sim, device, name + "_line");
        p.prot = device_variable(sim, device, name + "_prot");
        ports.push_back(std::move(p));
    }
    return ports;
}

std::string port_label(const SwitchPort& port) {
    const char* kind = port.name.rfind("GigabitEthernet", 0) == 0 ? "ge"
                       : port.name.rfind("FastEthernet", 0) == 0  ? "fa"
                                                                   : "e";
    // Keeps the name from its first digit on, so "GigabitEthernet0/1" becomes "ge0/1". The name
    // must hold a digit, since substr throws when given npos.
    return kind + port.name.substr(port.name.find_first_of("0123456789"));
}

void show_switch_interfaces_trunk(ShowRun& run) {
    // Padded labels are collected once and start the rows of all four tables; with no trunk port
    // each table is just its heading.
    std::vector<std::string> trunks;
    for (const auto& p : switch_ports(run.sim))
        if (p.trunk) trunks.push_back(pad(port_label(p), 8));
    // A trunk carries every VLAN the switch knows.
    const std::string active = vlan_list(active_vlans(run.sim));
    std::string text = "Port    Mode    Enacpsulation    Status    Native vlan";
    for (const auto& t : trunks) text += kCrLf + t + "on      802.1q" + blanks(11) + "trunking      1";
    // Of the two breaks in front, one ends the previous line and the other leaves a blank line
    // between tables.
    const auto table = [&](const std::string& heading, const std::string& value) {
        text += std::string(kCrLf) + kCrLf + "Port    " + heading;
        for (const auto& t : trunks) text += kCrLf + t + value;
    };
    table("vlans allowed on trunk", "1-4094");
    table("vlans allowed and active in management domain ", active);
    table("vlans in spanning tree forwarding state and not pruned", active);
    run.sim.console.show_output = text + kCrLf;
}

void show_switch_ip_interface_brief(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    const std::string& device = sim.interp.cur_device_name;
    // The status column holds "administratively down"; its heading stays one
    // character left of the rows' status, as the method heading does.
    out.write_line("Interface             IP-Address            OK?     Method      " + pad("Status", 21) + "Protocol");
    // The management VLAN comes before the ports, with its address and state read from the
    // FastEthernet1 variables. When it is shut, the status text is replaced while the protocol
    // column still shows the stored value.
    out.write_line(cell("vlan " + std::to_string(management_vlan(sim, device)), 22) +
                   cell(device_variable(sim, device, "FastEthernet1_ip_address", true), 22) +
                   "YES     Manual       " +
                   cell(management_shut(sim, device) ? "administratively down"
                                                     : device_variable(sim, device, "FastEthernet1_line", true),
                        22) +
                   device_variable(sim, device, "FastEthernet1_prot", true));
    for (const auto& p : switch_ports(sim))
        out.write_line(cell(p.name, 22) + "Unassigned" + blanks(12) + "YES     Manual       " +
                       cell(p.shut ? "administratively down" : p.line, 22) + p.prot);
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
        // A row with a NULL address is printed but left out of the total.
        if (!st.is_null(1)) ++count;
    }
    out.write_line("Total Mac Addresses for this criterion:" + std::to_string(count));
}

}  // namespace tw::sim::show
