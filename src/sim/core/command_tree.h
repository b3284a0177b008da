// Reading the command tree: the first words of a mode and the rows of the
// levels below a parent row. A typed word is matched as a prefix of the
// tree's word (LIKE, letter case ignored); it always reaches SQL as a bound
// value, so apostrophes and brackets match literally.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tw::sim {

struct Sim;

namespace core {

struct TreeRow {
    std::int64_t index = 0;
    std::string command;
    std::string nextprompt;        // first words only
    bool enabled = true;           // first words only
    bool setsvars = false;
    bool hassubcmds = false;
    int varcount = 0;
    std::array<std::string, 4> varnames;
    std::string cmdoutput;         // "nill" (first words) or "null" (levels) for none

    // The variable names list: varcount slots from varname1..varname4.
    std::vector<std::string> names() const;
};

// First words of the mode and device type that begin with prefix.
std::vector<TreeRow> first_words(Sim& sim, const std::string& prefix, const std::string& prompt);
// The first word of the mode spelled exactly as word (letter case ignored).
std::vector<TreeRow> exact_first_word(Sim& sim, const std::string& word, const std::string& prompt);

// The most words a command of the tree has: its first word and the words of
// levels 1 .. kTreeWords - 1 (tblsublabcmds1 ..), which the eleven-word NAT
// and access-list forms need.
inline constexpr int kTreeWords = 11;

enum class RowKind { Keyword, Placeholder, End };
// Rows of level (1 .. kTreeWords - 1) under parent: keywords beginning with prefix,
// placeholders, or the end marker.
std::vector<TreeRow> level_rows(Sim& sim, int level, std::int64_t parent, RowKind kind,
                                const std::string& prefix = {});

}  // namespace core
}  // namespace tw::sim
