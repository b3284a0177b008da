// Console behaviour that a transcript cannot show: paging of a long listing,
// the hidden password limit, typed text that reaches the database, the copy
// dialogue's files, the device switch and a failing statement.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cli/cli_fixture.h"
#include "support/file_bytes.h"
#include "support/limited_folder.h"
#include "sim/cli/window_load.h"
#include "sim/cli/device_switch.h"
#include "sim/cli/console_keys.h"
#include "sim/core/console_text.h"
#include "sim/core/show_output.h"
#include "sim/cli/dialogues.h"

namespace {

using tw::sim::cli::Arrow;
using tw::sim::cli::Console;

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { tw::sim::switch_console_device(f.sim, "R1"); }
    std::vector<std::string> lines() const { return tw::sim::core::console_lines(f.console.text()); }
    // The last non-empty line.
    std::string last_line() const {
        auto l = lines();
        while (!l.empty() && l.back().empty()) l.pop_back();
        return l.empty() ? std::string() : l.back();
    }
    // "enable" on a device whose enable password is "class".
    void ask_enable_password() {
        auto& c = f.sim.console;
        f.type("");
        c.enable_pwd = "class";
        c.enable_pwd_len = 5;
        c.enable_pwd_due = true;
        f.type("enable");
    }
    tw::test::CliFixture f;
};

TEST_F(ConsoleTest, LongModeListingPagesWithSpaceEnterAndAnAbandoningKey) {
    for (int i = 0; i < 45; ++i)
        f.sim.db.exec("INSERT INTO tblsublabcmds (ref, commandprompt, command, nextprompt, cmdenabled, cmdoutput,"
                      " commanddesc) VALUES (1, '>', ?, '>', -1, 'nill', 'Listed command')",
                      {"zcmd" + std::to_string(100 + i)});
    f.console.key('?');
    ASSERT_TRUE(f.sim.console.paging_active);
    EXPECT_EQ(last_line(), "--MORE--");
    const auto first = lines();
    EXPECT_EQ(first[first.size() - 22], "list of supported Commands in this mode:");

    f.console.key(' ');  // the next 20 lines
    EXPECT_EQ(last_line(), "--MORE--");
    f.console.key(Console::kEnter);  // one more line
    auto l = lines();
    const std::string shown = l[l.size() - 3];
    ASSERT_EQ(shown.rfind("zcmd1", 0), 0u);
    EXPECT_EQ(shown.substr(7), "             Listed command");
    EXPECT_EQ(l[l.size() - 2], "--MORE--");
    f.console.key('q');  // abandons: the rest is not shown, the letter not typed
    EXPECT_FALSE(f.sim.console.paging_active);
    EXPECT_EQ(last_line(), "R1>");
    const std::string next = "zcmd" + std::to_string(std::stoi(shown.substr(4, 3)) + 1);
    EXPECT_EQ(f.console.text().find(next), std::string::npos);

    f.console.key('?');
    f.console.arrow(Arrow::Left);  // an arrow abandons paging too
    EXPECT_FALSE(f.sim.console.paging_active);
    EXPECT_EQ(last_line(), "R1>");
}

// Output that fits one page is shown whole; only a longer one waits behind
// the marker, so no page is ever empty.
TEST_F(ConsoleTest, OnlyOutputLongerThanAPageIsPaged) {
    const struct {
        int lines;
        bool paged;
    } cases[] = {{19, false}, {20, false}, {21, true}};
    for (const auto& c : cases) {
        f.sim.console.paging_active = false;
        f.sim.console.show_output.clear();
        f.sim.show_scratch.open_for_writing();
        for (int i = 0; i < c.lines; ++i) f.sim.show_scratch.write_line("line" + std::to_string(i));
        tw::sim::read_show_op_file(f.sim);
        EXPECT_EQ(f.sim.console.paging_active, c.paged) << c.lines << " lines";
    }
}

