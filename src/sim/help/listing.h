// Pieces shared by the help listings: a word in its column followed by its
// help text, and the console text that a listing is written under.
#pragma once

#include <cstddef>
#include <string>

namespace tw::sim {

struct Sim;

namespace help {

// The word filled with blanks to width, then the description. A word exactly
// as wide as the column runs into its description; a longer word still gets
// one blank, so the two never merge.
std::string entry(const std::string& word, std::size_t width, const std::string& desc);

// The end marker of the tree as the lists name it.
inline constexpr const char* kEndMarker = "end_cmd";

// The console text up to the end of the typed line: after an Enter the text
// ends with one empty line below the prompt line, which a listing replaces.
std::string text_to_prompt_line(const Sim& sim);

}  // namespace help
}  // namespace tw::sim
