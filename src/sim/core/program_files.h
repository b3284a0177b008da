// The files of the program folder that the programs themselves read or hold
// (the database, the show template, the index files, the help pages, the
// locks, the executables), and the check that keeps every save off them: a
// learner's file dialog can point anywhere, and a lab written over one of
// these would break the next start or lose every saved lab.
#pragma once

#include <filesystem>
#include <string>

namespace tw::sim::core {

inline constexpr const char* kShowTemplateFile = "showcommands.txt";
inline constexpr const char* kLabsIndexFile = "labs-sim.txt";
inline constexpr const char* kLoadLabsIndexFile = "load_labs.txt";
inline constexpr const char* kEssentialsIndexFile = "lab_basic_network.txt";
inline constexpr const char* kCopyStoreFile = "backup_cfg_for_router.txt";
inline constexpr const char* kHelpFolder = "KestrixHelp";

// Empty when a save may write target; otherwise the sentence that tells the
// person what the file is and why it is refused (the callers' messages name
// the file).
std::string save_target_refusal(const std::filesystem::path& program_folder, const std::filesystem::path& target);

// Every save (Save Config, the designer's Save and Export) calls this before
// it writes: a refused target throws std::runtime_error with the sentence.
void check_save_target(const std::filesystem::path& program_folder, const std::filesystem::path& target);

}  // namespace tw::sim::core
