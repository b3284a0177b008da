// tarnwick-transcript FILE...: replays console transcripts through the engine
// and prints a report for each mismatch, then "N passed, N failed". The exit
// status is non-zero when any transcript failed.
#include <cstdio>
#include <filesystem>

#include "transcript.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 2) {
        std::fprintf(stderr, "usage: tarnwick-transcript FILE...\n");
        return 2;
    }
    const fs::path program_folder = fs::canonical("/proc/self/exe").parent_path();
    int passed = 0, failed = 0;
    for (int i = 1; i < argc; ++i) {
        const auto result = tw::transcript::run_transcript(argv[i], program_folder);
        if (result.passed) {
            ++passed;
        } else {
            ++failed;
            std::printf("FAIL %s\n%s\n", argv[i], result.report.c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
