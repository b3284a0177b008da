// "reload": the save question, the boot text and, answered No, the
// configuration thrown away.
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/console_text.h"
#include "sim/cli/dialogues.h"
#include "sim/labfiles/default_lab.h"
#include "sim/labfiles/head_reader.h"
#include "sim/labfiles/lab_sql.h"
#include "sim/labfiles/lab_text.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/labfiles/post_load.h"

namespace tw::sim::cli {

namespace {

// The working set holds a loaded lab file: its devices' configuration and
// routing tables are read again from the file's head. The file is read before
// anything is dropped, so a file that went missing or was spoilt since the
// load fails the line (rolled back) and leaves the configuration as it was.
void reread_loaded_lab(Sim& sim) {
    const LabState lab = sim.lab;
    const labfiles::LabFile file = labfiles::read_lab_file(lab.loaded_lab_file);
    // The head reader fills these afresh; left standing they would double.
    for (const char* table : {"device", "int_device", "int_det"}) labfiles::delete_all(sim.db, table);
    labfiles::delcolumn(sim);
    labfiles::openfile(sim, file);
    labfiles::device_id_populate(sim);
    // As after the load: interface records of routers only, and the taken
    // addresses of the restored configuration.
    labfiles::remove_switch_host_rows(sim);
    labfiles::rebuild_taken_addresses(sim);
    // Same lab, same text and picture: only the configuration was restarted.
    sim.lab = lab;
}

// Throws the current device's configuration away. The console stays on the
// reloaded device, with the hostname its restored configuration gives it.
void discard_configuration(Sim& sim) {
    const InterpreterState kept = sim.interp;
    if (sim.tables.tbl_routervariables == "routervariables")
        reread_loaded_lab(sim);
    else
        labfiles::set_default_steps(sim);
    auto& in = sim.interp;
    in.cur_device_name = kept.cur_device_name;
    in.cur_device_type = kept.cur_device_type;
    in.cur_dev_cat = kept.cur_dev_cat;
    in.cur_hostname = core::read_device_variable(sim, "hostname").value_or(kept.cur_hostname);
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
