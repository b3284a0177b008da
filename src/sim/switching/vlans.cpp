// The VLAN database of a switch: vlan <n> [name <name>], no vlan <n>, the VTP
// mode that guards them and the configuration revision a VTP server counts.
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

// The VLAN goes from every switch of the lab; the current switch's ports
// that were in it return to VLAN 1.
void delete_vlan(Sim& sim, const std::vector<std::string>& typed) {
    const int number = core::to_int16(typed.size() > 2 ? typed[2] : "");
    sim.db.exec("DELETE FROM vlan_info WHERE vlan_num = ?", {std::int64_t{number}});
    for (const auto& port : core::switch_ports_of(sim, sim.interp.cur_device_name)) {
        const std::string variable = port + "_vlan";
        const auto value = core::read_device_variable(sim, variable);
        const auto as_number = value ? core::read_number(*value) : std::nullopt;
        if (as_number && *as_number == number) core::write_device_variable(sim, variable, "1");
    }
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

}  // namespace tw::sim
