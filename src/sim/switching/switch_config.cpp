// A switch's running configuration, written from what is configured: its
// hostname, each port's switchport, port-security, speed, duplex and
// shutdown lines, its management VLAN interface, its default gateway and its
// line passwords. The same lines are what a saved startup configuration
// holds.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/console_text.h"
#include "sim/core/device_lookup.h"
#include "sim/core/network_address.h"
#include "sim/core/numbers.h"
#include "sim/switching/handlers.h"

namespace tw::sim {

namespace {

// A value the lab leaves unset reads as empty.
std::string value_of(Sim& sim, const std::string& variable) {
    // A missing variable and the two placeholder words all become empty, so callers need only test
    // empty(). The placeholders are matched with exact case, unlike the comparisons made through
    // is().
    const std::string v = core::read_device_variable(sim, variable).value_or("");
    return v == "nill" || v == "Not Set" ? std::string() : v;
}

bool is(const std::string& value, const char* text) { return core::same_ignoring_case(value, text); }

// A port's trunking mode as typed: "switchport mode access" or "trunk";
// empty while the port negotiates.
std::string port_mode(Sim& sim, const std::string& port) {
    // The administrative variable is asked first. If it holds anything but trunk or access, the
    // operational one decides: unset and then "trunk" gives "trunk".
    for (const char* ending : {"_trunk_admode", "_trunk_opmode"}) {
        const std::string mode = value_of(sim, port + ending);
        if (is(mode, "trunk") || is(mode, "access")) return mode;
    }
    return {};
}

// The sticky addresses the lab keeps for the port word ("0/3") of a port
// whose security is on.
std::vector<std::string> sticky_addresses(Sim& sim, const std::string& port) {
    std::vector<std::string> macs;
    // The table keys ports by number, so the letters are cut off: "FastEthernet0/3" becomes "0/3".
    // The name must contain a digit, as substr throws when none is found.
    auto st = sim.db.query("SELECT mac_addr FROM port_security WHERE port = ? ORDER BY rowid",
                           {port.substr(port.find_first_of("0123456789"))});
    while (st.next()) macs.push_back(st.text(0));
    return macs;
}

// The printed name and the variable prefix are separate because the management interface prints as
// a Vlan but keeps its settings under FastEthernet1. For a port the two are the same.
void interface_head(Sim& sim, const std::string& name, const std::string& variables, std::vector<std::string>& out) {
    out.push_back("interface " + name);
    if (const std::string d = value_of(sim, variables + "_description"); !d.empty()) out.push_back(" description " + d);
}

// Writes one port's block, leaving out settings that are unset or at their default: VLAN 1, a
// maximum of 1, violation mode shutdown, speed and duplex auto. A port with nothing set still gets
// its head, " no ip address" and the closing "!".
void port_lines(Sim& sim, const std::string& port, std::vector<std::string>& out) {
    interface_head(sim, port, port, out);
    const std::string vlan = value_of(sim, port + "_vlan");
    if (!vlan.empty() && vlan != "1") out.push_back(" switchport access vlan " + vlan);
    if (const std::string mode = port_mode(sim, port); !mode.empty()) out.push_back(" switchport mode " + mode);
    // The maximum, violation mode and sticky addresses print only while security is on; values
    // stored for a port with security off stay out of the text.
    if (is(value_of(sim, port + "_security"), "enable")) {
        out.push_back(" switchport port-security");
        const std::string max = value_of(sim, port + "_secmax");
        if (!max.empty() && max != "1") out.push_back(" switchport port-security maximum " + max);
        const std::string violation = value_of(sim, port + "_secviolatmode");
        if (!violation.empty() && !is(violation, "shutdown"))
            out.push_back(" switchport port-security violation " + violation);
        for (const std::string& mac : sticky_addresses(sim, port))
            out.push_back(" switchport port-security mac-address sticky " + mac);
    }
    // Pairs each command word with its variable ending, which differ for duplex: it is stored
    // under "_dtype".
    const std::pair<const char*, const char*> settings[] = {{"speed", "_speed"}, {"duplex", "_dtype"}};
    for (const auto& [command, ending] : settings) {
        const std::string v = value_of(sim, port + ending);
        if (!v.empty() && !is(v, "auto")) out.push_back(std::string(" ") + command + " " + v);
    }
    out.push_back(" no ip address");
    // An unset state means the port is up and prints nothing, the reverse of the management
    // interface.
    if (is(value_of(sim, port + "_shutdown"), "down")) out.push_back(" shutdown");
    out.push_back("!");
}

void management_lines(Sim& sim, std::vector<std::string>& out) {
    interface_head(sim, "Vlan" + std::to_string(management_vlan(sim, sim.interp.cur_device_name)), "FastEthernet1", out);
    const std::string address = value_of(sim, "FastEthernet1_ip_address");
    const std::string mask = value_of(sim, "FastEthernet1_dec_mask");
    // Address and mask must both parse; an address with a missing mask prints as " no ip address".
    if (parse_dotted(address) && parse_dotted(mask)) out.push_back(" ip address " + address + " " + mask);
    else out.push_back(" no ip address");
    out.push_back(" no ip route-cache");
    // The management interface is down until "no shutdown" is given.
    const std::string state = value_of(sim, "FastEthernet1_shutdown");
    // Tests for the up states rather than for down, so that an unset value also prints "
    // shutdown".
    if (!is(state, "up") && !is(state, "no shutdown")) out.push_back(" shutdown");
    out.push_back("!");
}

void line_lines(Sim& sim, std::vector<std::string>& out) {
    // Writes the head in any case, but " login" only together with a password, so a line without
    // one ends up as its head alone.
    const auto password = [&](const char* head, const char* variable) {
        out.push_back(head);
        if (const std::string p = value_of(sim, variable); !p.empty()) {
            out.push_back(" password " + p);
            out.push_back(" login");
        }
    };
    password("line con 0", "lineconsole_pass");
    password("line vty 0 4", "linevty_pass");
    // These lines have no password variable, so their block is fixed.
    out.push_back("line vty 5 15");
    out.push_back(" login");
}

}  // namespace

// Collects the whole configuration for the current device as separate lines, in fixed order, and
// joins them only at the end. The helpers append to the same vector, so the order of the calls is
// the order of the text.
std::string switch_configuration(Sim& sim) {
    std::vector<std::string> out{"hostname " + value_of(sim, "hostname"), "!", "ip subnet-zero", "!",
                                 "spanning-tree mode pvst", "no spanning-tree optimize bpdu transmission",
                                 "spanning-tree extend system-id", "!"};
    for (const std::string& port : core::switch_ports_of(sim, sim.interp.cur_device_name)) port_lines(sim, port, out);
    management_lines(sim, out);
    // A gateway that doesn't parse as a dotted address is left out entirely.
    if (const std::string gw = value_of(sim, "default_gateway"); parse_dotted(gw)) out.push_back("ip default-gateway " + gw);
    out.push_back("ip http server");
    out.push_back("!");
    line_lines(sim, out);
    out.push_back("!");
    out.push_back("end");
    std::string text;
    // The separator goes before each line but the first, so the text ends in "end" without a line
    // break. This works because the first line, the hostname, is never empty.
    for (const std::string& line : out) text += (text.empty() ? "" : core::kCrLf) + line;
    return text;
}

void show_switch_running_config(Sim& sim) {
    std::string text;
    // A fixed preamble that belongs to the view alone: the byte count is constant, not measured,
    // and switch_configuration doesn't return these lines. Each ends with its own break, so the
    // hostname starts on a new line after the last "!".
    for (const char* head : {"Building configuration...", " ", "Current configuration : 1024 bytes", "!", "version 12.1",
                             "no service pad", "service timestamps debug uptime", "service timestamps log uptime",
                             "no service password-encryption", "!"})
        text += std::string(head) + core::kCrLf;
    sim.show_scratch.write_line(text + switch_configuration(sim));
}

}  // namespace tw::sim
