// tw-make-labs PROGRAM_FOLDER SOURCE_DIR [LAB...]
//
// Writes the shipped lab exercises into SOURCE_DIR/data/program/labs. Each lab
// is made from its script tools/labs/exercises/NAME.lab, as a learner would
// make it: the lab's starting network is opened (the built-in lab, or the
// devices and cables of its diagram layout data/diagram/labs/NAME.layout,
// opened as the designer would export them), the script is typed into the
// console and the host dialogs (the notation of tests/transcripts/README.md),
// and the result is saved with Save Config. An export-dialect lab is then
// converted by con_to_exp.py. Every line that the console answers with an
// error stops the run, so a lab never ships a command that failed.
//
// A script starts with header lines:
//   # file: NAME.con or NAME.exp       the lab file to write
//   # start: built-in or layout        the starting network
//   # title: Lab 9: ...                the lab's title
//   # description: ...                 the lab's description, one line
//
// Run it by hand after a lab script, a layout, the built-in lab or the lab
// file format changes (all labs, or the ones named), and commit the files it
// writes. The console of each run is written beside the build's tools as
// labs-log/NAME.txt.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "diagram/layout.h"
#include "labs/starting_topology.h"
#include "shared/db/db.h"
#include "sim/app/sim.h"
#include "sim/cli/window_load.h"
#include "sim/cli/console.h"
#include "sim/interfaces/mac_address.h"
#include "sim/labfiles/load_pipelines.h"
#include "sim/labfiles/save_config.h"
#include "transcript/console_input.h"

namespace fs = std::filesystem;

namespace {

struct Script {
    std::string file, start, title, description;
    std::vector<std::string> lines;
};

Script read_script(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    Script s;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (header && line.rfind("# ", 0) == 0) {
            const auto colon = line.find(':');
            const std::string key = line.substr(2, colon - 2);
            const std::string value = colon == std::string::npos ? "" : line.substr(colon + 2);
            if (key == "file") s.file = value;
            else if (key == "start") s.start = value;
            else if (key == "title") s.title = value;
            else if (key == "description") s.description = value;
            continue;
        }
        header = false;
        if (!line.empty()) s.lines.push_back(line);
    }
    if (s.file.empty() || (s.start != "built-in" && s.start != "layout") || s.title.empty())
        throw std::runtime_error(path.string() + ": the header needs file, start and title");
    return s;
}

// Messages go to the log; a question is a fault of the script.
class LogUi : public tw::sim::UiPort {
public:
    void message(const std::string& text, const std::string&) override { messages.push_back(text); }
    tw::sim::Answer ask(const std::string& text, const std::string&, bool) override {
        messages.push_back("question: " + text);
        return tw::sim::Answer::Cancel;
    }
    std::vector<std::string> messages;
};

// Replies of the console that mean the typed line did not do its work.
bool failed_reply(const std::string& reply) {
    for (const char* e : {"Command Not Found", "incomplete command", "ambigious command", "command is disabled",
                          "only autonomus", "only process no", "% The command failed", "Only one Loopback",
                          "% Invalid", "% Incomplete", "% Ambiguous"})
        if (reply.find(e) != std::string::npos) return true;
    return false;
}

