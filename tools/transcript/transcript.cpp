/*
 * Replays one transcript in a fresh simulator and compares the console with it line by line. The
 * opening "# " lines choose window, lab and device; the rest is the expected screen, where
 * whatever follows the console's prompt is typed as input. Each round compares the finished lines
 * above the caret, types the current line's input, then checks questions, message boxes and the
 * echoed line. The first difference ends the run with a report.
 */
#include "transcript.h"

#include <deque>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "sim/cli/device_switch.h"
#include "sim/app/sim.h"
#include "sim/cli/window_load.h"
#include "sim/cli/console.h"
#include "sim/core/console_text.h"
#include "sim/interfaces/mac_address.h"
#include "sim/labfiles/load_pipelines.h"
#include "console_input.h"

namespace tw::transcript {

namespace {

namespace fs = std::filesystem;
using sim::cli::Arrow;
using sim::cli::Console;

// Questions are answered as the transcript says ({answer:No}); messages are
// kept for the report and checked against the ones the transcript expects.
class TranscriptUi : public sim::UiPort {
public:
    void message(const std::string& text, const std::string&) override {
        log.push_back("message: " + text);
        shown.push_back(text);
    }
    // Cancel only lets the engine finish the key it is working on; run_transcript looks at
    // unexpected after the line's keys and fails there. Answers are used in order, and one that is
    // not needed stays queued for later lines.
    sim::Answer ask(const std::string& text, const std::string&, bool) override {
        log.push_back("question: " + text);
        if (answers.empty()) {
            unexpected = "a question nobody answered: " + text;
            return sim::Answer::Cancel;
        }
        const sim::Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<sim::Answer> answers;
    std::vector<std::string> log;
    std::vector<std::string> shown;  // message texts not yet matched
    std::string unexpected;
};

// A private copy of the program folder: the database is copied, the other
// files are linked, so the run never changes the build.
struct TempFolder {
    explicit TempFolder(const fs::path& source) {
        std::random_device rd;
        path = fs::temp_directory_path() / ("tw-transcript-" + std::to_string(rd()));
        fs::create_directories(path);
        for (const auto& e : fs::directory_iterator(source)) {
            const auto name = e.path().filename();
            // Other names that contain commandsbackup.db, such as one with a suffix, are neither
            // copied nor linked. A link stores its target as given, so source should be absolute,
            // as main passes it.
            if (name == "commandsbackup.db") fs::copy_file(e.path(), path / name);
            else if (name.string().find("commandsbackup.db") == std::string::npos)
                fs::create_symlink(e.path(), path / name);
        }
    }
    ~TempFolder() {
        // remove_all deletes the links and not what they point to, and the error_code form reports
        // failure without throwing from the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// What the person sees of the typed part: pasted text, a star per hidden
// character; empty when keys make it unknowable.
std::string rendered(const std::vector<Token>& tokens, bool& knowable) {
    // "en{pwd:abc}" gives "en***". An {Enter} adds nothing and keeps the line knowable; other
    // keys, arrows and actions do not.
    std::string out;
    knowable = true;
    for (const auto& t : tokens) {
        if (t.kind == Token::Text) out += t.text;
        else if (t.kind == Token::Password) out += std::string(t.text.size(), '*');
        else if (t.kind != Token::Answer && t.kind != Token::Message && !(t.kind == Token::Key && t.key == Console::kEnter)) knowable = false;
    }
    return out;
}

std::size_t caret_line(const std::string& text, std::size_t caret, std::string& before_caret) {
    std::size_t line = 0, start = 0;
    for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos && pos < caret; start = pos + 2) ++line;
    before_caret = text.substr(start, caret - start);
    return line;
}

}  // namespace

Result run_transcript(const fs::path& file, const fs::path& program_folder) {
    Result r;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        r.report = "cannot read the transcript";
        return r;
    }
    std::vector<std::string> expected;
    std::string lab = "default", window = "network", device;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // "# lab: vlan.con" has its colon at 5, so the key is the three characters from 2, "lab".
        // A line without a colon gets an empty key and serves as a remark. After the first other
        // line, "# " is expected console text.
        if (header && line.rfind("# ", 0) == 0) {
            const std::size_t colon = line.find(':');
            const std::string key = line.substr(2, colon == std::string::npos ? 0 : colon - 2);
            std::string value = colon == std::string::npos ? "" : sim::core::trim(line.substr(colon + 1));
            if (key == "lab") lab = value;
            else if (key == "window") window = value;
            else if (key == "device") device = value;
            continue;
        }
        header = false;
        expected.push_back(line);
    }
    while (!expected.empty() && expected.back().empty()) expected.pop_back();

