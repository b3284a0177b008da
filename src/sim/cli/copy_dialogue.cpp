// The copy dialogue with the lab's TFTP server (the device "WS1"): its store
// is backup_cfg_for_router.txt in the program folder, and a copy under a new
// name also leaves a file of that name there.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "shared/db/plain_file.h"
#include "sim/app/sim.h"
#include "sim/core/config_store.h"
#include "sim/core/console_text.h"
#include "sim/cli/dialogues.h"
#include "sim/core/program_files.h"

namespace tw::sim::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCopied = "1030 bytes copied in 2.489 secs(395 bytes/sec)";

std::string tftp_host_address(Sim& sim) {
    auto st = sim.db.query("SELECT i.ip FROM " + db::quote_ident(sim.tables.tbl_rout_dev) + " d JOIN " +
                               db::quote_ident(sim.tables.tbl_route_ip) +
                               " i ON d.dev_no = i.ref WHERE d.dev_name = 'WS1' ORDER BY d.rowid, i.rowid LIMIT 1",
                           {});
    return st.next() ? st.text(0) : std::string();
}

std::string running_config_text(Sim& sim) {
    std::string text = std::string("Current Configuration: 500 bytes") + core::kCrLf + "version 12.0" + core::kCrLf +
                       "service timestamps debug uptime" + core::kCrLf + "service timestamps log uptime" + core::kCrLf +
                       "no service password-encryption" + core::kCrLf + "!";
    if (sim.interp.cur_dev_cat != "Router") return text;
    auto st = sim.db.query("SELECT d.* FROM int_device i JOIN int_det d ON i.\"index\" = d.ref WHERE i.dev_name = ?"
                           " ORDER BY i.rowid, d.rowid",
                           {sim.interp.cur_device_name});
    while (st.next()) {
        sim.interp.cur_interface = st.text("int_name");
        text += core::kCrLf + ("hostname " + sim.interp.cur_hostname) + core::kCrLf + "interface " + sim.interp.cur_interface +
                core::kCrLf + "ip address " + st.text("ip_address") + core::kCrLf + "mask address " + st.text("mask_address") +
                core::kCrLf + "description " + (st.column_count() > 7 ? st.text(7) : std::string());
    }
    return text;
}

// The answer typed at the question now in cur_prompt: the rest of the line
// that Enter closed, whole, so that a ":" typed in a file name stays in it
// (and is refused) rather than cutting the name short.
std::string answer(const Sim& sim) {
    const core::LastLines lines = core::last_lines(sim.console.text);
    const std::string_view line = lines.last.empty() ? lines.before : lines.last;
    const std::string& question = sim.interp.cur_prompt;
    if (line.substr(0, question.size()) != question) return core::entered_text(sim);
    return core::trim(std::string(line.substr(question.size())));
}

// A typed file name names a file in the program folder only: no folders, no
// way out of it, no character that the file system or another system's
// folders treat as special.
bool safe_file_name(const std::string& name) {
    return name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos && name.find("..") == std::string::npos;
}

fs::path named_file(Sim& sim, const std::string& name) { return sim.program_folder / (name + ".txt"); }

// Refuses an existing or unusable name with a message box; the question
// stays. No message shows where the program folder is.
bool name_usable(Sim& sim, const std::string& name) {
    if (!safe_file_name(name)) {
        sim.ui.message("Give a file name without a folder", "Kestrix");
        return false;
    }
    std::error_code error;
    // A link under the name is taken, even one that leads nowhere: writing
    // would create or change the file it names.
    const fs::file_status status = fs::symlink_status(named_file(sim, name), error);
    if (status.type() == fs::file_type::not_found) error.clear();
    const bool exists = fs::exists(status);
    if (error) {
        sim.ui.message(error == std::errc::filename_too_long ? "The file name is too long give a shorter name"
                                                             : "This file name cannot be used give a diffrent name",
                       "Kestrix");
        return false;
    }
    if (exists) {
        sim.ui.message("File already exists give a diffrent name", "Kestrix");
        return false;
    }
    return true;
}

