/*
 * Builds the command listing for one prompt and the current device type from tblsublabcmds, then
 * rewrites the console text with the listing and a fresh prompt below it. Both entry points share
 * list_mode and differ in the prompt they query, the text after the new prompt and the redraw flag
 * they raise.
 */
#include "sim/help/mode_help.h"

#include "sim/app/sim.h"
#include "sim/core/console_text.h"
#include "sim/help/listing.h"

namespace tw::sim::help {

namespace {

void list_mode(Sim& sim, const std::string& prompt, bool for_do) {
    auto& c = sim.console;
    std::vector<std::string> lines{"list of supported Commands in this mode:"};
    auto st = sim.db.query("SELECT command, commanddesc, cmdenabled FROM tblsublabcmds WHERE ref = ? AND"
                           " commandprompt = ? ORDER BY command COLLATE NOCASE, \"index\"",
                           {std::int64_t{sim.interp.cur_device_type}, prompt});
    while (st.next()) {
        if (!db::truthy(st.value(2))) continue;
        // A row without a description becomes an empty line, and its command word is not shown.
        if (st.is_null(1)) {
            lines.emplace_back();
            continue;
        }
        lines.push_back(help::entry(st.text(0), 20, st.text(1)));
    }
    std::string listing;
    // The heading counts as a line: 19 entries fill exactly 20 lines and are shown whole, while a
    // twentieth starts paging. The page state keeps the full list, and page_last_line is the
    // zero-based index of the last line already written.
    if (lines.size() > 20) {
        c.paging_active = true;
        c.page_lines = lines;
        c.page_last_line = 19;
        for (int i = 0; i < 20; ++i) listing += lines[i] + core::kCrLf;
        listing += "--MORE--";
    } else {
        listing = core::join_lines(lines);
    }
    std::string t = c.text;
    // At most one break is added and only the flag that caused it is cleared, so device_switched
    // stays set when both were.
    if (c.output_needs_break) {
        t += core::kCrLf;
        c.output_needs_break = false;
    } else if (c.device_switched) {
        t += core::kCrLf;
        c.device_switched = false;
    }
    t += listing;
    c.console_rewritten = true;
    core::set_console_text(sim, t + core::kCrLf + core::host_prompt(sim) + (for_do ? "do" : ""));
    (for_do ? c.redraw_do_pending : c.redraw_prompt_pending) = true;
}

}  // namespace

void show_mode_help(Sim& sim) { list_mode(sim, sim.interp.cur_prompt, false); }
void show_do_help(Sim& sim, const std::string& prompt) { list_mode(sim, prompt, true); }

}  // namespace tw::sim::help
