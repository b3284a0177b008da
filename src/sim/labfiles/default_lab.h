// The reset to the built-in default lab: brings the tables of the selected
// set and the shared feature tables back to the lab that ships in the "_def"
// tables, chooses the current device by the window's mode and rebuilds the
// derived LAN tables.
#pragma once

#include <string>
#include <vector>

#include "sim/app/sim.h"

namespace tw::sim::labfiles {

// Runs in one transaction; on failure the tables and state are as before,
// the person has been told, and the result is false.
bool set_default(Sim& sim);
// The reset's steps without the transaction and the message (they throw).
void set_default_steps(Sim& sim);

// The built-in lab's text: description, "#", title.
void set_default_labdesc(Sim& sim);

// The tables the reset empties before it copies the shipped rows back.
std::vector<std::string> reset_tables(const TableSet& t);

}  // namespace tw::sim::labfiles
