// A line typed one key at a time runs what the same line pasted runs: Space
// completes only an abbreviation that stands for one word, a word typed
// whole stays that word even where it begins longer ones, and an ambiguous
// abbreviation lists its candidates while its Space is typed all the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "sim/cli/device_switch.h"

namespace {

using tw::sim::cli::Console;

struct Replies {
    std::string reply;  // what the console shows after the line's Enter
    std::string probe;  // the reply to the probe line pasted after it
};

// The line on a fresh built-in lab, at the device, after the setup lines.
Replies run(const std::string& device, const std::vector<std::string>& setup, const std::string& line, bool by_keys,
        const std::string& probe) {
    tw::test::CliFixture f;
    tw::sim::switch_console_device(f.sim, device);
    for (const std::string& s : setup) f.type(s);
    if (by_keys)
        for (const char c : line) f.console.key(c);
    else
        f.console.paste(line);
    // The reply: what follows the caret, at the end of the line typed.
    const std::size_t before = f.console.caret();
    f.console.key(Console::kEnter);
    Replies r;
    r.reply = f.console.text().substr(before);
    if (!probe.empty()) {
        const std::size_t at = f.console.text().size();
        f.type(probe);
        r.probe = f.console.text().substr(at);
    }
    return r;
}

TEST(TypedLinesTest, KeyByKeyRunsWhatThePastedLineRuns) {
    struct Case {
        const char* device;
        std::vector<std::string> setup;
        const char* line;
        const char* probe;  // pasted after the line, to see what it changed
        const char* shows;  // in the reply or the probe's: the line did run
    } cases[] = {
        // Whole words, one of them beginning a longer word of its level.
        {"SW1", {"enable"}, "show vlan brief", "", "VLAN  NAME"},
        {"SW1", {}, "show vlan", "", "VLAN  NAME"},
        {"R1", {"enable"}, "show ip interface brief", "", "Interface"},
        {"WS1", {}, "ipconfig /all", "", "Physical Address"},
        {"R1", {"enable", "configure terminal", "interface ethernet 0"}, "ip address 10.9.9.1 255.255.255.0",
         "do show ip interface brief", "10.9.9.1"},
        // Unique abbreviations, completed on the way.
        {"R1", {"enable"}, "sh ip int br", "", "Interface"},
        {"SW1", {"en"}, "sh vlan br", "", "VLAN  NAME"},
        {"R1", {"enable"}, "conf t", "hostname Edge", "Edge(config)#"},
        // Ambiguous abbreviations: a list on the way, the same refusal at the end.
        {"R1", {"enable"}, "c t", "", "ambigious command"},
        {"R1", {"enable"}, "sh i brief", "", "ambigious command"},
        {"SW1", {"enable"}, "show vl brief", "", "ambigious command"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + ": " + c.line);
        const Replies pasted = run(c.device, c.setup, c.line, false, c.probe);
        const Replies typed = run(c.device, c.setup, c.line, true, c.probe);
        EXPECT_EQ(typed.reply, pasted.reply);
        EXPECT_EQ(typed.probe, pasted.probe);
        EXPECT_NE((pasted.reply + pasted.probe).find(c.shows), std::string::npos) << pasted.reply << pasted.probe;
    }
}

}  // namespace
