// Every numeric placeholder of the shipped command tree, typed in a whole
// command at its largest and smallest value and one step beyond each: the
// value inside is accepted, the value beyond is refused before anything is
// stored, whichever other placeholder shares its level. The placeholders
// come from tblevalsyntax and the tree, the commands from the tree's own
// words; only the way into each mode is written here.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "sim/cli/device_switch.h"
#include "sim/core/command_tree.h"
#include "sim/core/eval_syntax.h"

namespace tw::test {
namespace {

using sim::core::NumberRange;

// The lines that lead from a fresh console of the default lab's router R1
// (device type 1) or switch SW1 (type 2) into each mode of the tree; a
// routing process's mode has one way per protocol, since each protocol
// takes commands of its own there.
struct Mode {
    int device_type;
    const char* prompt;
    std::vector<const char*> lines;
};
const Mode kModes[] = {
    {1, ">", {}},
    {1, "#", {"enable"}},
    {1, "(config)#", {"enable", "configure terminal"}},
    {1, "(config-if)#", {"enable", "configure terminal", "interface Serial0"}},
    {1, "(config-subif)#", {"enable", "configure terminal", "interface Serial0.1 point-to-point"}},
    {1, "(config-router)#", {"enable", "configure terminal", "router bgp 100"}},
    {1, "(config-router)#", {"enable", "configure terminal", "router ospf 1"}},
    {1, "(config-route-map)#", {"enable", "configure terminal", "route-map alpha permit 10"}},
    {1, "(config-dhcp)#", {"enable", "configure terminal", "ip dhcp pool alpha"}},
    {1, "(config-ext-acl)#", {"enable", "configure terminal", "ip access-list extended alpha"}},
    {2, ">", {}},
    {2, "#", {"enable"}},
    {2, "(config)#", {"enable", "configure terminal"}},
    {2, "(config-if)#", {"enable", "configure terminal", "interface fastethernet 0/1"}},
    {2, "(config-if-range)#", {"enable", "configure terminal", "interface range fastethernet 0/1 - 2"}},
    {2, "(vlan)#", {"enable", "vlan database"}},
};

// Values for the other placeholders of a command.
const std::map<std::string, std::string> kSampleWords = {
    {"<A.B.C.D>", "10.0.0.1"}, {"<map-tag>", "alpha"}, {"<WORD>", "alpha"}, {"<PROT_TYPE>", "tcp"},
};

struct TreeRow {
    int level;
    std::int64_t index;
    std::string word;
};

// One command of the tree that holds a numeric placeholder: its words, the
// position of that placeholder, and the numeric placeholders beside it.
struct NumberCommand {
    std::string token;
    int device_type;
    std::string prompt;
    std::vector<std::string> words;
    std::size_t at;
    std::vector<NumberRange> siblings;

    // Whether a placeholder beside this one takes the value.
    bool sibling_takes(double v) const {
        for (const NumberRange& r : siblings)
            if (r.holds(v)) return true;
        return false;
    }
};

std::string level_table(int level) { return level == 0 ? "tblsublabcmds" : "tblsublabcmds" + std::to_string(level); }

class NumberBoundsTest : public ::testing::Test {
protected:
    std::vector<TreeRow> children(const TreeRow& parent) {
        std::vector<TreeRow> rows;
        if (parent.level + 1 >= sim::core::kTreeWords) return rows;
        auto s = f.sim.db.query("SELECT \"index\", command FROM " + level_table(parent.level + 1) +
                                    " WHERE ref = ? ORDER BY \"index\"",
                                {parent.index});
        while (s.next()) rows.push_back({parent.level + 1, s.integer(0), s.text(1)});
        return rows;
    }

    // A word to type for a placeholder other than the one under test.
    std::optional<std::string> sample(const std::string& token) {
        if (const auto r = sim::core::number_range(token)) return whole(smallest(*r));
        const auto it = kSampleWords.find(token);
        if (it != kSampleWords.end()) return it->second;
        if (token.front() != '<') return token;
        return std::nullopt;
    }

    // The words that end a command from row on: nothing when the command
    // may end here, else the first child that leads to an end.
    std::optional<std::vector<std::string>> ending(const TreeRow& row) {
        const auto below = children(row);
        if (below.empty()) return std::vector<std::string>{};
        for (const TreeRow& c : below)
            if (c.word == "end_cmd") return std::vector<std::string>{};
        for (const TreeRow& c : below) {
            const auto word = sample(c.word);
            if (!word) continue;
            if (auto rest = ending(c)) {
                rest->insert(rest->begin(), *word);
                return rest;
            }
        }
        return std::nullopt;
    }

