#include "sim/cli/window_load.h"

#include "sim/app/sim.h"
#include "sim/labfiles/default_lab.h"

namespace tw::sim {

const char* const kWelcomeText =
    "       The kestrix is a \r\nsoftware-based tool provided for\r\nlearning purpose.\r\n\r\n"
    "      Press \"Enter\" to start";

bool load_simulator_window(Sim& sim) {
    set_default_tablenames(sim.tables);
    sim.lab.diagram_image_path = (sim.program_folder / "vantorel.jpg").string();
    sim.lab.lab_file_path = "\\vantorel.exp";
    sim.lab.diagram_from_coords = false;
    {
        db::Transaction tx(sim.db);
        reset_bgp_tables(sim.db, sim.tables);
        tx.commit();
    }
    const bool reset = labfiles::set_default(sim);
    // The first prompt fits the device: ":" for hosts, ">" for the others.
    sim.interp.cur_prompt = sim.interp.cur_device_type == 3 ? ":" : ">";
    sim.console = ConsoleState{};
    sim.console.cur_prompt_text = sim.interp.cur_hostname + sim.interp.cur_prompt;
    sim.console.text = kWelcomeText;
    sim.console.caret = sim.console.text.size();
    sim.console.welcome_pending = true;
    sim.interp.cmd_output = "nill";
    sim.protocols.redistributed.clear();
    sim.protocols.pending_virtual_links.clear();
    labfiles::set_default_labdesc(sim);
    return reset;
}

}  // namespace tw::sim
