// Save Config never writes over the program folder's own files, a .part
// left beside a target by a save that was cut short never stands in the way
// of the next save of that target, and a save that fails says why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lab_fixture.h"
#include "sim/core/program_files.h"
#include "sim/labfiles/save_config.h"
#include "support/limited_folder.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
namespace lf = sim::labfiles;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

struct SaveTargetTest : LabFixture {
    SaveTargetTest() { open_default_lab(); }
};

TEST_F(SaveTargetTest, TheProgramsOwnFilesAreRefusedByNameAndLeftAsTheyWere) {
    const fs::path& f = folder.path();
    write(f / "tarnwick", "#!/bin/sh\n");
    fs::permissions(f / "tarnwick", fs::perms::owner_exec, fs::perm_options::add);
    write(f / "commandsbackup.db-wal", "journal");
    fs::create_directories(f / "user");
    fs::create_symlink(f / "commandsbackup.db", f / "user" / "looks-like-a-lab.con");
    struct Case {
        fs::path target;
        const char* why;
    } cases[] = {
        {f / "commandsbackup.db", "the program's database"},
        {f / "commandsbackup.db-wal", "a journal file of the program's database"},
        {f / "commandsbackup.db-journal", "a journal file of the program's database"},
        {f / "showcommands.txt", "the program's show template"},
        {f / "labs-sim.txt", "one of the program's index files"},
        {f / "load_labs.txt", "one of the program's index files"},
        {f / "KestrixHelp" / "index.htm", "one of the program's help pages"},
        {f / "tarnwick.lock", "one of the program's lock files"},
        {f / "zelvantempstr.txt", "one of the program's lock files"},
        {f / "tarnwick", "one of the program's executables"},
        {f / "labs" / "router_static.con", "one of the program's labs, lab pictures or lab manuals"},
        {f / "labs" / "router_static.jpg", "one of the program's labs, lab pictures or lab manuals"},
        {f / "labs" / "Orvik-Manual.pdf", "one of the program's labs, lab pictures or lab manuals"},
        {f / "icons" / "router.svg", "one of the program's icons"},
        {f / "vantorel.exp", "the program's lab template"},
        {f / "vantorel.jpg", "the program's lab template"},
        {f / "user" / ".." / "showcommands.txt", "the program's show template"},
        {f / "user" / "looks-like-a-lab.con", "the program's database"},
    };
    for (const Case& c : cases) {
        ui.next_answer = sim::Answer::Yes;
        ui.last_title.clear();
        const bool existed = fs::exists(c.target);
        const std::string before = existed ? contents(c.target) : "";
        EXPECT_FALSE(lf::save_config(sim, c.target)) << c.target;
        // Refused outright: the learner was never asked whether to replace it.
        EXPECT_EQ(ui.last_message.find("Do you want to replace it?"), std::string::npos) << ui.last_message;
        EXPECT_NE(ui.last_message.find(c.target.string()), std::string::npos) << ui.last_message;
        EXPECT_NE(ui.last_message.find(std::string("It is ") + c.why + ":"), std::string::npos) << ui.last_message;
        EXPECT_EQ(fs::exists(c.target), existed) << c.target;
        if (existed) {
            EXPECT_EQ(contents(c.target), before) << c.target;
        }
        EXPECT_FALSE(fs::exists(fs::path(c.target.string() + ".part"))) << c.target;
    }
    // A learner's own files, in the program folder or beside it, are saved
    // after the replace question; No keeps them as they were.
    for (const fs::path& own : {f / "user" / "mine.con", f / "mine.con", f / "user" / "commandsbackup.db"}) {
        write(own, "old");
        ui.next_answer = sim::Answer::No;
        EXPECT_FALSE(lf::save_config(sim, own));
        EXPECT_EQ(ui.last_message, own.string() + " already exists.\nDo you want to replace it?");
        EXPECT_EQ(contents(own), "old");
        ui.next_answer = sim::Answer::Yes;
        EXPECT_TRUE(lf::save_config(sim, own)) << ui.last_message;
        EXPECT_NE(contents(own), "old");
    }
}

TEST_F(SaveTargetTest, ALeftoverPartFileGivesWayToTheNextSaveOfItsTarget) {
    const fs::path target = folder.path() / "lab.con";
    const fs::path part = folder.path() / "lab.con.part";
    const fs::path elsewhere = folder.path() / "elsewhere.txt";
    write(elsewhere, "keep me");
    // A plain leftover, one that points elsewhere, and an empty folder.
    for (int kind = 0; kind < 3; ++kind) {
        if (kind == 0) write(part, "half a lab");
        if (kind == 1) fs::create_symlink(elsewhere, part);
        if (kind == 2) fs::create_directory(part);
        EXPECT_TRUE(lf::save_config(sim, target)) << kind << ": " << ui.last_message;
        EXPECT_FALSE(fs::exists(fs::symlink_status(part))) << kind;
        EXPECT_GT(contents(target).size(), 100u) << kind;
        EXPECT_EQ(contents(elsewhere), "keep me");
    }
    // A folder of that name holding files is kept, and the message names it.
    fs::create_directory(part);
    write(part / "notes.txt", "mine");
    EXPECT_FALSE(lf::save_config(sim, target));
    EXPECT_NE(ui.last_message.find("the folder " + part.string()), std::string::npos) << ui.last_message;
    EXPECT_EQ(contents(part / "notes.txt"), "mine");
}

// A full disk and a read-only folder are named in the message, and leave
// neither the target nor its temporary copy behind.
TEST_F(SaveTargetTest, AFailedSaveNamesItsReasonAndLeavesNoFile) {
    const fs::path saves = folder.path() / "saves";
    fs::create_directory(saves);
    const struct {
        FolderLimit limit;
        const char* reason;
    } cases[] = {{FolderLimit::Full, "No space left on device"}, {FolderLimit::ReadOnly, "Read-only file system"}};
    for (const auto& c : cases) {
        const auto verdict = in_limited_folder(saves, c.limit, [&] {
            EXPECT_FALSE(lf::save_config(sim, saves / "lab.con"));
            EXPECT_NE(ui.last_message.find("lab.con cannot be written: " + std::string(c.reason)), std::string::npos)
                << ui.last_message;
            for (const auto& e : fs::directory_iterator(saves))
                EXPECT_EQ(e.path().filename(), "filler") << "left behind";
        });
        if (!verdict) GTEST_SKIP() << "this system lets no test mount a file system of its own";
        EXPECT_TRUE(*verdict) << c.reason;
    }
}

// A name as long as a name may be is saved through a shorter temporary
// copy; a longer one is refused with the reason.
TEST_F(SaveTargetTest, ANameTooLongForItsPartFileIsSavedThroughAShorterOne) {
    const fs::path longest = folder.path() / (std::string(251, 'n') + ".con");
    EXPECT_TRUE(lf::save_config(sim, longest)) << ui.last_message;
    EXPECT_GT(contents(longest).size(), 100u);
    const fs::path too_long = folder.path() / (std::string(252, 'n') + ".con");
    EXPECT_FALSE(lf::save_config(sim, too_long));
    EXPECT_NE(ui.last_message.find("cannot be written: File name too long"), std::string::npos) << ui.last_message;
    for (const auto& e : fs::directory_iterator(folder.path()))
        EXPECT_NE(e.path().extension(), ".part") << e.path().filename();
}

}  // namespace
}  // namespace tw::test