TEST_F(ConsoleTest, SpacePagingRunsOutWithThePromptAndTheFirstUpRecallsNothing) {
    auto& c = f.sim.console;
    f.type("enable");
    c.show_output.clear();
    for (int i = 0; i < 20; ++i) c.show_output += "line" + std::to_string(i) + "\r\n";
    c.paging_active = true;
    tw::sim::core::set_console_text(f.sim, c.text + tw::sim::cli::first_page(f.sim));
    tw::sim::cli::page_space(f.sim);  // 21 entries: one empty line, then the prompt
    // The prompt line is followed by the empty line an Enter leaves, as after
    // an unpaged output.
    auto l = lines();
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[l.size() - 4], "line19");
    EXPECT_EQ(l[l.size() - 3], "");
    EXPECT_EQ(l[l.size() - 2], "R1#");
    EXPECT_EQ(l.back(), "");
    EXPECT_FALSE(c.paging_active);
    const std::string paged = f.console.text();
    f.console.arrow(Arrow::Up);  // only puts the caret back
    EXPECT_EQ(f.console.text(), paged);
    f.console.arrow(Arrow::Up);
    EXPECT_EQ(last_line(), "R1#enable");
}

TEST_F(ConsoleTest, HiddenPasswordKeepsToTheExpectedLength) {
    ask_enable_password();
    ASSERT_TRUE(f.sim.console.enable_pwd_pending);
    for (char ch : std::string("clasxs")) f.console.key(ch);
    EXPECT_EQ(f.ui.last_message, "sorry!Number of Characters are more than the actual password length ");
    EXPECT_EQ(last_line(), "password:*****");
    f.console.key(Console::kBackspace);
    f.console.key('s');
    EXPECT_EQ(last_line(), "password:*****");
    f.console.key(Console::kEnter);
    EXPECT_EQ(last_line(), "R1#");
}

TEST_F(ConsoleTest, APastedPasswordIsHiddenAndAcceptedWhenRight) {
    ask_enable_password();
    f.console.paste("clas");
    EXPECT_EQ(last_line(), "password:****");
    f.console.paste("sss\r\n");
    EXPECT_EQ(f.ui.last_message, "sorry!Number of Characters are more than the actual password length ");
    EXPECT_EQ(last_line(), "password:*****");
    f.console.key(Console::kEnter);
    EXPECT_EQ(last_line(), "R1#");
}

TEST_F(ConsoleTest, TypedQuotesAndBracketsMatchLiterallyAndAreStoredAsTyped) {
    f.type("it's");
    EXPECT_EQ(last_line(), "R1>");
    EXPECT_NE(f.console.text().find("Command Not Found"), std::string::npos);
    f.type("[");
    f.type("enable");
    f.type("configure terminal");
    f.type("line console 0");
    f.type("password o'neil[1]");
    EXPECT_EQ(last_line(), "R1(config-line)#");
    auto st = f.sim.db.query("SELECT \"R1\" FROM routervariables_def WHERE Config_Variable = 'lineconsole_pass'");
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.text(0), "o'neil[1]");
}

// A word longer than SQLite takes as a LIKE pattern matches no command, as a
// short unknown word does, wherever the command tree looks it up.
TEST_F(ConsoleTest, AnOverLongWordIsAnsweredAsAnUnknownWord) {
    const std::string long_word(50001, 'q');
    // What the console shows after the line with "W" standing for the word
    // is typed at the configuration prompt and closed by the key.
    auto answer_to = [](const std::string& word, std::string line, char key) {
        tw::test::CliFixture g;
        tw::sim::switch_console_device(g.sim, "R1");
        g.type("enable");
        g.type("configure terminal");
        const std::size_t from = g.sim.console.caret;
        line.replace(line.find('W'), 1, word);
        g.console.paste(line);
        g.console.key(key);
        std::string shown = g.console.text().substr(from);
        for (std::size_t at; (at = shown.find(word)) != std::string::npos;) shown.replace(at, word.size(), "W");
        return shown;
    };
    const struct {
        const char* line;
        char key;
    } cases[] = {{"W", Console::kEnter}, {"interface W", Console::kEnter}, {"do W", Console::kEnter},
                 {"do show W", Console::kEnter}, {"W", '?'}, {"interface W", '?'}, {"interface W", '\t'}};
    for (const auto& c : cases) {
        const std::string shown = answer_to(long_word, c.line, c.key);
        EXPECT_EQ(shown.find("failed"), std::string::npos) << c.line << ": " << shown;
        EXPECT_EQ(shown, answer_to("qqq", c.line, c.key)) << c.line;
    }
}

