// Replays one console transcript through the engine and reports whether the
// console showed exactly what the transcript holds.
#pragma once

#include <filesystem>
#include <string>

namespace tw::transcript {

struct Result {
    bool passed = false;
    std::string report;  // what differed, for a failed transcript
};

// program_folder: the built program folder whose database the run copies.
Result run_transcript(const std::filesystem::path& file, const std::filesystem::path& program_folder);

}  // namespace tw::transcript
