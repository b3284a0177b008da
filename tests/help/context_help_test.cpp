// The "?" help after a partly typed line: what it lists after a blank and
// after a word, the column of the help texts, the "<carriage return>" answer,
// the "do" lines, and the line it leaves for the console to type again.
#include <gtest/gtest.h>

#include "sim/help/handlers.h"
#include "tree_fixture.h"

namespace {

using tw::test::HelpTree;

// Each check goes through help(), which sets the mode, puts the typed line on the console, runs
// the handler and cuts its answer out of the console text. retyped() then reads the fields that
// the same call left on the console, so it speaks only for the latest help(). The answers come
// from the small HelpTree vocabulary, and their exact blanks count.
class ContextHelpTest : public HelpTree {
protected:
    // The answer between the typed line and the new prompt line.
    std::string help(const std::string& prompt, const std::string& line) {
        sim.interp.cur_prompt = prompt;
        const std::string typed = "R1" + prompt + line;
        // The earlier output stands in front so that a handler that clears or rewrites the text
        // above its answer is noticed.
        sim.console.text = "earlier output\r\n" + typed + "\r\n";
        tw::sim::show_context_help(sim, line);
        const std::string& text = sim.console.text;
        const std::string head = "earlier output\r\n" + typed + "\r\n";
        const std::string tail = "\r\nR1" + prompt;
        // The size is tested before the subtraction below it, which would wrap on a shorter text.
        // It also keeps head and tail from sharing a line break: an empty answer still needs the
        // break of the typed line and the one before the prompt. On a mismatch the whole text
        // comes back marked, so even a check for "" fails.
        if (text.rfind(head, 0) != 0 || text.size() < head.size() + tail.size() ||
            text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
            return "(malformed) " + text;
        return text.substr(head.size(), text.size() - head.size() - tail.size());
    }
    std::string retyped() const {
        const auto& c = sim.console;
        std::string line = c.help_do_line ? "do " : "";
        // help_level is the index of the last word, hence the <=. For "show  " the words are
        // "show" and an empty one; the joining blank and the trailing one give both blanks back.
        for (int i = 0; i <= c.help_level; ++i) line += (i ? " " : "") + c.help_words[i];
        return line + (c.help_after_blank ? " " : "");
    }
};

TEST_F(ContextHelpTest, AfterABlankListsTheNextWordsInTheirColumn) {
    // The rows come sorted by word, not in the order the fixture inserts them. Words are padded to
    // 40 characters; the last one has 44, so a single blank parts it from its text.
    EXPECT_EQ(help("#", "show "),
              "clock                                   Display the system clock\r\n"
              "interfaces                              Interface status and configuration\r\n"
              "ip                                      IP information\r\n"
              "running-config                          Current operating configuration\r\n"
              "summary-of-all-interface-counters-and-errors Counters of every interface");
    EXPECT_EQ(sim.console.caret, sim.console.text.size());
    EXPECT_TRUE(sim.console.console_rewritten);
    EXPECT_TRUE(sim.console.help_plain_line);
    EXPECT_FALSE(sim.console.help_do_line);
    EXPECT_EQ(retyped(), "show ");
    // A second word matched by prefix: the texts start in column 46 ...
    EXPECT_EQ(help("#", "sh ip "),
              "interface                                    IP interface status and configuration\r\n"
              "route                                        IP routing table");
    EXPECT_EQ(retyped(), "sh ip ");
    // ... after a placeholder in column 41, the end marker where it sorts.
    EXPECT_EQ(help("#", "ping 10.1.1.1 "),
              "carriage return                         \r\n"
              "repeat                                  Specify repeat count");
    // The end marker sorts as its stored word "end_cmd", after "eigrp"; by its shown text it would
    // stand before "connected". It has no help text, so its row ends in padding.
    EXPECT_EQ(help("#", "sh ip route "),
              "connected                               Connected networks\r\n"
              "eigrp                                   Enhanced Interior Gateway Routing Protocol (EIGRP)\r\n"
              "carriage return                         ");
}

TEST_F(ContextHelpTest, ACompleteCommandAnswersCarriageReturnAndIsTypedAgainWithoutTheBlank) {
    // "reload" has no words below it, so there is nothing to list, and the blank is dropped from
    // the line typed again.
    EXPECT_EQ(help("#", "reload "), "<carriage return>");
    EXPECT_EQ(retyped(), "reload");
    EXPECT_EQ(help("(config)#", "hostname Core "), "<carriage return>");
    EXPECT_EQ(retyped(), "hostname Core");
    EXPECT_EQ(help("#", "reload now"), "<carriage return>");  // a word after a complete command
    EXPECT_EQ(help("#", "sh ip ro eigrp x"), "<carriage return>");
}

TEST_F(ContextHelpTest, AfterAWordListsWhatTheWordMayBecome) {
    const std::string show = "show                                    Show running system information";
    EXPECT_EQ(help("#", "sh"), show);
    EXPECT_EQ(help("#", "SH"), show);
    EXPECT_EQ(retyped(), "SH");
    EXPECT_EQ(help("#", "c"),
              "clear                                   Reset functions\r\n"
              "configure                               Enter configuration mode\r\n"
              "copy                                    Copy from one file to another");
    // "e" begins both "eigrp" and the stored "end_cmd". After a word the marker is shown in angle
    // brackets and without padding, unlike in the list after a blank.
    EXPECT_EQ(help("#", "sh ip ro e"),
              "eigrp                                   Enhanced Interior Gateway Routing Protocol (EIGRP)\r\n"
              "<carriage return>");
    EXPECT_EQ(help("#", "ping 10.1.1.1 r"), "repeat                                  Specify repeat count");
    // Without a blank the value is still the word being typed, so the answer is the placeholder's
    // own row, not the words below it.
    EXPECT_EQ(help("#", "ping 10.1.1.1"), "<A.B.C.D>                               Ping destination address or hostname");
    EXPECT_EQ(retyped(), "ping 10.1.1.1");
}

TEST_F(ContextHelpTest, IpIsExemptAfterABlankAndBeforeFurtherWords) {
    EXPECT_EQ(help("(config)#", "ip"),
              "ip                                      Global IP configuration subcommands\r\n"
              "ipv6                                    Global IPv6 configuration commands");
    EXPECT_EQ(help("(config)#", "ip "),
              "default-gateway                         Specify default gateway (if not routing IP)\r\n"
              "dhcp                                    Configure DHCP server and relay parameters\r\n"
              "domain-name                             Define the default domain name\r\n"
              "route                                   Establish static routes\r\n"
              "routing                                 Enable IP routing");
    EXPECT_EQ(help("(config)#", "ip ro"),
              "route                                   Establish static routes\r\n"
              "routing                                 Enable IP routing");
    // "IP" is therefore an abbreviation of both "ip" and "ipv6", and the walk stops at the first
    // word.
    EXPECT_EQ(help("(config)#", "IP ro"), "");  // the exempt word is compared exactly
}

TEST_F(ContextHelpTest, DoLinesAreHelpedWithPrivilegedWords) {
    EXPECT_EQ(help("(config)#", "do show ip "),
              "interface                                    IP interface status and configuration\r\n"
              "route                                        IP routing table");
    EXPECT_TRUE(sim.console.help_do_line);
    EXPECT_FALSE(sim.console.help_plain_line);
    // Here "do " comes from the help_do_line flag; in the "do sh" case below, "do" is itself the
    // first of the help words.
    EXPECT_EQ(retyped(), "do show ip ");
    // After a word "do" is a word of the mode, which has none.
    EXPECT_EQ(help("(config)#", "do sh"), "");
    EXPECT_TRUE(sim.console.help_plain_line);
    EXPECT_EQ(retyped(), "do sh");
    // In privileged mode "do" is an ordinary word.
    EXPECT_EQ(help("#", "do "), "");
}

// This answer ends in a prompt with "do" already on it, which help() would report as malformed, so
// the text is checked directly.
TEST_F(ContextHelpTest, DoAndOnlyBlanksListsThePrivilegedCommands) {
    for (const std::string line : {"do ", "do  ", "do    "}) {
        sim.interp.cur_prompt = "(config-if)#";
        sim.console.text = "R1(config-if)#" + line + "\r\n";
        // Cleared beforehand so that the check below shows that this call sets neither flag; it
        // asks for its redraw through redraw_do_pending instead.
        sim.console.help_plain_line = sim.console.help_do_line = false;
        tw::sim::show_context_help(sim, line);
        const std::string& text = sim.console.text;
        EXPECT_EQ(text.rfind("R1(config-if)#" + line + "\r\nlist of supported Commands in this mode:\r\n", 0), 0u)
            << text;
        // The mode list pads its words to 20 characters, 4 letters and 16 blanks here, not to the
        // 40 of the context help.
        EXPECT_NE(text.find("\r\nshow" + std::string(16, ' ') + "Show running system information\r\n"),
                  std::string::npos);
        const std::string prompt_line = "\r\nR1(config-if)#do";
        EXPECT_EQ(text.substr(text.size() - prompt_line.size()), prompt_line);
        EXPECT_TRUE(sim.console.redraw_do_pending);
        EXPECT_FALSE(sim.console.help_plain_line || sim.console.help_do_line);
        sim.console.redraw_do_pending = false;
    }
}

TEST_F(ContextHelpTest, LinesThatLeadNowhereGiveAnEmptyAnswer) {
    const char* lines[] = {
        "c t ",              // an ambiguous word before the last
        "xyz ",
        "ping 10.1.1.999 ",  // a value the placeholder refuses
        "show  ",            // two blanks: the empty word matches every word of its level
        "sh ip [ ",
        "sh' ",
    };
    for (const char* line : lines) EXPECT_EQ(help("#", line), "") << line;
    // The loop ended on another line, so this one is asked again before its retyped form is read.
    help("#", "show  ");
    EXPECT_EQ(retyped(), "show  ");
}

TEST_F(ContextHelpTest, TheWalkEndsAtTheDeepestLevel) {
    const std::string nine = "alpha bravo charlie delta echo foxtrot golf hotel india";
    const std::string tenth = "juliet                                  Level 9\r\n"
                              "julius                                  Level 9 too";
    // Nine words fill levels 0 to 8, so the blank asks for level 9. "jul" begins both of its words
    // and gives the same list.
    EXPECT_EQ(help("(config)#", nine + " "), tenth);
    EXPECT_EQ(help("(config)#", nine + " jul"), tenth);
    EXPECT_EQ(help("(config)#", nine + " juliet "), "kilo                                    Level 10");
    EXPECT_EQ(help("(config)#", nine + " juliet x"), "");
    // "kilo" sits on the last level, 10. Nothing follows it, yet the answer is empty and not the
    // "<carriage return>" that "reload " gets.
    EXPECT_EQ(help("(config)#", nine + " juliet kilo "), "");
    EXPECT_EQ(help("(config)#", nine + " juliet kilo x y z "), "");
    // All 14 typed words come back, though the tree is only eleven words deep.
    EXPECT_EQ(retyped(), nine + " juliet kilo x y z ");
}

}  // namespace
