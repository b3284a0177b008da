// The console's paging of long output behind "--MORE--", history recall with
// the arrow keys and the redraw of the prompt line after a help listing or a
// hidden password character.
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

namespace cli {

// The first page of console.show_output (20 lines and the marker); keeps all
// lines for the later pages.
std::string first_page(Sim& sim);
void page_space(Sim& sim);
void page_enter(Sim& sim);
// Drops the rest of the output and shows a fresh prompt.
void abandon_paging(Sim& sim);

// Up (backward) or Down recall of a history entry onto the prompt line.
void recall(Sim& sim, bool backward);

// Carries out the redraw a rewrite asked for (prompt line after a listing,
// "do" after the do listing, a star for a hidden character), as the console's
// own caret move after a rewrite does.
void redraw_after_rewrite(Sim& sim);

}  // namespace cli
}  // namespace tw::sim