    // Declared before the database and the simulator, so it is destroyed after them and the folder
    // is removed only once they are gone.
    TempFolder folder(program_folder);
    TranscriptUi ui;
    db::Db database((folder.path / "commandsbackup.db").string());
    sim::Sim s(database, folder.path, ui);
    // A fixed moment, so that show clock, uptimes and VTP stamps read the
    // same on every run: 9:05:07 on 5 March 2024, standing still.
    s.clock.replace([] { return sim::LocalTime{2024, 3, 5, 9, 5, 7}; });
    // Generated MAC addresses (DHCP leases) come from a fixed sequence, the
    // same on every run.
    sim::set_mac_random_source([draw = std::minstd_rand(1)]() mutable {
        // Scales a draw to a fraction from 0 up to, but not including, 1. The added 1.0 keeps the
        // largest draw below 1.
        return static_cast<double>(draw() - std::minstd_rand::min()) /
               (static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min()) + 1.0);
    });
    s.window.router_only = window == "router";
    s.window.switch_only = window == "switch";
    sim::load_simulator_window(s);
    if (lab != "default") {
        sim::labfiles::NoProgress progress;
        // The lab's path is relative to the transcript's own folder.
        const fs::path lab_path = file.parent_path() / lab;
        const bool loaded = lab_path.extension() == ".con" ? sim::labfiles::load_config(s, lab_path, progress)
                                                           : sim::labfiles::open_exported_file(s, lab_path, progress);
        if (!loaded) {
            r.report = "the lab " + lab + " did not load";
            return r;
        }
    }
    if (!device.empty()) sim::switch_console_device(s, sim::hostname_of_device(s, device));
    Console console(s);

    // seen is the next console line to compare and pos the next transcript line. They advance
    // separately, because the console may already hold lines from before the transcript starts.
    std::size_t seen = 0, pos = 0;
    bool first = true;
    std::ostringstream report;
    // The reported number counts from the first line after the header. passed is still false here,
    // since it is set only at the very end.
    auto fail = [&](const std::string& why) {
        report << "  at transcript line " << pos + 1 << ": " << why << "\n  console now:\n";
        for (const auto& l : sim::core::console_lines(console.text())) report << "    |" << l << "\n";
        for (const auto& l : ui.log) report << "  (" << l << ")\n";
        r.report = report.str();
        return r;
    };
    while (pos < expected.size()) {
        std::string before_caret;
        const std::size_t k = caret_line(console.text(), console.caret(), before_caret);
        const auto lines = sim::core::console_lines(console.text());
        if (first) {
            seen = k;  // comparison starts at the caret's line
            first = false;
        }
        for (; seen < k; ++seen, ++pos) {
            if (pos >= expected.size()) return fail("the console shows more: \"" + lines[seen] + "\"");
            if (lines[seen] != expected[pos])
                return fail("expected \"" + expected[pos] + "\", console shows \"" + lines[seen] + "\"");
        }
        if (pos >= expected.size()) break;
        if (expected[pos].rfind(before_caret, 0) != 0)
            return fail("the console waits at \"" + before_caret + "\", expected \"" + expected[pos] + "\"");
        // A bare prompt as the last line states where the console must end up. Without this case
        // it would be taken as empty input and Enter would be pressed; a bare prompt earlier in
        // the transcript does press it.
        if (pos + 1 == expected.size() && expected[pos] == before_caret && lines[k] == before_caret) {
            ++pos;
            seen = k + 1;
            break;
        }
        std::string error;
        std::vector<std::string> messages;  // expected from this line's keys
        const auto tokens = parse_input(expected[pos].substr(before_caret.size()), error);
        if (!error.empty()) return fail(error);
        for (const auto& t : tokens) {
            if (type_keys(console, t)) continue;
            switch (t.kind) {
                // Tokens run in order, so an answer must stand before a brace key that raises its
                // question. For the Enter pressed after the loop, it may stand at the end of the
                // line.
                case Token::Answer: ui.answers.push_back(t.answer); break;
                case Token::Message: messages.push_back(t.text); break;
                case Token::Action:
                    if (const std::string action_error = run_action(s, t); !action_error.empty())
                        return fail(action_error);
                    break;
                default: break;
            }
        }
        const bool ends_with_key = ends_without_enter(tokens);
        if (!ends_with_key) console.key(Console::kEnter);
        if (!ui.unexpected.empty()) return fail(ui.unexpected);
        // Texts, number and order must all match, so both an unannounced message and an announced
        // one that did not appear fail the line.
        if (ui.shown != messages) {
            std::string seen_text;
            for (const auto& m : ui.shown) seen_text += " \"" + m + "\"";
            return fail("message boxes shown:" + (seen_text.empty() ? std::string(" none") : seen_text));
        }
        ui.shown.clear();
        bool knowable = false;
        const std::string shown = before_caret + rendered(tokens, knowable);
        const auto after = sim::core::console_lines(console.text());
        // The typed line stays in the console as the person sees it; keys that
        // rewrite it (recall, completion, paging) leave the line to be
        // compared as output.
        if (k < after.size() && after[k] == shown) {
            seen = k + 1;
        } else if (knowable && !ends_with_key && k < after.size() && after[k].rfind(before_caret, 0) == 0) {
            return fail("the typed line shows \"" + after[k] + "\", expected \"" + shown + "\"");
        } else {
            // pos still moves on while seen stays at k, so this console line is held against the
            // transcript's next line.
            seen = k;
        }
        ++pos;
    }
    // Output after the last line of the transcript; an empty line kept after
    // the caret's line does not count.
    const auto lines = sim::core::console_lines(console.text());
    // A transcript that stops at a command fails here if the console then shows a new prompt, so
    // that prompt has to be its last line.
    for (std::size_t i = seen; i < lines.size(); ++i)
        if (!lines[i].empty()) return fail("the console shows more: \"" + lines[i] + "\"");
    r.passed = true;
    return r;
}

}  // namespace tw::transcript
