// The VLAN database of a switch: vlan <n> [name <name>], no vlan <n>, the VTP
// mode that guards them and the configuration revision a VTP server counts.
#include <algorithm>
#include <limits>

#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/console_text.h"
#include "sim/core/device_lookup.h"
#include "sim/core/numbers.h"
#include "sim/switching/handlers.h"
#include "sim/switching/switch_reads.h"

namespace tw::sim {

namespace {

std::string default_vlan_name(int number) {
    std::string digits = std::to_string(number);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "VLAN" + digits;
}

void create_vlan(Sim& sim, const std::vector<std::string>& typed) {
    auto& in = sim.interp;
    const int number = core::to_int16(typed.size() > 1 ? typed[1] : "");
    // The canonical words decide the form, so an abbreviated "na" names the
    // VLAN as "name" would.
    const bool named = in.cmd_words[2] == "name" && typed.size() > 3;
    const std::string name = named ? typed[3] : default_vlan_name(number);
    const std::int64_t owner = switching::vlan_owner_number(sim, in.cur_device_name);
    auto taken = sim.db.scalar("SELECT count(*) FROM vlan_info WHERE vlan_num = ? AND ref_dev = ?",
                               {std::int64_t{number}, owner});
    if (taken && std::get<std::int64_t>(*taken) > 0) {
        in.cmd_output = "This Vlan number already exists,give a different number";
        return;
    }
    if (number == 1) {
        in.cmd_output = "VLAN 1is the default vlan give a different number";
        return;
    }
    sim.db.exec("INSERT INTO vlan_info (vlan_num, vlan_name, ref_dev) VALUES (?, ?, ?)",
                {std::int64_t{number}, name, owner});
    in.cmd_output = "VLAN  " + std::to_string(number) + "  added" + core::kCrLf + "    Name: " + name;
}

// The switches whose VLAN rows a "no vlan" on this switch removes: itself,
// and when it is not transparent every switch that shares its VLANs by VTP
// (same domain, not transparent). A transparent switch's own VLANs are its own.
std::vector<std::int64_t> sharing_owners(Sim& sim) {
    const std::string& self = sim.interp.cur_device_name;
    std::vector<std::int64_t> owners{switching::vlan_owner_number(sim, self)};
    const std::string mode = get_vtp_mode(sim);
    if (core::same_ignoring_case(mode, "transparent")) return owners;
    const std::string domain = switching::variable_text(sim, self, "vtp_domain");
    for (const std::string& sw : switching::lab_switches(sim)) {
        if (core::same_ignoring_case(sw, self)) continue;
        if (core::same_ignoring_case(switching::variable_text(sim, sw, "vtp_mode"), "transparent")) continue;
        if (switching::variable_text(sim, sw, "vtp_domain") != domain) continue;
        owners.push_back(switching::vlan_owner_number(sim, sw));
    }
    return owners;
}

// The current switch's ports that were in the VLAN return to VLAN 1.
void delete_vlan(Sim& sim, const std::vector<std::string>& typed) {
    const int number = core::to_int16(typed.size() > 2 ? typed[2] : "");
    for (const std::int64_t owner : sharing_owners(sim))
        sim.db.exec("DELETE FROM vlan_info WHERE vlan_num = ? AND ref_dev = ?", {std::int64_t{number}, owner});
    for (const auto& port : core::switch_ports_of(sim, sim.interp.cur_device_name)) {
        const std::string variable = port + "_vlan";
        const auto value = core::read_device_variable(sim, variable);
        const auto as_number = value ? core::read_number(*value) : std::nullopt;
        if (as_number && *as_number == number) core::write_device_variable(sim, variable, "1");
    }
}

// A VLAN the switch knows: VLAN 1 always, its own, and one learned by VTP
// (a server or client in step with its neighbour learns every VLAN of its
// domain), as show vlan lists them.
bool vlan_known(Sim& sim, std::int64_t number) {
    if (number == 1) return true;
    const std::string& self = sim.interp.cur_device_name;
    auto own = sim.db.scalar("SELECT count(*) FROM vlan_info WHERE vlan_num = ? AND ref_dev = ?",
                             {number, switching::vlan_owner_number(sim, self)});
    if (own && std::get<std::int64_t>(*own) > 0) return true;
    const std::string mode = get_vtp_mode(sim);
    if (mode != "server" && mode != "client") return false;
    auto any = sim.db.scalar("SELECT count(*) FROM vlan_info WHERE vlan_num = ?", {number});
    return any && std::get<std::int64_t>(*any) > 0 && vtp_sync_check(sim);
}

}  // namespace

std::string get_vtp_mode(Sim& sim) { return core::read_device_variable(sim, "vtp_mode").value_or(""); }

bool vtp_allows_vlans(Sim& sim) {
    const auto mode = core::read_device_variable(sim, "vtp_mode");
    return mode && !core::same_ignoring_case(*mode, "client");
}

void enter_vlan_database(Sim& sim) {
    auto& revision = sim.protocols.vtp_config_revision;
    if (sim.interp.cur_device_type != 2 || get_vtp_mode(sim) != "server") return;
    if (revision < std::numeric_limits<std::int64_t>::max()) ++revision;
}

void vlan_cmd(Sim& sim) {
    const auto typed = core::split(sim.interp.cmd_line, ' ');
    if (sim.interp.cmd_words[0] == "no")
        delete_vlan(sim, typed);
    else
        create_vlan(sim, typed);
}

void vtp_mode_cmd(Sim& sim, const std::string& mode) { core::write_device_variable(sim, "vtp_mode", mode); }

void switchport_access_vlan_cmd(Sim& sim) {
    auto& in = sim.interp;
    std::string value = "1";
    if (in.cmd_words[0] != "no") {
        const auto typed = core::split(in.cmd_line, ' ');
        value = typed.empty() ? std::string() : typed.back();
        const auto number = core::read_number(value);
        if (!number || !vlan_known(sim, core::round_half_even(*number))) {
            in.cmd_output = "This Vlan number doesn't exist,so you cant assign this no. to a port";
            return;
        }
    }
    if (in.cur_prompt != "(config-if-range)#") {
        if (in.cur_config_if != "nill") core::write_device_variable(sim, in.cur_config_if + "_vlan", value);
        return;
    }
    const int slots = static_cast<int>(in.if_range_names.size());
    for (int i = std::max(0, in.if_range_first); i <= in.if_range_last && i < slots; ++i)
        if (!in.if_range_names[i].empty()) core::write_device_variable(sim, in.if_range_names[i] + "_vlan", value);
}

}  // namespace tw::sim
