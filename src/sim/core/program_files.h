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
inline constexpr const char* kLabsFolder = "labs";
inline constexpr const char* kIconsFolder = "icons";
inline constexpr const char* kTemplateLabFile = "vantorel.exp";
inline constexpr const char* kTemplatePictureFile = "vantorel.jpg";

// Empty when a save may write target; otherwise the sentence that tells the
// person what the file is and why it is refused (the callers' messages name
// the file). Every save (Save Config, the designer's Save and Export) asks
// this before its replace question.
std::string save_target_refusal(const std::filesystem::path& program_folder, const std::filesystem::path& target);

// The question a save asks before it replaces an existing file, after the
// target passed the check above (a program file is refused, never offered
// for replacing).
std::string replace_question(const std::filesystem::path& target);

// The file name a person typed, with ".extension" added when its name has
// none ("lab1" gives "lab1.exp", "my.lab" stays), so the Open dialogs list
// it.
std::filesystem::path with_default_extension(const std::filesystem::path& typed, const char* extension);

}  // namespace tw::sim::core
