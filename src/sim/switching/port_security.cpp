// Sticky secure MAC addresses of a port, their clearing with the port's
// security settings, and static entries of the MAC address table. The rows
// carry the port word (0/3) only: they belong to the lab, not to one switch.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/numbers.h"
#include "sim/switching/handlers.h"

namespace tw::sim {

namespace {

std::string typed_word(const std::vector<std::string>& typed, std::size_t n) {
    return n < typed.size() ? typed[n] : std::string();
}

// The text after the first underscore of a variable name, without the
// underscores that follow ("FastEthernet0/3_secmax" gives "secmax").
std::string suffix_of(const std::string& name) {
    const std::size_t first = name.find('_');
    if (first == std::string::npos) return {};
    std::string suffix;
    for (char c : name.substr(first + 1))
        if (c != '_') suffix += c;
    return suffix;
}

}  // namespace

void add_sticky_mac(Sim& sim) {
    const auto typed = core::split(sim.interp.cmd_line, ' ');
    if (typed.size() < 5) return;
    sim.db.exec("INSERT INTO port_security (port, mac_addr) VALUES (?, ?)", {sim.interp.cur_switch_port, typed[4]});
}

void clear_port_security(Sim& sim, const std::vector<std::string>& names, const std::string& device_column) {
    if (!device_column.empty()) {
        for (const std::string& name : names) {
            const std::string suffix = suffix_of(name);
            if (suffix == "security") core::write_device_variable(sim, name, "disable");
            if (suffix == "secmax") core::write_device_variable(sim, name, "1");
            if (suffix == "secviolatmode") core::write_device_variable(sim, name, "shutdown");
        }
    }
    sim.db.exec("DELETE FROM port_security WHERE port = ?", {sim.interp.cur_switch_port});
}

void mac_address_table_cmd(Sim& sim) {
    const auto typed = core::split(sim.interp.cmd_line, ' ');
    if (typed.size() < 8) return;
    sim.db.exec("INSERT INTO mac_addr (vla_num, mac_addr, type, ports) VALUES (?, ?, 'static', ?)",
                {std::int64_t{core::to_int16(typed_word(typed, 4))}, typed_word(typed, 2), typed_word(typed, 7)});
}

}  // namespace tw::sim
