// The configuration-variable writer: stores the typed values of a matched
// command in the variables its tree row names, with the special cases of
// commands that store a constant, refuse a value or touch other tables.
#pragma once

#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

// names: the variable names of the matched row; command_text: its literal
// words joined by blanks, placeholders left empty. Refusals are reported in
// sim.interp.cmd_output.
void set_config_vars(Sim& sim, std::vector<std::string> names, const std::string& command_text);

// Hands the variable names of a matched row and the command text to the
// general writer, or to the interface writer in a router's interface modes.
void write_matched_vars(Sim& sim, std::vector<std::string> names, const std::string& command_text,
                        const std::string& prompt_before);

}  // namespace tw::sim