// An empty answer to a file-name question ends the copy; nothing is written.
bool copy_abandoned(Sim& sim, const std::string& name) {
    if (!name.empty()) return false;
    sim.interp.cur_prompt = "#";
    return true;
}

// Writes one file of the copy. A failure is told as the device tells it,
// with the reason, after what was already done, and ends the dialogue.
bool written(Sim& sim, const std::string& shown, const fs::path& path, std::string_view bytes, db::Write how) {
    try {
        db::write_plain_file(path, bytes, how);
        return true;
    } catch (const db::PlainFileError& e) {
        auto& out = sim.interp.cmd_output;
        out += (out.empty() ? "" : core::kCrLf) + ("%Error writing tftp://" + shown + " (" + e.reason() + ")");
        sim.interp.cur_prompt = "#";
        return false;
    }
}

void host_check(Sim& sim, bool to_host) {
    auto& in = sim.interp;
    in.cmd_line = answer(sim);
    if (in.cmd_line == tftp_host_address(sim) && in.path_found) {
        in.cmd_found = in.cmd_accepted = true;
        if (to_host) {
            in.cur_prompt = "Enter Destination filename:";
        } else {
            in.cmd_output = "source filename[]? backup_cfg_for_router";
            in.cur_prompt = "Enter Destination filename[]:";
        }
    } else {
        in.cmd_output = "Destination is unknown or destination unreachable";
        in.cur_prompt = "#";
    }
}

}  // namespace

void copy_to_host_address(Sim& sim) { host_check(sim, true); }
void copy_from_host_address(Sim& sim) { host_check(sim, false); }

void copy_to_host_filename(Sim& sim) {
    auto& in = sim.interp;
    in.cmd_line = answer(sim);
    const std::string name = in.cmd_line;
    if (copy_abandoned(sim, name)) return;
    const std::string config = running_config_text(sim);
    const std::string host = tftp_host_address(sim);
    const std::string head = std::string("!!") + core::kCrLf + core::kCrLf + kCopied + core::kCrLf + "Address or name of remote host[]:" +
                             host + core::kCrLf;
    if (name_usable(sim, name)) {
        // A copy that cannot be written changes nothing on the server.
        if (!written(sim, name, named_file(sim, name),
                     head + "Destination filename:" + name + ".txt" + core::kCrLf + config + core::kCrLf, db::Write::New))
            return;
        in.cmd_output = std::string("!!") + core::kCrLf + kCopied;
        in.cur_prompt = "#";
    }
    written(sim, "backup_cfg_for_router", sim.program_folder / core::kCopyStoreFile, head + config + core::kCrLf,
            db::Write::Replace);
}

void copy_from_host_filename(Sim& sim) {
    auto& in = sim.interp;
    in.cmd_line = answer(sim);
    const std::string name = in.cmd_line;
    if (copy_abandoned(sim, name)) return;
    const fs::path store = sim.program_folder / core::kCopyStoreFile;
    if (!fs::exists(store)) {
        in.cmd_output = "%Error opening tftp://backup_cfg_for_router (No such file or directory)";
        in.cur_prompt = "#";
        return;
    }
    std::ifstream file(store, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(file)), {});
    if (name_usable(sim, name)) {
        // A copy that cannot be written loads nothing either.
        if (!written(sim, name, named_file(sim, name), stored, db::Write::New)) return;
        in.cmd_output = std::string("Accessing tftp://backup_cfg_for_router...") + core::kCrLf +
                        "Loading backup_cfg_for_router from " + tftp_host_address(sim) + "(via FastEthernet0/0):" +
                        core::kCrLf + "1030 bytes copied in 9.612 secs(107 bytes/sec)";
        in.cur_prompt = "#";
    }
    std::istringstream lines(stored);
    std::string loaded;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        loaded += core::kCrLf + line;
    }
    core::write_device_variable(sim, "startup-config", loaded);
}

}  // namespace tw::sim::cli
