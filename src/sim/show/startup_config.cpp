// The saved startup configuration: copy running-config startup-config and
// write memory build it and store it in the device's startup-config
// variable; write erase and erase startup-config replace it.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/device_lookup.h"
#include "sim/show/handlers.h"
#include "sim/show/lab_reads.h"
#include "sim/show/router_config.h"
#include "sim/show/template_file.h"
#include "sim/core/show_text.h"

namespace tw::sim {

namespace show {

namespace {

constexpr const char* kStartupConfig = "startup-config";

std::string router_body(Sim& sim) {
    const long device = routing_device_number(sim, sim.interp.cur_device_name).value_or(0);
    const auto rows = interface_details(sim);
    std::string text;
    for (const auto& row : rows) {
        sim.interp.cur_interface = row.text("int_name");
        const Ipv6Address v6 = interface_ipv6(sim, sim.interp.cur_interface, device);
        text += kCrLf + ("hostname " + sim.interp.cur_hostname) + kCrLf + "interface " + sim.interp.cur_interface +
                kCrLf + "ip address " + row.text("ip_address") + kCrLf + "mask address " + row.text("mask_address") +
                kCrLf + "ipv6 address " + v6.address + kCrLf + "ipv6 mask address " + v6.mask + kCrLf +
                "description " + row.text("description");
    }
    text += kCrLf;
    if (!rows.empty()) text += line_section(sim, false);
    return text;
}

// "interface gigabitethernet0/<n>" from a line naming a FastEthernet port.
std::string gigabit_interface_line(const std::string& line) {
    const auto words = split(line, ' ');
    if (words.size() < 2 || words[1].find('/') == std::string::npos) return {};
    return "interface gigabitethernet0/" + split(words[1], '/')[1];
}

// The switch's section of the template, its "$name" lines replaced by the
// switch's variables; a variable without a value ends the text there.
std::string switch_body(Sim& sim, const std::vector<std::string>& lines, std::size_t heading) {
    const bool gigabit = core::device_category(sim, sim.interp.cur_device_name) == "2970G-24T";
    std::string text;
    for (std::size_t i = heading + 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        const bool variable_line = !line.empty() && line[0] == '$';
        if (gigabit && line.find('/') != std::string::npos) line = gigabit_interface_line(line);
        if (variable_line) {
            const auto found = lookup_variable(sim, sim.interp.cur_device_name, lines[i].substr(1));
            // A variable without a value leaves its line out; the rest of
            // the section is still saved.
            if (found.value && found.value->empty()) continue;
            if (found.value) line = *found.value;
        }
        text += kCrLf + line;
        if (lines[i].empty() || line.empty()) break;
    }
    return text;
}

std::string startup_text(Sim& sim) {
    std::string text = std::string("Current Configuration: 500 bytes") + kCrLf + "version 12.0" + kCrLf +
                       "service timestamps debug uptime" + kCrLf + "service timestamps log uptime" + kCrLf +
                       "no service password-encryption" + kCrLf + "!";
    const std::string& kind = sim.interp.cur_dev_cat;
    if (kind == "Router") return text + router_body(sim);
    if (kind != "Switch") return text;
    const auto lines = read_template(sim.program_folder);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "show Switch running-config") return text + switch_body(sim, lines, i);
    return text;
}

// Only a copy whose destination is the startup configuration saves it:
// copy startup-config running-config must leave the saved text alone.
bool saves_startup(const Sim& sim) {
    const auto& w = sim.interp.cmd_words;
    return w[0] != "copy" || w[2] == kStartupConfig;
}

}  // namespace

}  // namespace show

void save_running_config(Sim& sim) {
    if (!show::saves_startup(sim)) return;
    const std::string text = show::startup_text(sim);
    core::write_device_variable(sim, show::kStartupConfig, text);
}

void erase_config(Sim& sim, const std::string& what) {
    core::write_device_variable(sim, what, "%% Non-volatile configuration memory is not present");
}

}  // namespace tw::sim