TEST_F(ConsoleTest, AOneWordCommandEndingThroughItsEndRowIsAccepted) {
    f.sim.db.exec("INSERT INTO tblsublabcmds (\"index\", ref, commandprompt, command, nextprompt, cmdenabled,"
                  " hassubcmds, cmdoutput) VALUES (9000, 1, '>', 'zshort', '>', -1, -1, 'nill')");
    f.sim.db.exec("INSERT INTO tblsublabcmds1 (command, ref) VALUES ('end_cmd', 9000)");
    f.type("zshort");
    EXPECT_EQ(f.console.text().find("command is disabled"), std::string::npos);
    EXPECT_EQ(last_line(), "R1>");
}

TEST_F(ConsoleTest, ADeviceSwitchDropsTheEnablePasswordOfTheDeviceLeft) {
    auto& c = f.sim.console;
    c.enable_pwd = "class";
    c.enable_pwd_len = 5;
    c.enable_pwd_due = true;
    tw::sim::switch_console_device(f.sim, "SW1");
    f.type("enable");
    EXPECT_FALSE(c.enable_pwd_pending);
    EXPECT_EQ(last_line(), "SW1#");
}

TEST_F(ConsoleTest, TheTelnetEscapeActsOnlyInASession) {
    f.type("enable");
    f.console.key(Console::kCtrlCaret);
    f.console.key('x');
    EXPECT_EQ(f.sim.interp.cur_prompt, "#");
    EXPECT_EQ(lines()[lines().size() - 2], "R1#x");

    f.sim.console.telnet_session_active = true;
    f.sim.interp.saved_hostname = "SW1";
    f.sim.interp.saved_device_name = "SW1";
    f.console.key(Console::kBackspace);
    f.console.key(Console::kCtrlCaret);
    f.console.key('x');
    EXPECT_EQ(f.sim.interp.cur_device_name, "SW1");
    // A way back noted without its mode leads to user mode, never further.
    EXPECT_EQ(last_line(), "SW1>");
}

