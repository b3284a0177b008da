// tw-make-labs PROGRAM_FOLDER OUT_DIR
//
// Writes the shipped lab exercises that start from the built-in lab: each is
// a scripted console session on a fresh copy of the lab database, saved with
// Save Config. The export-dialect labs are converted from such a file by
// con_to_exp.py. Run it by hand after the built-in lab or the lab file format
// changes, and commit the files it writes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/db/db.h"
#include "sim/app/device_switch.h"
#include "sim/app/sim.h"
#include "sim/app/window_load.h"
#include "sim/cli/console.h"
#include "sim/labfiles/save_config.h"

namespace fs = std::filesystem;

namespace {

struct Lab {
    const char* file;
    const char* description;  // description, "#", title
    const char* device;       // where the session types
    std::vector<const char*> lines;
};

const Lab kLabs[] = {
    {"wsconfig1.con",
     "Give the work stations WS1 and WS2 static addresses in 192.168.1.0/24 and prove with ping that they reach "
     "the router R1 at 192.168.1.1.#Lab 1: Configuring a Wired Work Station",
     "R1",
     {"enable", "configure terminal", "interface ethernet 0", "ip address 192.168.1.1 255.255.255.0", "no shutdown",
      "end"}},
    {"router_basic.con",
     "Name the router, protect it with passwords and give its Ethernet interface the LAN's gateway address."
     "#Lab 3: Basic Router Configuration",
     "R1", {}},
    {"router_trouble.con",
     "The work stations cannot reach their gateway R1. Find the two faults of the router's Ethernet interface with "
     "show commands and repair them.#Lab 4: Troubleshooting a Router Interface",
     "R1",
     {"enable", "configure terminal", "interface ethernet 0", "ip address 192.168.1.1 255.255.255.252", "shutdown",
      "end"}},
    {"switch_vlans.con",
     "Separate the Sales and Accounts departments on the switch SW1 with two VLANs.#Lab 5: VLANs on a Single Switch",
     "SW1", {}},
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tw-make-labs PROGRAM_FOLDER OUT_DIR\n");
        return 2;
    }
    const fs::path program = argv[1];
    const fs::path out = argv[2];
    const fs::path work = fs::temp_directory_path() / "tw-make-labs";
    for (const Lab& lab : kLabs) {
        fs::remove_all(work);
        fs::create_directories(work);
        fs::copy_file(program / "commandsbackup.db", work / "commandsbackup.db");
        tw::db::Db db((work / "commandsbackup.db").string());
        tw::sim::ScriptedUi ui;
        tw::sim::Sim sim(db, work, ui);
        tw::sim::load_simulator_window(sim);
        tw::sim::switch_console_device(sim, tw::sim::hostname_of_device(sim, lab.device));
        tw::sim::cli::Console console(sim);
        for (const char* line : lab.lines) {
            for (const char* c = line; *c; ++c) console.key(*c);
            console.key(tw::sim::cli::Console::kEnter);
        }
        std::printf("%s\n%s\n", lab.file, console.text().c_str());
        // The picture is the built-in lab's, found again in the program folder.
        sim.lab.diagram_image_path = "\\vantorel.jpg";
        sim.lab.lab_description = lab.description;
        if (!tw::sim::labfiles::save_config(sim, out / lab.file)) {
            std::fprintf(stderr, "tw-make-labs: %s: %s\n", lab.file, ui.last_message.c_str());
            return 1;
        }
    }
    fs::remove_all(work);
    return 0;
}
