// show protocols and show controllers of a router.
#include "sim/app/sim.h"
#include "sim/show/builders.h"
#include "sim/show/lab_reads.h"
#include "sim/show/template_values.h"
#include "sim/core/show_text.h"

namespace tw::sim::show {

// Writes two router shows line by line to sim.show_scratch, one from the stored interface rows and
// one from the typed interface, its cable record and its clock rate. The first moves cur_interface
// along with its loop, so the session is left on the last interface listed.
void show_protocols(ShowRun& run) {
    Sim& sim = run.sim;
    auto& out = sim.show_scratch;
    out.write_line("Global values:");
    out.write_line("Internet Protocol routing is enabled");
    for (const auto& row : interface_details(sim)) {
        sim.interp.cur_interface = row.text("int_name");
        out.write_line(sim.interp.cur_interface + " is " + interface_status(row) + " , line protocol is " + row.text("prot"));
    }
}

void show_controllers(ShowRun& run, const std::string& typed_words) {
    Sim& sim = run.sim;
    const auto words = split(typed_words, ' ');
    // Typed as "Serial 0", the interface splits into "Serial" and "0", which are rejoined as
    // "Serial0" for both lookups; a single word leaves the unit empty.
    const std::string unit = words.size() > 1 ? words[1] : std::string();
    auto st = sim.db.query("SELECT conn_type FROM dev_conntype WHERE dev_name = ? AND int_type = ? ORDER BY rowid LIMIT 1",
                           {sim.interp.cur_device_name, words[0] + unit});
    std::string end = "DTE";
    // Text such as "DCE:x" is cut to "DCE"; with no colon, find gives npos and substr keeps it
    // whole. No row or empty text leaves "DTE".
    if (st.next() && !st.text(0).empty()) end = st.text(0).substr(0, st.text(0).find(':'));
    // The DCE end names the clock it supplies, once one is set.
    std::string clock;
    if (end.rfind("DCE", 0) == 0)
        if (const auto row = interface_detail(sim, words[0] + unit)) {
            const std::string rate = row->text("clock_rate");
            if (!rate.empty() && rate.find_first_not_of("0123456789") == std::string::npos) clock = ", clockrate " + rate;
        }
    auto& out = sim.show_scratch;
    out.write_line("HD unit " + unit + ", idb = 0x1DBFEC, driver structure at 0x1E35D0");
    out.write_line("buffer size 1524 HD unit " + unit + ", V.35 " + end + " cable" + clock);
    out.write_line("<-- output omitted -->");
}

}  // namespace tw::sim::show