    std::vector<NumberCommand> number_commands() {
        std::vector<NumberCommand> out;
        std::vector<std::string> enabled;
        auto tokens = f.sim.db.query("SELECT token FROM tblevalsyntax ORDER BY rowid");
        while (tokens.next()) enabled.push_back(tokens.text(0));
        auto first = f.sim.db.query("SELECT \"index\", command, ref, commandprompt FROM tblsublabcmds ORDER BY \"index\"");
        while (first.next()) {
            const int type = static_cast<int>(first.integer(2));
            const std::string prompt = first.text(3);
            walk({0, first.integer(0), first.text(1)}, {first.text(1)}, type, prompt, enabled, out);
        }
        return out;
    }

    void walk(const TreeRow& row, const std::vector<std::string>& words, int type, const std::string& prompt,
              const std::vector<std::string>& enabled, std::vector<NumberCommand>& out) {
        const auto below = children(row);
        for (const TreeRow& c : below) {
            const auto word = sample(c.word);
            if (!word || c.word == "end_cmd") continue;
            std::vector<std::string> next = words;
            next.push_back(*word);
            const bool numeric = std::find(enabled.begin(), enabled.end(), c.word) != enabled.end() &&
                                 sim::core::number_range(c.word);
            const auto rest = numeric ? ending(c) : std::nullopt;
            if (rest) {
                NumberCommand cmd{c.word, type, prompt, next, next.size() - 1, {}};
                for (const TreeRow& other : below)
                    if (const auto r = sim::core::number_range(other.word); r && other.word != c.word)
                        cmd.siblings.push_back(*r);
                cmd.words.insert(cmd.words.end(), rest->begin(), rest->end());
                out.push_back(cmd);
            }
            walk(c, next, type, prompt, enabled, out);
        }
    }

    static double smallest(const NumberRange& r) {
        if (std::isinf(r.lo)) return 0;
        return r.lo_open ? r.lo + 1 : r.lo;
    }
    static double largest(const NumberRange& r) { return r.hi_open ? r.hi - 1 : r.hi; }
    static std::string whole(double v) { return std::to_string(static_cast<long long>(v)); }

    // The ways into the command's mode.
    static std::vector<const Mode*> ways(const NumberCommand& c) {
        std::vector<const Mode*> out;
        for (const Mode& m : kModes)
            if (m.device_type == c.device_type && c.prompt == m.prompt) out.push_back(&m);
        return out;
    }

    // Types the command in a console freshly put into its mode; true when
    // the line was accepted. A refused line must leave the lab as it was.
    bool accepted(const NumberCommand& c, const Mode& mode, const std::string& value) {
        sim::switch_console_device(f.sim, c.device_type == 1 ? "R1" : "SW1");
        for (const char* line : mode.lines) f.type(line);
        EXPECT_EQ(f.sim.interp.cur_prompt, c.prompt) << "the way into " << c.prompt;
        std::vector<std::string> words = c.words;
        words[c.at] = value;
        last_line_.clear();
        for (const auto& w : words) last_line_ += (last_line_.empty() ? "" : " ") + w;
        const std::int64_t changes = f.sim.db.total_changes();
        f.type(last_line_);
        // The console clears the incomplete and ambiguous flags once it has
        // said so; its reply tells them.
        const std::string& text = f.console.text();
        const std::string reply = text.substr(text.rfind(last_line_));
        const bool ok = f.sim.interp.cmd_found && reply.find("incomplete command") == std::string::npos &&
                        reply.find("ambigious command") == std::string::npos;
        if (!ok) {
            EXPECT_EQ(f.sim.db.total_changes(), changes) << last_line_ << ": a refused line stored something";
        }
        return ok;
    }

    CliFixture f;
    std::string last_line_;
};

TEST_F(NumberBoundsTest, EveryNumericPlaceholderTakesItsEndsAndRefusesBeyondThem) {
    const auto commands = number_commands();
    ASSERT_GT(commands.size(), 40u);
    for (const NumberCommand& c : commands) {
        const NumberRange r = *sim::core::number_range(c.token);
        const double hi = largest(r);
        // The way into the mode where the command takes its largest value.
        const Mode* way = nullptr;
        for (const Mode* m : ways(c))
            if (!way && accepted(c, *m, whole(hi))) way = m;
        if (!way) {
            ADD_FAILURE() << c.token << ": refused at its largest value in every way into " << c.prompt << ": "
                          << last_line_;
            continue;
        }
        if (!c.sibling_takes(hi + 1)) {
            EXPECT_FALSE(accepted(c, *way, whole(hi + 1))) << c.token << ": " << last_line_;
        }
        // Far beyond every range, where a value read as a whole number
        // would no longer fit one.
        EXPECT_FALSE(accepted(c, *way, "99999999999999999999")) << c.token << ": " << last_line_;
        if (std::isinf(r.lo)) continue;
        const double lo = smallest(r);
        EXPECT_TRUE(accepted(c, *way, whole(lo))) << c.token << ": " << last_line_;
        if (!c.sibling_takes(lo - 1)) {
            EXPECT_FALSE(accepted(c, *way, whole(lo - 1))) << c.token << ": " << last_line_;
        }
    }
}

}  // namespace
}  // namespace tw::test
