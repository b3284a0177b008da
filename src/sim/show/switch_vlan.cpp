// The switch's VLAN and VTP shows: show vlan, show vlan-membership and show
// vtp status.
#include <algorithm>
#include <cstdio>

#include "sim/app/sim.h"
#include "sim/show/builders.h"
#include "sim/show/lab_reads.h"
#include "sim/show/switch_ports.h"
#include "sim/core/show_text.h"
#include "sim/switching/handlers.h"

namespace tw::sim::show {

namespace {

// Prints the VLAN table, port membership and VTP status of the current switch by matching
// vlan_info rows against the ports' access VLANs. The VTP mode, and for a server or client the
// sync check, decide which rows count as the switch's VLANs; listed_vlans applies that rule for
// both the VLAN table and active_vlans, which the trunk show uses. The VTP status does its own
// count by a similar rule. Ownership rests on ref_dev being equal to switch_number.
const std::string kPortBreak = std::string(",") + kCrLf + blanks(50);

struct Vlan {
    long number = 0;
    std::string name;
    // Number of the switch the VLAN belongs to; a row with another number counts as learned.
    long ref_dev = 0;
};

std::vector<Vlan> vlans(Sim& sim) {
    std::vector<Vlan> rows;
    auto st = sim.db.query("SELECT vlan_num, vlan_name, ref_dev FROM vlan_info ORDER BY rowid");
    while (st.next()) rows.push_back({static_cast<long>(st.integer(0)), st.text(1), static_cast<long>(st.integer(2))});
    return rows;
}

// The switch's number as the VLAN commands store it in ref_dev.
long switch_number(Sim& sim) {
    const std::string& name = sim.interp.cur_device_name;
    // The routing number wins; the device table is asked when there is none, and 0 is the last
    // resort.
    if (const auto n = routing_device_number(sim, name)) return *n;
    auto st = sim.db.query("SELECT \"index\" FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {name});
    return st.next() ? static_cast<long>(st.integer(0)) : 0;
}

std::string vlan_row(const Vlan& v, const std::string& ports) {
    // 6 + 36 + 8 characters put the ports at column 50, the same as the indent in kPortBreak.
    // Change one and the other must follow.
    return pad(std::to_string(v.number), 6) + pad(v.name, 36) + "active  " + ports;
}

// The ports of an own VLAN row: five a line, then four.
std::string own_vlan_ports(const std::vector<SwitchPort>& ports, long vlan) {
    std::string list;
    int count = 0;
    for (const auto& p : ports) {
        if (!p.vlan || *p.vlan != vlan) continue;
        // count is the number of ports already listed, so the break comes before the sixth and the
        // tenth (count 5 and 9). Ten ports give lines of five, four and one.
        list += (count > 4 && count % 4 == 1 ? kPortBreak : std::string(",")) + port_label(p);
        ++count;
    }
    // Each entry was added with a comma in front, so the first character is dropped; substr(1) on
    // an empty list would throw.
    return list.empty() ? list : list.substr(1);
}

bool vtp_synced(Sim& sim, const std::string& mode) {
    // The mode is tested first, so vtp_sync_check isn't called here for a switch in another mode.
    return (mode == "server" || mode == "client") && vtp_sync_check(sim);
}

// The VLANs the switch lists besides VLAN 1: its own as a VTP server or in
// transparent mode, and those of its domain that VTP teaches a server or a
// client in step with its neighbour.
std::vector<Vlan> listed_vlans(Sim& sim) {
    const long device = switch_number(sim);
    const std::string mode = own_variable(sim, "vtp_mode");
    const bool synced = vtp_synced(sim, mode);
    std::vector<Vlan> listed;
    for (const auto& v : vlans(sim)) {
        const bool own = v.ref_dev == device;
        // A client out of step lists nothing, not even rows of its own, while a server out of step
        // still lists its own. A mode other than these three lists nothing.
        if (((mode == "transparent" || mode == "server") && own) || (mode == "server" && synced && !own) ||
            (mode == "client" && synced))
            listed.push_back(v);
    }
    return listed;
}

}  // namespace

std::vector<long> active_vlans(Sim& sim) {
    // VLAN 1 is put in by hand because listed_vlans returns it only if vlan_info has a row for it.
    std::vector<long> numbers{1};
    for (const auto& v : listed_vlans(sim)) numbers.push_back(v.number);
    std::sort(numbers.begin(), numbers.end());
    // unique removes neighbours only, so the sort has to come first. Duplicates arise when two
    // switches hold a VLAN of the same number, or when VLAN 1 has a row.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void show_switch_vlan(ShowRun& run) {
    Sim& sim = run.sim;
    const std::string mode = own_variable(sim, "vtp_mode");
    const auto ports = switch_ports(sim);
    std::string text = "VLAN  NAME    " + blanks(28) + "Status  Ports" + kCrLf + std::string(94, '-') + kCrLf;

    std::string vlan1;
    // A line holds four ports after the first.
    for (std::size_t i = 0; i < ports.size(); ++i) {
        const auto& p = ports[i];
        if (!p.vlan || *p.vlan != 1 || p.trunk) continue;
        // The break goes by i, the position among all the switch's ports, and comes before a
        // listed port at index 4, 8, 12 and so on. The rows of other VLANs count listed ports
        // instead.
        vlan1 += (i >= 4 && i % 4 == 0 ? kPortBreak : std::string(",")) + port_label(p);
    }
    if (!vlan1.empty()) vlan1 = vlan1.substr(1);
    text += "1     default " + blanks(28) + "active  " + vlan1 + kCrLf;

    // A learned VLAN holds ports too.
    for (const auto& v : listed_vlans(sim)) text += kCrLf + vlan_row(v, own_vlan_ports(ports, v.number));
    // Each row above starts with its break, so the last one is closed here; in these modes the
    // break is added even when no row was listed.
    if (mode == "transparent" || mode == "server" || mode == "client") text += kCrLf;
    sim.console.show_output = text;
}

void show_switch_vlan_membership(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    out.write_line("Port    VLAN    Membership Type");
    out.write_line(std::string(31, '-'));
    // This is the whole of vlan_info, not listed_vlans, so a VLAN known to another switch alone
    // still counts as known below.
    const auto all = vlans(sim);
    for (const auto& p : switch_ports(sim)) {
        if (!p.vlan) continue;
        long v = *p.vlan;
        bool known = false;
        for (const auto& row : all) known = known || row.number == v;
        // A port in a VLAN without a row, say 30, is reported in VLAN 1. The range test comes
        // after this, so an unknown 2000 also shows as 1 while a known 2000 is skipped.
        if (!known) v = 1;
        if (v < 1 || v > 1005) continue;
        out.write_line(pad(std::to_string(p.number), 8) + pad(std::to_string(v), 9) + "Static");
    }
}

void show_switch_vtp_status(ShowRun& run) {
    Sim& sim = run.sim;
    const std::string mode = own_variable(sim, "vtp_mode");
    const long device = switch_number(sim);
    const auto all = vlans(sim);
    long own = 0;
    for (const auto& v : all) own += v.ref_dev == device ? 1 : 0;
    // With five rows, two of them own, a server in step reports 5 and one out of step 2; a client
    // reports 5 or 0, and transparent mode 2. Another mode leaves the count at 0.
    const long everyone = static_cast<long>(all.size());
    long count = 0;
    if (mode == "client") count = vtp_sync_check(sim) ? everyone : 0;
    else if (mode == "server") count = vtp_sync_check(sim) ? everyone : own;
    else if (mode == "transparent") count = own;

    const auto line = [](const std::string& label, const std::string& value) { return pad(label, 32) + ": " + value; };
    const LocalTime t = sim.clock.now();
    char stamp[32];
    // The remainders keep each field to two digits, so the stamp takes 17 characters and its end
    // mark, well within the 32 of the buffer.
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d %02d:%02d:%02d", t.day % 100, t.month % 100, t.year % 100,
                  t.hour % 100, t.minute % 100, t.second % 100);
    const std::vector<std::string> lines = {
        line("VTP Version", "2"),
        line("Configuration Revision", std::to_string(sim.protocols.vtp_config_revision)),
        line("Maximum VLANs supported locally", "1005"),
        line("Number of existing VLANs", std::to_string(count)),
        line("VTP Operating Mode", mode),
        line("VTP Domain Name", own_variable(sim, "vtp_domain")),
        line("VTP Pruning Mode", own_variable(sim, "vtp_prun")),
        line("VTP V2 Mode", "Disabled"),
        line("VTP Traps Generation", "Disabled"),
        line("MD5 digest", "<removed>"),
        std::string("Configuration last modified by 0.0.0.0 at ") + stamp,
    };
    std::string record;
    // The break goes in front of each line but the first, so the record has none at its end when
    // it is written in one call.
    for (const auto& l : lines) record += (record.empty() ? "" : kCrLf) + l;
    sim.show_scratch.write_line(record);
}

}  // namespace tw::sim::show
