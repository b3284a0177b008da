// "reload": the save question, the boot text and, answered No, the
// configuration thrown away.
#include "sim/app/sim.h"
#include "sim/cli/config_store.h"
#include "sim/cli/console_text.h"
#include "sim/cli/dialogues.h"
#include "sim/labfiles/default_lab.h"
#include "sim/labfiles/load_pipelines.h"

namespace tw::sim::cli {

void reload_dialogue(Sim& sim, std::string text) {
    auto& in = sim.interp;
    in.last_cmd_word.clear();
    const Answer answer = sim.ui.ask("Do you like to save the changes to the configuration", "Kestrix", true);
    if (answer == Answer::Yes) {
        in.cur_prompt = ">";
        text += std::string(kCrLf) + "Building configuration" + kCrLf + kCrLf + kCrLf +
                "Simulated Bootstrap, Version 5.0, RELEASE SOF " + kCrLf;
        load_enable_password(sim);
        load_enable_secret(sim);
    } else if (answer == Answer::No) {
        in.cur_prompt = ">";
        text += std::string(kCrLf) + kCrLf + kCrLf + "Simulated Bootstrap, Version 5.0, RELEASE SOF" + kCrLf;
        if (sim.tables.tbl_routervariables == "routervariables") {
            labfiles::delcolumn(sim);
        } else {
            // The reset restarts the device; the console stays on it, with
            // the hostname the reset gave back.
            const InterpreterState kept = in;
            labfiles::set_default_steps(sim);
            in.cur_device_name = kept.cur_device_name;
            in.cur_device_type = kept.cur_device_type;
            in.cur_dev_cat = kept.cur_dev_cat;
            in.cur_prompt = ">";
            in.cur_hostname = read_device_variable(sim, "hostname").value_or(kept.cur_hostname);
        }
    } else {
        text += kCrLf;
    }
    set_console_text(sim, text + host_prompt(sim));
    sim.console.console_rewritten = true;
    in.cmd_line = " ";
}

}  // namespace tw::sim::cli
