// Hands what a show builder or a debug command wrote into the scratch buffer
// to the console, which pages it when it is long.
#pragma once

namespace tw::sim {

struct Sim;

// Moves the scratch buffer's non-empty lines into the console's show output
// and turns paging on for 20 lines or more.
void read_show_op_file(Sim& sim);

}  // namespace tw::sim
