// "reload": the save question, the boot text and, answered No, the
// configuration thrown away.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/console_text.h"
#include "sim/cli/dialogues.h"
#include "sim/labfiles/device_restart.h"

namespace tw::sim::cli {

namespace {

// Throws the reloaded device's configuration away: the device reads its
// configuration from the lab again, and only it. The console stays on it,
// with the hostname its restored configuration gives it.
void discard_configuration(Sim& sim) {
    auto& in = sim.interp;
    labfiles::restart_device_from_lab(sim, in.cur_device_name);
    in.cur_hostname = core::read_device_variable(sim, "hostname").value_or(in.cur_hostname);
}

}  // namespace

void reload_dialogue(Sim& sim, std::string text) {
    auto& in = sim.interp;
    in.last_cmd_word.clear();
    const Answer answer = sim.ui.ask("Do you like to save the changes to the configuration", "Kestrix", true);
    if (answer == Answer::Yes) {
        in.cur_prompt = ">";
        text += std::string(core::kCrLf) + "Building configuration" + core::kCrLf + core::kCrLf + core::kCrLf +
                "Simulated Bootstrap, Version 5.0, RELEASE SOF " + core::kCrLf;
        load_enable_password(sim);
        load_enable_secret(sim);
    } else if (answer == Answer::No) {
        discard_configuration(sim);
        in.cur_prompt = ">";
        text += std::string(core::kCrLf) + core::kCrLf + core::kCrLf + "Simulated Bootstrap, Version 5.0, RELEASE SOF" + core::kCrLf;
    } else {
        text += core::kCrLf;
    }
    core::set_console_text(sim, text + core::host_prompt(sim));
    sim.console.console_rewritten = true;
    in.cmd_line = " ";
}

}  // namespace tw::sim::cli
