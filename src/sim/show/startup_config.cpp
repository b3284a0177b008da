// The saved startup configuration: copy running-config startup-config and
// write memory build it and store it in the device's startup-config
// variable; write erase and erase startup-config replace it.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/show/handlers.h"
#include "sim/show/lab_reads.h"
#include "sim/show/router_config.h"
#include "sim/core/show_text.h"
#include "sim/switching/handlers.h"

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

std::string startup_text(Sim& sim) {
    std::string text = std::string("Current Configuration: 500 bytes") + kCrLf + "version 12.0" + kCrLf +
                       "service timestamps debug uptime" + kCrLf + "service timestamps log uptime" + kCrLf +
                       "no service password-encryption" + kCrLf + "!";
    const std::string& kind = sim.interp.cur_dev_cat;
    if (kind == "Router") return text + router_body(sim);
    if (kind != "Switch") return text;
    return text + kCrLf + switch_configuration(sim);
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
