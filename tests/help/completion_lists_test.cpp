// The "Possible completions" lists after an ambiguous word: their format,
// which words they offer, and where the walk of a longer line decides to list.
#include <gtest/gtest.h>

#include "sim/help/handlers.h"
#include "tree_fixture.h"

namespace {

using tw::test::HelpTree;

class CompletionListTest : public HelpTree {
protected:
    // The list the console would print, or "(none)" when no list is made.
    std::string list(const std::string& prompt, const std::string& line) {
        auto& con = sim.console;
        sim.interp.cur_prompt = prompt;
        con.completion_list.clear();
        con.completion_list_one = con.completion_list_multi = false;
        if (line.find(' ') == std::string::npos) tw::sim::list_completions(sim, line);
        else tw::sim::list_completions_multi(sim, line);
        if (!con.completion_list_one && !con.completion_list_multi) return "(none)";
        EXPECT_NE(con.completion_list_one, con.completion_list_multi);
        return con.completion_list;
    }
};

TEST_F(CompletionListTest, OneWordListsTheOfferedFirstWordsInTableOrder) {
    EXPECT_EQ(list("#", "c"),
              "Possible completions\r\n"
              "configure           Enter configuration mode\r\n"
              "copy                Copy from one file to another\r\n"
              "clear               Reset functions");
    EXPECT_TRUE(sim.console.completion_list_one);
    // Every match unoffered: the header alone.
    EXPECT_EQ(list("#", "deb"), "Possible completions");
    // A word wider than the column keeps one blank before its description.
    EXPECT_EQ(list("#", "t"),
              "Possible completions\r\nterminal-length-and-width-settings Set terminal line parameters");
}

TEST_F(CompletionListTest, DeeperListsAreSortedWithTheEndMarkerAsCarriageReturn) {
    EXPECT_EQ(list("#", "sh ip ro e"),
              "Possible completions\r\n"
              "eigrp                                   Enhanced Interior Gateway Routing Protocol (EIGRP)\r\n"
              "carriage return                         ");
    EXPECT_TRUE(sim.console.completion_list_multi);
    EXPECT_EQ(sim.console.help_words, (std::vector<std::string>{"sh", "ip", "ro", "e"}));
    EXPECT_EQ(sim.console.help_level, 2);
    EXPECT_EQ(list("#", "show i"),
              "Possible completions\r\n"
              "interfaces                              Interface status and configuration\r\n"
              "ip                                      IP information");
    EXPECT_EQ(list("#", "show s"),
              "Possible completions\r\nsummary-of-all-interface-counters-and-errors Counters of every interface");
}

TEST_F(CompletionListTest, WhereTheWalkStopsOrGoesOn) {
    // An ambiguous first word that is not exempt: no list at all.
    EXPECT_EQ(list("#", "c t"), "(none)");
    EXPECT_EQ(list("#", "xyz t"), "(none)");
    EXPECT_EQ(list("#", "reload x"), "(none)");
    // "ip" typed whole is walked under the row "ip".
    EXPECT_EQ(list("(config)#", "ip d"),
              "Possible completions\r\n"
              "default-gateway                         Specify default gateway (if not routing IP)\r\n"
              "dhcp                                    Configure DHCP server and relay parameters\r\n"
              "domain-name                             Define the default domain name");
    // An earlier word that begins several words is read as the last of them
    // in word order: "ip", under which the walk goes on ...
    EXPECT_EQ(list("#", "sh i int"),
              "Possible completions\r\n"
              "interface                               IP interface status and configuration");
    // ... unless that one has nothing below it: then its own candidates.
    EXPECT_EQ(list("(config)#", "ip rout x"),
              "Possible completions\r\n"
              "route                                   Establish static routes\r\n"
              "routing                                 Enable IP routing");
    // A value typed for a placeholder matches no word: the header alone.
    EXPECT_EQ(list("#", "ping 10.1.1.1 r"), "Possible completions");
    // A "do" line is looked up as typed, and this mode has no "do".
    EXPECT_EQ(list("(config)#", "do sh"), "(none)");
    // An earlier word typed whole is walked under its own row, not under
    // the last of the words it begins.
    add_vlan_words();
    EXPECT_EQ(list("#", "show vlan br"),
              "Possible completions\r\n"
              "bridge                                  VLAN bridges\r\n"
              "brief                                   VTP all VLAN status in brief");
    EXPECT_EQ(list("#", "show vla s"),
              "Possible completions\r\nserver                                  VMPS server");
    // The tenth word lists its candidates like any other.
    EXPECT_EQ(list("(config)#", "alpha bravo charlie delta echo foxtrot golf hotel india jul"),
              "Possible completions\r\n"
              "juliet                                  Level 9\r\n"
              "julius                                  Level 9 too");
}

}  // namespace
