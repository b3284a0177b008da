/*
 * Drives a simulated lab the way a user would and hands back what the console shows. Loading a lab
 * and running a command each build a new console on the shared simulator, while typing only uses
 * the current one, so a load or a run must come before the first typed line. Typed lines are split
 * into tokens, which become either simulator actions or console keys.
 */
#include "support/lab_console.h"

#include "sim/cli/device_switch.h"
#include "sim/cli/window_load.h"
#include "sim/core/console_text.h"
#include "sim/labfiles/load_pipelines.h"
#include "transcript/console_input.h"

namespace tw::test {

LabConsole::LabConsole() : sim(folder.db(), folder.path(), ui) { sim::load_simulator_window(sim); }

bool LabConsole::load(const std::string& lab) {
    console = std::make_unique<sim::cli::Console>(sim);
    if (lab == "default") return true;
    sim::labfiles::NoProgress progress;
    const std::string path = std::string(TW_FIXTURES_DIR) + "/" + lab;
    const bool loaded = lab.ends_with(".con") ? sim::labfiles::load_config(sim, path, progress)
                                              : sim::labfiles::open_exported_file(sim, path, progress);
    // The console made before the load is replaced, so that typing starts on one constructed over
    // the loaded lab.
    console = std::make_unique<sim::cli::Console>(sim);
    return loaded;
}

std::string LabConsole::type(const Lines& lines) {
    for (const std::string& line : lines) {
        std::string error;
        const auto tokens = transcript::parse_input(line, error);
        for (const auto& t : tokens) {
            if (t.kind == transcript::Token::Action) error += transcript::run_action(sim, t);
            else transcript::type_keys(*console, t);
        }
        // Typing stops at the first line with an error; the effects of the lines before it remain.
        if (!error.empty()) return line + ": " + error;
        if (!transcript::ends_without_enter(tokens)) console->key(sim::cli::Console::kEnter);
    }
    return {};
}

std::string LabConsole::run(const std::string& device, const std::string& line, const Lines& first) {
    sim::switch_console_device(sim, sim::hostname_of_device(sim, device), device);
    console = std::make_unique<sim::cli::Console>(sim);
    type(first);
    // The reply begins on the line after the one the command is typed on:
    // the last line that holds text (the console keeps an empty line after it).
    const auto shown = sim::core::console_lines(console->text());
    // With shown as "R1>" and an empty line, before drops from 2 to 1, so the reply starts after
    // the prompt line.
    std::size_t before = shown.size();
    while (before > 0 && shown[before - 1].empty()) --before;
    type({line});
    std::string out;
    const auto lines = sim::core::console_lines(console->text());
    for (std::size_t k = before; k < lines.size(); ++k) out += lines[k] + "\n";
    return out;
}

}  // namespace tw::test
