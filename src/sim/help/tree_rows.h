// The command tree as the help and the completion keys read it: rows with
// their help texts, every row of a level counted (the end marker and the
// placeholders included), in the order each listing needs. A typed word is a
// prefix (LIKE, letter case ignored) and always reaches SQL as a bound value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/core/command_tree.h"

namespace tw::sim {

struct Sim;

namespace help {

struct TreeRow {
    std::int64_t index = 0;
    std::string command;
    bool hassubcmds = false;
    std::string desc;              // commanddesc; empty when the row has none
    bool desc_null = false;
    // First words only.
    std::string prompt;            // commandprompt
    bool offered = true;           // cmdenabled
};

// Table order (as the rows were shipped) or ascending command, letter case
// ignored, as the listings sort.
enum class Order { Table, Command };

inline constexpr int kDeepestLevel = core::kTreeWords - 1;

// First words of the mode and the current device type that begin with prefix.
std::vector<TreeRow> first_rows(Sim& sim, const std::string& prefix, const std::string& prompt, Order order);
// The first word of the mode spelled as word (an exempt word typed whole).
std::optional<TreeRow> exact_first_row(Sim& sim, const std::string& word, const std::string& prompt);
// Rows of level (1..kDeepestLevel) under parent that begin with prefix; an empty prefix
// gives every row under parent.
std::vector<TreeRow> rows_under(Sim& sim, int level, std::int64_t parent, const std::string& prefix, Order order);

// The first word typed whole that is taken although it begins several words
// of the mode ("ip" next to "ipv6").
bool exempt_first_word(const std::string& word);

// Of the rows that begin with a typed word, the one the word stands for: the
// only one, or the one spelled as the word itself (letter case ignored), so
// that a word typed whole is taken although it begins longer words ("vlan"
// next to "vlan-membership"). Null for an abbreviation that is still
// ambiguous, and when no row begins with the word.
const TreeRow* taken_row(const std::vector<TreeRow>& rows, const std::string& word);

// The placeholder scan: the first placeholder under parent whose argument
// check accepts word. arg_count is reset before each check, so the check may
// store the value as the interpreter's would.
std::optional<TreeRow> accepting_placeholder(Sim& sim, int level, std::int64_t parent, const std::string& word,
                                             Order order);

}  // namespace help
}  // namespace tw::sim
