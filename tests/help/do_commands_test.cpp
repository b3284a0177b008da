// Privileged-mode commands typed with "do": the rewrite of the line and the
// one-word case, which answer as privileged mode would and keep the mode.
#include <gtest/gtest.h>

#include "sim/cli/do_commands.h"
#include "tree_fixture.h"

namespace {

using tw::test::HelpTree;

class DoCommandTest : public HelpTree {
protected:
    void run_word(const std::string& prompt, const std::string& word) {
        auto& in = sim.interp;
        in.cur_prompt = prompt;
        in.cur_config_if = "Serial0";
        in.cmd_line = word;
        in.cmd_output = "nill";
        in.last_cmd_word.clear();
        in.cmd_found = in.cmd_ambiguous = in.cmd_accepted = in.cmd_incomplete = true;
        tw::sim::exec_submode_command(sim);
    }
};

TEST_F(DoCommandTest, TheLineLosesItsDoOrIsCutToAWordThatBeginsSeveralCommands) {
    EXPECT_EQ(tw::sim::prevmode_command(sim, "do show ip route"), "show ip route");
    EXPECT_EQ(tw::sim::prevmode_command(sim, "do sh ip route"), "sh ip route");
    EXPECT_EQ(tw::sim::prevmode_command(sim, "do c x y"), "c");     // configure, copy, clear
    EXPECT_EQ(tw::sim::prevmode_command(sim, "do co t"), "co");     // configure, copy
    EXPECT_EQ(tw::sim::prevmode_command(sim, "do conf t"), "conf t");
    EXPECT_EQ(tw::sim::prevmode_command(sim, "do write memory"), "write memory");  // not listed: passes
    EXPECT_EQ(tw::sim::prevmode_command(sim, "do it's"), "it's");
}

TEST_F(DoCommandTest, OneWordRunsAsInPrivilegedModeAndKeepsTheMode) {
    auto& in = sim.interp;
    run_word("(config-if)#", "rel");
    EXPECT_TRUE(in.cmd_found && in.cmd_accepted);
    EXPECT_FALSE(in.cmd_ambiguous || in.cmd_incomplete);
    EXPECT_EQ(in.cmd_words[0], "reload");
    EXPECT_EQ(in.last_cmd_word, "reload");
    EXPECT_EQ(in.cur_prompt, "(config-if)#");
    EXPECT_EQ(in.cur_config_if, "Serial0");

    run_word("(config)#", "c");
    EXPECT_TRUE(in.cmd_found && in.cmd_ambiguous);

    run_word("(config)#", "zzz");
    EXPECT_FALSE(in.cmd_found);

    run_word("(config)#", "sh");  // needs further words and has no end marker
    EXPECT_TRUE(in.cmd_found && in.cmd_incomplete);
    EXPECT_FALSE(in.cmd_accepted);

    run_word("(config)#", "debug");  // not offered: "command is disabled"
    EXPECT_TRUE(in.cmd_found);
    EXPECT_FALSE(in.cmd_accepted || in.cmd_incomplete || in.cmd_ambiguous);
    EXPECT_EQ(in.cur_prompt, "(config)#");
}

}  // namespace
