#include "sim/cli/resume.h"

#include <vector>

#include "sim/app/sim.h"
#include "sim/core/device_lookup.h"
#include "sim/core/numbers.h"
#include "sim/core/session_return.h"

namespace tw::sim::cli {

void resume_session(Sim& sim) {
    auto& in = sim.interp;
    const auto words = core::split(in.cmd_line, ' ');
    if (words.size() < 2) return;
    const std::string& wanted = words[1];

    struct Row {
        std::string variable;
        std::vector<std::string> cells;  // null cells read as ""
        std::vector<bool> null;
    };
    std::vector<Row> rows;
    std::vector<std::string> names;
    auto st = sim.db.query("SELECT * FROM " + db::quote_ident(sim.tables.tbl_routervariables) +
                           " WHERE Config_Variable = 'telnetsession_id' OR Config_Variable = 'hostname' ORDER BY rowid");
    while (st.next()) {
        if (names.empty())
            for (int i = 0; i < st.column_count(); ++i) names.push_back(st.column_name(i));
        Row r;
        r.variable = st.text("Config_Variable");
        for (int i = 0; i < st.column_count(); ++i) {
            r.cells.push_back(st.text(i));
            r.null.push_back(st.is_null(i));
        }
        rows.push_back(std::move(r));
    }
    // The working set searches every device column; the default set only the
    // working column of each device pair.
    const bool working = sim.tables.tbl_routervariables == "routervariables";
    for (const Row& row : rows) {
        for (std::size_t c = working ? 1 : 2; c < row.cells.size(); c += working ? 1 : 2) {
            if (row.null[c] || row.cells[c] != wanted) continue;
            // The escape from the resumed session leads back here, in the
            // mode resume was typed in, like the escape from a telnet.
            std::string hostname;
            for (const Row& h : rows)
                if (h.variable == "hostname" || h.variable == "HostName") hostname = h.cells[c];
            core::note_session_start(sim, hostname);
            in.cur_device_name = names[c];
            in.cur_hostname = hostname;
            if (auto type = core::device_type_of(sim, in.cur_device_name)) in.cur_device_type = *type;
            in.cmd_output = "nill";
            in.cur_prompt = ">";
            return;
        }
    }
}

}  // namespace tw::sim::cli
