/*
 * Brings the simulator to its starting state; the table names come first because the later steps
 * work on the tables they select.
 */
#include "sim/cli/window_load.h"

#include "sim/app/sim.h"
#include "sim/core/console_text.h"
#include "sim/labfiles/default_lab.h"

namespace tw::sim {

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
    // A failed reset does not stop the console start or the clearing below; it only reaches the
    // caller as the result.
    const bool reset = labfiles::set_default(sim);
    core::start_console(sim);
    sim.interp.cmd_output = "nill";
    sim.protocols.redistributed.clear();
    sim.protocols.pending_virtual_links.clear();
    labfiles::set_default_labdesc(sim);
    return reset;
}

}  // namespace tw::sim