std::string make_lab(const fs::path& program, const fs::path& source, const std::string& name) {
    const Script script = read_script(source / "tools/labs/exercises" / (name + ".lab"));
    const fs::path layout_path = source / "data/diagram/labs" / (name + ".layout");
    const tw::diagram::Layout layout = tw::diagram::read_layout(layout_path.string());
    const fs::path work = fs::temp_directory_path() / ("tw-make-labs-" + name);
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy_file(program / "commandsbackup.db", work / "commandsbackup.db");

    // The same MAC addresses on every run, different ones in every lab.
    tw::sim::set_mac_random_source([draw = std::minstd_rand(static_cast<unsigned>(std::hash<std::string>{}(name)))]() mutable {
        return static_cast<double>(draw() - std::minstd_rand::min()) /
               (static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min()) + 1.0);
    });
    std::string log;
    {
        tw::db::Db db((work / "commandsbackup.db").string());
        LogUi ui;
        tw::sim::Sim sim(db, work, ui);
        sim.clock.replace([] { return tw::sim::LocalTime{2024, 3, 5, 9, 0, 0}; });
        tw::sim::load_simulator_window(sim);
        const std::string lab_text = script.description + "#" + script.title;
        if (script.start == "layout") {
            const auto models = tw::labs::read_models(source / "data/catalogue/models.txt");
            std::ofstream(work / "start.exp", std::ios::binary)
                << tw::labs::starting_topology(layout, models, lab_text, tw::sim::new_mac_address);
            tw::sim::labfiles::NoProgress progress;
            if (!tw::sim::labfiles::open_exported_file(sim, work / "start.exp", progress))
                throw std::runtime_error("the starting network did not open: " + ui.messages.back());
        }
        tw::sim::cli::Console console(sim);
        console.key(tw::sim::cli::Console::kEnter);  // past the start screen
        for (const std::string& line : script.lines) {
            std::string error;
            const auto tokens = tw::transcript::parse_input(line, error);
            if (!error.empty()) throw std::runtime_error(line + ": " + error);
            const std::size_t before = console.text().size();
            ui.messages.clear();
            for (const auto& t : tokens) {
                if (t.kind == tw::transcript::Token::Arrowkey) error = "a script takes no such key";
                else if (tw::transcript::type_keys(console, t)) continue;
                else if (t.kind == tw::transcript::Token::Action)
                    error = tw::transcript::run_action(sim, t);
                else
                    error = "a script takes no such key";
                if (!error.empty()) throw std::runtime_error(line + ": " + error);
            }
            if (!tw::transcript::ends_without_enter(tokens)) console.key(tw::sim::cli::Console::kEnter);
            const std::string reply = console.text().substr(std::min(before, console.text().size()));
            for (const auto& m : ui.messages) log += "(message: " + m + ")\r\n";
            if (failed_reply(reply) || (!ui.messages.empty() && ui.messages.back().rfind("question", 0) == 0))
                throw std::runtime_error(line + ": the console answered" + reply);
        }
        log = console.text() + "\r\n" + log;
        sim.lab.lab_description = lab_text;
        sim.lab.diagram_image_path = "\\labs\\" + name + ".jpg";
        sim.lab.lab_file_path = "\\labs\\" + name + ".icons";
        sim.lab.diagram_from_coords = false;
        const fs::path out = source / "data/program/labs" / script.file;
        const bool exported = out.extension() == ".exp";
        const fs::path saved = exported ? work / (name + ".con") : out;
        if (!tw::sim::labfiles::save_config(sim, saved))
            throw std::runtime_error("Save Config failed: " + ui.messages.back());
        if (exported) {
            std::ofstream macs(work / "switch_macs.txt");
            auto st = sim.db.query("SELECT dev_name, mac_addr FROM switch_macaddr ORDER BY rowid");
            while (st.next()) macs << st.text(0) << ' ' << st.text(1) << '\n';
            macs.close();
            const std::string command = "python3 '" + (source / "tools/labs/con_to_exp.py").string() + "' '" +
                                        saved.string() + "' '" + layout_path.string() + "' '" + out.string() + "' '" +
                                        (work / "switch_macs.txt").string() + "'";
            if (std::system(command.c_str()) != 0) throw std::runtime_error("con_to_exp.py failed");
        }
    }
    fs::remove_all(work);
    return log;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tw-make-labs PROGRAM_FOLDER SOURCE_DIR [LAB...]\n");
        return 2;
    }
    const fs::path program = fs::absolute(argv[1]);
    const fs::path source = fs::absolute(argv[2]);
    std::vector<std::string> names(argv + 3, argv + argc);
    if (names.empty())
        for (const auto& e : fs::directory_iterator(source / "tools/labs/exercises"))
            if (e.path().extension() == ".lab") names.push_back(e.path().stem().string());
    const fs::path logs = fs::path(argv[0]).parent_path() / "labs-log";
    fs::create_directories(logs);
    int failed = 0;
    for (const auto& name : names) {
        try {
            const std::string log = make_lab(program, source, name);
            std::ofstream(logs / (name + ".txt"), std::ios::binary) << log;
            std::printf("%s: written\n", name.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tw-make-labs: %s: %s\n", name.c_str(), e.what());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}
