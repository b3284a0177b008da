// Word completion on Space and Tab: what the walk answers for the line typed
// so far, at every depth, with the exempt first words and the "do" lines.
#include <gtest/gtest.h>

#include "sim/help/handlers.h"
#include "tree_fixture.h"

namespace {

using tw::test::HelpTree;

struct Case {
    const char* prompt;
    const char* line;
    const char* result;
};

class CompletionTest : public HelpTree {
protected:
    std::string complete(const std::string& prompt, const std::string& line) {
        sim.interp.cur_prompt = prompt;
        sim.console.completion_result.clear();
        tw::sim::complete_command(sim, line);
        return sim.console.completion_result;
    }
};

TEST_F(CompletionTest, AnswersForTheLastTypedWord) {
    const Case cases[] = {
        // One word.
        {"#", "sh", "show"},
        {"#", "SH", "show"},                   // capitals match; the row keeps its own letters
        {"#", "show", "show"},                 // already whole: the console appends nothing
        {"#", "c", "Ambigiuos Command"},
        {"#", "xyz", "Command not found"},
        {"#", "de", "debug"},                  // not offered, but a word of the mode all the same
        {"(config)#", "ip", "ip"},             // exempt next to "ipv6": no letters, no list
        {"(config)#", "i", "Ambigiuos Command"},
        {">", "sh", "Command not found"},      // another mode
        // Several words: only the last word is completed.
        {"#", "sh ip ro", "route"},
        {"#", "sh ip int b", "brief"},
        {"#", "show ip", "ip"},
        {"(config)#", "ip rout", "Ambigiuos Command"},   // "route" and "routing"
        {"(config)#", "ip route", "route"},
        {"(config)#", "ip routi", "routing"},
        {"#", "sh ip ro e", "Ambigiuos Command"},  // the end marker counts in the match
        {"#", "sh ip ro eig", "eigrp"},
        {"#", "sh ip ro end", ""},              // the end marker is never offered
        {"#", "sh ip ro eigrp x", ""},          // words after a word that ends the command
        {"#", "c t", "Ambigiuos Command"},      // an ambiguous first word ends the walk there
        {"#", "xyz t", ""},
        {"#", "reload now", ""},
        {"(config)#", "ip do", "domain-name"},   // the walk goes on under the exact "ip"
        {"(config)#", "ip d", "Ambigiuos Command"},
        // Values typed for placeholders are never completed; the walk goes on under them.
        {"#", "ping 10.1.1.1", ""},
        {"#", "ping 10.1.1.1 rep", "repeat"},
        {"#", "ping 10.1.1.999 rep", ""},
        {"#", "ping 10.1.1.1 repeat 5", ""},
        {"(config)#", "hostname Core", ""},
        // Ten words deep, and beyond.
        {"(config)#", "al b c d e f g h i", "india"},
        {"(config)#", "al b c d e f g h i jul", "Ambigiuos Command"},
        {"(config)#", "al b c d e f g h i julie", "juliet"},
        {"(config)#", "al b c d e f g h i juliet x", ""},
        // Typed characters that quoting would trip over.
        {"#", "sh'", "Command not found"},
        {"#", "sh ip [", ""},
        {"#", "s_o", "Command not found"},      // a typed "_" is a character, no wildcard
        {"#", "s%", "Command not found"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(complete(c.prompt, c.line), c.result) << c.prompt << " " << c.line;
}

TEST_F(CompletionTest, AWordTypedWholeIsThatWordBesideTheLongerWordsItBegins) {
    add_vlan_words();
    const Case cases[] = {
        {"#", "show vlan", "vlan"},           // taken as typed: Space, no list
        {"#", "sh VLAN", "vlan"},
        {"#", "show vla", "Ambigiuos Command"},  // still an abbreviation of two words
        {"#", "show vlan brie", "brief"},     // the walk goes on under the whole word
        {"#", "show vlan br", "Ambigiuos Command"},
        {"#", "show vlan-m s", "server"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(complete(c.prompt, c.line), c.result) << c.prompt << " " << c.line;
}

TEST_F(CompletionTest, DoLinesCompleteAgainstPrivilegedWords) {
    EXPECT_EQ(complete("(config)#", "do sh"), "show");
    EXPECT_EQ(complete("(config)#", "do sh ip ro"), "route");
    EXPECT_EQ(complete("(config-if)#", "do c"), "Ambigiuos Command");
    // "do" alone, and "do" in privileged mode, are ordinary words.
    EXPECT_EQ(complete("(config)#", "do"), "Command not found");
    EXPECT_EQ(complete("#", "do sh"), "");
}

TEST_F(CompletionTest, TheWalkLeavesTheCanonicalWordsOfTheRowsItTook) {
    complete("#", "sh ip ro");
    EXPECT_EQ(sim.interp.cmd_words[0], "show");
    EXPECT_EQ(sim.interp.cmd_words[1], "ip");
    EXPECT_EQ(sim.interp.cmd_words[2], "route");
    complete("#", "ping 10.1.1.1 rep");
    EXPECT_EQ(sim.interp.cmd_words[0], "ping");
    EXPECT_EQ(sim.interp.cmd_words[1], "");  // a placeholder leaves its position empty
    EXPECT_EQ(sim.interp.cmd_words[2], "repeat");
}

}  // namespace
