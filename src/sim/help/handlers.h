// "?" help and word completion: the entry points that the console and the
// interpreter call. They walk the command tree of the current mode and write
// their listings into the console state; after the "?" help the console
// types the helped line again (help_plain_line or help_do_line, help_words,
// help_level, help_after_blank).
#pragma once

#include <string>

namespace tw::sim {

struct Sim;

// The answer of completion that makes the console show "Possible
// completions", spelled as the devices of the lab spell it.
inline constexpr const char* kAmbiguousCompletion = "Ambigiuos Command";

// "?" after a partial line (not trimmed; a trailing blank asks for the next
// word). Writes the listing and the redraw request (help_words ...).
void show_context_help(Sim& sim, const std::string& line);
// Space or Tab: sets console.completion_result to the completed last word,
// "Command not found", kAmbiguousCompletion, or leaves it empty.
void complete_command(Sim& sim, const std::string& partial);
// The "Possible completions" listings of a one-word and a longer partial line.
void list_completions(Sim& sim, const std::string& partial);
void list_completions_multi(Sim& sim, const std::string& partial);

}  // namespace tw::sim
