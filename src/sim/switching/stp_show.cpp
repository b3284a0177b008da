// The spanning-tree views of VLAN 1: the plain view with the root and bridge
// blocks, the vlan view with the port table, and the summary. Path cost 19,
// aging time 300 and the link type P2p are fixed: no table holds them.
#include <algorithm>

#include "sim/app/sim.h"
#include "sim/switching/handlers.h"
#include "sim/switching/stp_lab.h"
#include "sim/switching/stp_roles.h"

namespace tw::sim {

namespace {

using switching::PortRole;
using switching::StpLab;
using switching::StpTimers;

std::string n(std::int64_t v) { return std::to_string(v); }

// Text already at or over the width comes back whole, never cut, so a long value pushes the
// following columns to the right.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// Differs from vlan_time_line in the small "t" of "time"; the two views print their own wording,
// so the functions can't be merged without changing output.
std::string plain_time_line(const StpTimers& t) {
    return "Hello time " + n(t.hello) + " sec" + " Max Age " + n(t.max_age) + " sec " + "Forward Delay " +
           n(t.forward) + " sec";
}

std::string vlan_time_line(const StpTimers& t) {
    return "Hello Time " + n(t.hello) + " sec " + "Max Age " + n(t.max_age) + " sec " + "Forward Delay " +
           n(t.forward) + " sec";
}

// A bridge's priority and timers as the plain view prints them: defaults for
// timers left at 0, and all four 0 for a device without bridge settings.
struct BridgeValues {
    std::int64_t priority = 0;
    // The explicit zeros override the member defaults 2, 15 and 20 of StpTimers.
    StpTimers timers{0, 0, 0};
};

BridgeValues bridge_values(const StpLab& lab, const std::string& device) {
    // This check has to come first: for a device without a bridge row, priority() would answer
    // 32768 and timers() 2, 15 and 20 instead of zeros.
    if (!lab.bridge(device)) return {};
    return {lab.priority(device), lab.timers(device)};
}

// Writes the root block and then the bridge block. The is_root flag adds only the sentence about
// being the root; the caller must still pass the root's own values for both blocks.
void write_blocks(Sim& sim, const BridgeValues& root, const std::string& root_mac, bool is_root,
                  const BridgeValues& own, const std::string& own_mac) {
    auto& out = sim.show_scratch;
    out.write_line("VLAN0001");
    out.write_line("Spanning tree enabled protocol ieee");
    out.write_line("Root ID Priority " + n(root.priority));
    out.write_line("        Address " + root_mac);
    if (is_root) out.write_line("This bridge is the root");
    out.write_line(plain_time_line(root.timers));
    out.write_line("");
    out.write_line("Bridge ID Priority " + n(own.priority));
    out.write_line("        Address " + own_mac);
    out.write_line("");
    out.write_line(plain_time_line(own.timers));
}

// Callers pass role and state already padded to 8 and 6 characters; only the priority is padded
// here. Port 0/1 with the default priority gives "0/1  Desg    FWD   19    128       P2p".
std::string port_line(const StpLab& lab, const std::string& device, const std::string& port, const char* role,
                      const char* state) {
    return port + "  " + role + state + "19    " + padded(n(lab.port_priority(device, port)), 10) + "P2p";
}

// The device's ports linked to another bridge that hold no role: they block.
std::vector<std::string> blocked_ports(Sim& sim, const StpLab& lab, const std::vector<PortRole>& roles,
                                       const std::string& self) {
    std::vector<std::string> blocked;
    // The ports come from temptbl and the roles from tempstp, so both must stem from the same role
    // calculation for the difference to mean blocked.
    for (const std::string& port : switching::linked_ports(sim, lab.devnum(self))) {
        const bool has_role = std::any_of(roles.begin(), roles.end(), [&](const PortRole& r) {
            return r.device == self && switching::folded(r.port) == switching::folded(port);
        });
        if (!has_role) blocked.push_back(port);
    }
    return blocked;
}

// Finds the first row flagged as root. The root's designated ports carry the flag too, but they
// name the same device, so any of them would serve. The pointer leads into the vector and holds
// only while that vector lives unchanged.
const PortRole* root_row(const std::vector<PortRole>& roles) {
    const auto it = std::find_if(roles.begin(), roles.end(), [](const PortRole& r) { return r.root_bridge; });
    return it == roles.end() ? nullptr : &*it;
}

}  // namespace

void show_spanning_tree(Sim& sim) {
    const std::string election = elect_root_bridge(sim);
    // The election result is the name and address joined by "#", so the mark is found even when
    // there is no root: "#" alone splits into two empty strings.
    const std::size_t hash = election.find('#');
    const std::string root = election.substr(0, hash);
    const std::string root_mac = election.substr(hash + 1);
    // Done before the empty check so that a lab without a root also clears the rows of an earlier
    // calculation. Afterwards tempstp holds at most the root row and no port roles until they are
    // calculated again.
    switching::write_root_row(sim, root);
    if (root.empty()) return;
    const StpLab lab(sim, false);
    const std::string& self = sim.interp.cur_device_name;
    const BridgeValues root_values = bridge_values(lab, root);
    if (self == root) write_blocks(sim, root_values, root_mac, true, root_values, root_mac);
    else write_blocks(sim, root_values, lab.mac(root), false, bridge_values(lab, self), lab.mac(self));
    sim.show_scratch.write_line("[output omitted for brevity]");
}

// Prints the stored roles without calculating them, so calc_stp_port_roles has to run beforehand;
// with no root row in tempstp nothing is printed.
void show_spanning_tree_vlan(Sim& sim) {
    const auto roles = switching::read_port_roles(sim);
    const PortRole* root = root_row(roles);
    if (!root) return;
    const StpLab lab(sim, false);
    const std::string& self = sim.interp.cur_device_name;
    auto& out = sim.show_scratch;
    out.write_line("VLAN0001");
    out.write_line("Spanning tree enabled protocol ieee");
    out.write_line("Root ID Priority " + n(lab.priority(root->device)));
    out.write_line("Address " + lab.mac(root->device));
    out.write_line("Cost 19");
    out.write_line(vlan_time_line(lab.timers(root->device)));
    const std::string header = "Interface        Role    Sts   Cost  Prio.Nbr  Type";
    // The root gets no bridge block and lists designated ports only. Its leading row has an empty
    // port but is not designated, so it never shows up as a nameless port.
    if (self == root->device) {
        out.write_line(header);
        for (const PortRole& r : roles)
            if (r.device == root->device && r.designated) out.write_line(port_line(lab, self, r.port, "Desg    ", "FWD   "));
        return;
    }
    // With raw set, a device without a bridge row prints priority 0, while its timers below still
    // print as 2, 20 and 15.
    out.write_line("Bridge ID Priority " + n(lab.priority(self, true)));
    out.write_line("Address " + lab.mac(self));
    out.write_line(vlan_time_line(lab.timers(self)));
    out.write_line("Aging Time 300");
    out.write_line(header);
    // Three passes group the table by role: root port, designated ports, then blocked ones. The
    // blocked ports come last because they have no row in roles and must be worked out from the
    // links.
    for (const PortRole& r : roles)
        if (r.device == self && r.root_port) out.write_line(port_line(lab, self, r.port, "RP      ", "FWD   "));
    for (const PortRole& r : roles)
        if (r.device == self && r.designated) out.write_line(port_line(lab, self, r.port, "Desg    ", "FWD   "));
    for (const std::string& port : blocked_ports(sim, lab, roles, self))
        out.write_line(port_line(lab, self, port, "NDP     ", "BLK   "));
}

void show_spanning_tree_summary(Sim& sim) {
    const auto roles = switching::read_port_roles(sim);
    const PortRole* root = root_row(roles);
    if (!root) return;
    const std::string& self = sim.interp.cur_device_name;
    // Only connected ports count: those with a role forward, the others
    // linked to a bridge block.
    const auto forwarding = std::count_if(roles.begin(), roles.end(),
                                          [&](const PortRole& r) { return r.device == self && !r.port.empty(); });
    const auto blocking = static_cast<std::int64_t>(blocked_ports(sim, StpLab(sim, false), roles, self).size());
    const std::string b = n(blocking), f = n(forwarding);
    // Pads each count to the width of its heading, with listening and learning fixed at 0. One
    // blocking and three forwarding ports give "1" with 10 spaces, the zeros, "3" with 12 spaces,
    // and 4 as the active total. The size tests keep the unsigned subtraction from wrapping round.
    const std::string counts = b + std::string(b.size() < 11 ? 11 - b.size() : 0, ' ') + "0           " +
                               "0         " + f + std::string(f.size() < 13 ? 13 - f.size() : 0, ' ') +
                               n(blocking + forwarding);
    auto& out = sim.show_scratch;
    out.write_line("Root switch for vlans: " + std::string(self == root->device ? "1" : "none"));
    out.write_line("Portfast bpdu-guard disabled for bridge.");
    out.write_line("UplinkFast is disabled");
    out.write_line("");
    out.write_line("Summary of connected spanning tree ports by vlan");
    out.write_line("Name      Blocking   Listening   Learning  Forwarding   STP Active");
    out.write_line(std::string(66, '-'));
    // Both rows show the same counts, since VLAN 1 is the only one and so equals the total.
    out.write_line("VLAN1     " + counts);
    out.write_line(std::string(66, '-'));
    out.write_line("1 VLAN    " + counts);
}

}  // namespace tw::sim
