// The command handler dispatch: after a multi-word line matched the command
// tree and its variables were written, the first row of the dispatch table
// whose canonical words fit the line says what else the command does.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tw::sim {

struct Sim;

namespace cli {

// What the dispatch knows of the line besides the interpreter state.
struct DispatchLine {
    std::array<std::string, 11> w;   // canonical words (empty for placeholders)
    std::vector<std::string> t;      // typed words of cmd_line
    std::string interface_kind;      // "serial" from "serial0/1"; empty when none
};

// One row: the canonical words required at slots 0 to 3 (empty: any word),
// an extra test (nullptr: none) and the action.
struct DispatchRow {
    std::array<std::string_view, 4> words;
    bool (*fits)(const Sim&, const DispatchLine&);
    void (*act)(Sim&, DispatchLine&);
};

// The rows in the order they are tested.
const std::vector<DispatchRow>& dispatch_table();

// True when the line just carried out is one whose empty reply is an empty
// line of its own (the OSPF area commands), not the absence of a reply.
bool replies_with_empty_line(const Sim& sim);

// Runs the dispatch for the line just matched. prompt_at_take is the prompt
// when the line was taken and typed_first_word its first word as typed; a
// "do" line gets that prompt back whatever happened.
void dispatch_command(Sim& sim, const std::string& prompt_at_take, const std::string& typed_first_word);

}  // namespace cli
}  // namespace tw::sim