TEST_F(ConsoleTest, CopyToTheServerWritesTheNamedAndTheStoreFile) {
    namespace fs = std::filesystem;
    f.sim.interp.path_found = true;
    f.type("enable");
    f.type("copy running-config tftp:");
    EXPECT_EQ(last_line(), "Enter host address:");
    f.type("UA");  // the default lab's server has no address yet
    EXPECT_EQ(last_line(), "Enter Destination filename:");
    f.type("../escape");
    EXPECT_EQ(last_line(), "Enter Destination filename:");
    EXPECT_FALSE(fs::exists(f.folder.path().parent_path() / "escape.txt"));
    f.type("r1backup");
    EXPECT_EQ(last_line(), "R1#");
    std::ifstream named(f.folder.path() / "r1backup.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(named)), {});
    EXPECT_EQ(text.rfind("!!\r\n\r\n1030 bytes copied in 2.489 secs(395 bytes/sec)\r\n"
                         "Address or name of remote host[]:UA\r\nDestination filename:r1backup.txt\r\n"
                         "Current Configuration: 500 bytes\r\n",
                         0),
              0u);
    EXPECT_NE(text.find("interface Ethernet0\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(f.folder.path() / "backup_cfg_for_router.txt"));

    f.type("copy running-config tftp:");
    f.type("UA");
    f.type("r1backup");  // exists: asked again
    EXPECT_EQ(f.ui.last_message, "File already exists give a diffrent name");
    EXPECT_EQ(last_line(), "Enter Destination filename:");
}

TEST_F(ConsoleTest, AFileNameThatCannotBeUsedOrNoAnswerWritesNothing) {
    namespace fs = std::filesystem;
    f.sim.interp.path_found = true;
    f.type("enable");
    auto program_files = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(f.folder.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = program_files();
    // An empty answer and Ctrl+Z each end the copy at the file-name question.
    f.type("copy running-config tftp:");
    f.type("UA");
    f.type("");
    EXPECT_EQ(last_line(), "R1#");
    f.type("copy tftp: startup-config");
    f.type("UA");
    f.console.key(Console::kCtrlZ);
    EXPECT_EQ(last_line(), "R1#");
    EXPECT_EQ(f.sim.interp.cur_prompt, "#");
    EXPECT_EQ(program_files(), before);
    EXPECT_TRUE(f.ui.last_message.empty());

    // Refused names: the question stays and no message shows a folder.
    f.type("copy running-config tftp:");
    f.type("UA");
    const struct {
        std::string name;
        const char* message;
    } refused[] = {
        {"lab:one", "Give a file name without a folder"},
        {std::string("lab\0one", 7), "Give a file name without a folder"},
        {std::string(300, 'a'), "The file name is too long give a shorter name"},
    };
    for (const auto& r : refused) {
        f.ui.last_message.clear();
        f.type(r.name);
        EXPECT_EQ(f.ui.last_message, r.message);
        EXPECT_EQ(f.ui.last_message.find(f.folder.path().string()), std::string::npos);
        EXPECT_EQ(last_line(), "Enter Destination filename:");
    }
    f.console.key(Console::kCtrlZ);
    EXPECT_EQ(last_line(), "R1#");
    for (const auto& name : program_files())
        EXPECT_TRUE(name == "backup_cfg_for_router.txt" ||
                    std::find(before.begin(), before.end(), name) != before.end())
            << name;
}

// A link under the store's name, or under a typed name, even one leading
// nowhere, is never written through: nothing outside the program folder is
// made or changed.
TEST_F(ConsoleTest, TheCopyDialogueWritesThroughNoLink) {
    namespace fs = std::filesystem;
    f.sim.interp.path_found = true;
    const fs::path outside = f.folder.path() / "user" / "notes.txt";
    const fs::path nowhere = f.folder.path() / "user" / "made.txt";
    std::ofstream(outside, std::ios::binary) << "keep me";
    fs::create_symlink(nowhere, f.folder.path() / "dangling.txt");
    f.type("enable");
    f.type("copy running-config tftp:");
    f.type("UA");
    f.type("r1backup");
    for (const char* copy : {"copy running-config tftp:", "copy tftp: startup-config"}) {
        f.type(copy);
        f.type("UA");
        f.ui.last_message.clear();
        f.type("dangling");
        EXPECT_EQ(f.ui.last_message, "File already exists give a diffrent name") << copy;
        f.console.key(Console::kCtrlZ);
    }
    // The copy under the new name is written and said so; the store that
    // the link stands under is refused with its reason.
    fs::remove(f.folder.path() / "backup_cfg_for_router.txt");
    fs::create_symlink(outside, f.folder.path() / "backup_cfg_for_router.txt");
    f.type("copy running-config tftp:");
    f.type("UA");
    f.type("r1second");
    EXPECT_NE(f.console.text().find("Enter Destination filename:r1second\r\n!!\r\n"
                                    "1030 bytes copied in 2.489 secs(395 bytes/sec)\r\n"
                                    "%Error writing tftp://backup_cfg_for_router (Is a link to another file, which is "
                                    "never written through)\r\nR1#"),
              std::string::npos)
        << f.console.text();
    EXPECT_TRUE(fs::exists(f.folder.path() / "r1second.txt"));
    EXPECT_EQ(last_line(), "R1#");
    EXPECT_EQ(tw::test::file_bytes(outside), "keep me");
    EXPECT_FALSE(fs::exists(nowhere));
}

// A copy that finds the disk full says so, leaves no file behind and ends
// the dialogue: the next line is a command again, and a copy under the
// same name works once there is room.
TEST_F(ConsoleTest, ACopyToAFullDiskSaysWhyAndLeavesNothing) {
    namespace fs = std::filesystem;
    const fs::path server = f.folder.path() / "server";
    fs::create_directory(server);
    const auto verdict = tw::test::in_limited_folder(server, tw::test::FolderLimit::Full, [&] {
        tw::db::Db db(f.folder.db_path().string());
        tw::sim::ScriptedUi ui;
        tw::sim::Sim sim(db, server, ui);
        tw::sim::load_simulator_window(sim);
        Console console(sim);
        auto type = [&](const std::string& line) {
            console.paste(line);
            console.key(Console::kEnter);
        };
        tw::sim::switch_console_device(sim, "R1");
        sim.interp.path_found = true;
        type("enable");
        for (const char* copy : {"copy running-config tftp:", "copy tftp: startup-config"}) {
            type(copy);
            type("UA");
            type("r1backup");
            const auto shown = tw::sim::core::console_lines(console.text());
            const std::string said = "%Error writing tftp://r1backup (No space left on device)";
            EXPECT_NE(std::find(shown.begin(), shown.end(), said), shown.end()) << copy << "\n" << console.text();
            EXPECT_EQ(sim.interp.cur_prompt, "#") << copy;
            EXPECT_FALSE(fs::exists(server / "r1backup.txt")) << copy;
            if (std::string(copy) == "copy running-config tftp:") {
                // The store was never written either: loading finds nothing.
                EXPECT_FALSE(fs::exists(server / "backup_cfg_for_router.txt"));
                fs::remove(server / "filler");
                type("copy running-config tftp:");
                type("UA");
                type("seed");
                std::ofstream(server / "filler") << std::string(1 << 20, 'x');
            }
        }
        type("show clock");
        EXPECT_NE(console.text().find("R1#show clock\r\n"), std::string::npos) << console.text();
        EXPECT_EQ(console.text().find("Command Not Found"), std::string::npos) << console.text();
        fs::remove(server / "filler");
        type("copy running-config tftp:");
        type("UA");
        type("r1backup");
        EXPECT_TRUE(fs::exists(server / "r1backup.txt"));
        EXPECT_EQ(sim.interp.cur_prompt, "#");
    });
    if (!verdict) GTEST_SKIP() << "this system lets no test mount a full file system of its own";
    EXPECT_TRUE(*verdict);
}

// A failure inside the copy dialogue ends it like any failed command: the
// prompt is the device's again and the next line a command, not a file name.
TEST_F(ConsoleTest, AFailureAtACopyQuestionEndsTheDialogue) {
    f.sim.interp.path_found = true;
    f.type("enable");
    f.type("copy running-config tftp:");
    f.type("UA");
    f.sim.db.exec("ALTER TABLE int_det RENAME TO int_det_gone");
    f.type("r1backup");
    EXPECT_NE(f.console.text().find("% The command failed:"), std::string::npos);
    EXPECT_EQ(last_line(), "R1#");
    EXPECT_FALSE(std::filesystem::exists(f.folder.path() / "r1backup.txt"));
    f.sim.db.exec("ALTER TABLE int_det_gone RENAME TO int_det");
    f.type("configure terminal");
    EXPECT_EQ(last_line(), "R1(config)#");
}

TEST_F(ConsoleTest, TheConsoleKeepsItsLastLinesOnly) {
    f.type("enable");
    // An hour of earlier output stands before the prompt.
    std::string earlier;
    for (int i = 0; earlier.size() <= tw::sim::core::kScrollbackTrimBytes; ++i)
        earlier += "R1#show clock\r\n*10:00:0" + std::to_string(i % 10) + ".000 UTC Mon Mar 1 1993\r\n";
    f.sim.console.text = earlier + "R1#\r\n";
    f.console.click();
    f.type("show clock");
    EXPECT_GT(f.sim.console.dropped, 0u);
    const std::string& text = f.console.text();
    EXPECT_LE(text.size(), tw::sim::core::kScrollbackTrimBytes);
    EXPECT_LE(lines().size(), tw::sim::core::kScrollbackLines + 1);
    // The text begins with a whole line, and the console goes on as before.
    EXPECT_TRUE(text.rfind("R1#show clock\r\n", 0) == 0 || text.rfind("*10:00:0", 0) == 0) << text.substr(0, 40);
    f.type("configure terminal");
    EXPECT_EQ(last_line(), "R1(config)#");
}

TEST_F(ConsoleTest, AFailingStatementIsRolledBackAndReported) {
    f.type("enable");
    f.type("configure terminal");
    f.sim.db.exec("ALTER TABLE routervariables_def RENAME TO routervariables_gone");
    f.type("hostname Broken");
    EXPECT_NE(f.console.text().find("% The command failed:"), std::string::npos);
    for (const char* statement : {"SELECT ", "UPDATE ", "INSERT "})
        EXPECT_EQ(f.console.text().find(statement), std::string::npos) << "the statement is not the learner's business";
    EXPECT_EQ(last_line(), "R1(config)#");
    f.sim.db.exec("ALTER TABLE routervariables_gone RENAME TO routervariables_def");
    f.type("hostname Fixed");
    EXPECT_EQ(last_line(), "Fixed(config)#");
}

}  // namespace
