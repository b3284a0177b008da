// The shipped command tree as the help and the completion keys see it: every
// word has its help text, the help at its parent lists it, and every keyword
// completes from its shortest unique abbreviation. A failure names the device
// type, the mode and the words that lead to the row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <optional>

#include "sim/cli/device_switch.h"
#include "sim/app/sim.h"
#include "sim/cli/window_load.h"
#include "sim/core/console_text.h"
#include "sim/core/eval_syntax.h"
#include "sim/help/mode_help.h"
#include "sim/help/handlers.h"
#include "sim/help/tree_rows.h"
#include "support/program_folder.h"

namespace {

using tw::sim::Sim;

struct Row {
    std::int64_t index = 0;
    std::string command;
    std::string desc;
    bool hassubcmds = false;
    bool offered = true;
};

// Typed values tried for a placeholder that has words below it; the first
// one its argument check accepts stands for it on the way down.
const char* const kSampleValues[] = {
    "0", "1", "0/0", "0/1", "1/0", "1/1", "0.1", "0/0.1", "0/1.1", "10.1.1.1", "255.255.255.0", "abc", "1200",
    "100", "permit", "deny", "tcp", "eq", "telnet", "native", "ip", "broadcast", "dot1q", "auto", "full", "ppp",
    "basic-ni1", "00a0.c914.f3b7", "12:00:00", "2010", "shutdown", "ipv6", "4096", "2001:db8::1/64",
    "2001:db8::1", "5551234",
};

// Placeholders for the device's own interfaces: which values they accept
// depends on the model (a 2501 has no slots), so a word below one may be out
// of reach on the device of the default lab.
const char* const kInterfaceTokens[] = {
    "<PNUM>", "<PNUM1>", "<PORT1>", "<PORT_NUMBER>", "<PORT_NUMBER>.<SUBINT_NUM>", "<LOOPBACK_NUM>",
    "<SLOT_NUMBER>/<PORT_NUMBER>", "<SLOT_NUMBER>/<PORT_NUMBER>.<SUBINT_NUM>", "<SLOT_NUMBER1>/<PORT_NUMBER1>",
    "<SLOT_NUMBER1>/<PORT_NUMBER1>.<SUBINT_NUM1>",
};

bool interface_token(const std::string& token) {
    return std::find(std::begin(kInterfaceTokens), std::end(kInterfaceTokens), token) != std::end(kInterfaceTokens);
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string type_name(int type) {
    switch (type) {
        case 1: return "router";
        case 2: return "switch";
        case 3: return "host";
        default: return "access point";
    }
}

class ShippedVocabulary : public ::testing::Test {
protected:
    ShippedVocabulary() : sim(folder.db(), folder.path(), ui) { tw::sim::load_simulator_window(sim); }

    std::vector<Row> read(const std::string& sql, const std::vector<tw::db::Value>& values, bool first_level) {
        std::vector<Row> rows;
        auto st = sim.db.query(sql, values);
        while (st.next()) {
            Row r;
            r.index = st.integer("index");
            r.command = st.text("command");
            r.desc = st.text("commanddesc");
            r.hassubcmds = tw::db::truthy(st.value("hassubcmds"));
            if (first_level) r.offered = tw::db::truthy(st.value("cmdenabled"));
            rows.push_back(r);
        }
        return rows;
    }

    // Device type and mode pairs of the tree, with a device of that type made current.
    void for_each_mode(const std::function<void(int, const std::string&, const std::vector<Row>&)>& visit) {
        const std::map<int, std::string> devices = {{1, "R1"}, {2, "SW1"}, {3, "WS1"}};
        auto modes = sim.db.query("SELECT DISTINCT ref, commandprompt FROM tblsublabcmds ORDER BY ref, commandprompt");
        std::vector<std::pair<int, std::string>> list;
        while (modes.next()) list.emplace_back(static_cast<int>(modes.integer(0)), modes.text(1));
        for (const auto& [type, prompt] : list) {
            ASSERT_TRUE(devices.count(type)) << "no device of type " << type << " in the default lab";
            tw::sim::switch_console_device(sim, tw::sim::hostname_of_device(sim, devices.at(type)));
            ASSERT_EQ(sim.interp.cur_device_type, type);
            sim.interp.cur_prompt = prompt;
            visit(type, prompt,
                  read("SELECT * FROM tblsublabcmds WHERE ref = ? AND commandprompt = ? ORDER BY \"index\"",
                       {std::int64_t{type}, prompt}, true));
        }
    }

    std::vector<Row> children(int level, std::int64_t parent) {
        return read("SELECT * FROM tblsublabcmds" + std::to_string(level) + " WHERE ref = ? ORDER BY \"index\"",
                    {parent}, false);
    }

    // The shortest prefix of word that begins no other sibling; nullopt when
    // the word itself begins a longer sibling.
    static std::optional<std::string> abbreviation(const std::string& word, const std::vector<Row>& siblings) {
        for (std::size_t n = 1; n <= word.size(); ++n) {
            const std::string p = lower(word.substr(0, n));
            const auto begins = std::count_if(siblings.begin(), siblings.end(),
                                              [&](const Row& r) { return lower(r.command).rfind(p, 0) == 0; });
            if (begins == 1) return word.substr(0, n);
        }
        return std::nullopt;
    }

    std::string complete(const std::string& line) {
        sim.console.completion_result.clear();
        tw::sim::complete_command(sim, line);
        sim.interp.cmd_words.fill("");
        return sim.console.completion_result;
    }

    std::vector<std::string> help_lines(const std::string& line) {
        sim.console.text = tw::sim::core::host_prompt(sim) + line + "\r\n";
        tw::sim::show_context_help(sim, line);
        sim.console.help_plain_line = sim.console.help_do_line = false;
        return tw::sim::core::console_lines(sim.console.text);
    }

    std::vector<std::string> mode_lines() {
        auto& con = sim.console;
        con.text = tw::sim::core::host_prompt(sim) + "\r\n";
        con.paging_active = false;
        con.page_lines.clear();
        tw::sim::help::show_mode_help(sim);
        con.redraw_prompt_pending = false;
        const auto lines = con.paging_active ? con.page_lines : tw::sim::core::console_lines(con.text);
        con.paging_active = false;
        return lines;
    }

    static bool lists(const std::vector<std::string>& lines, const std::string& word) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l == word || l.rfind(word + " ", 0) == 0; });
    }

    // A typed value that the placeholder accepts after the canonical words
    // of the path (placeholders left empty, as the walk leaves them).
    std::optional<std::string> sample_for(const std::string& token, const std::vector<std::string>& canonical) {
        for (const char* value : kSampleValues) {
            sim.interp.cmd_words.fill("");
            for (std::size_t i = 0; i < canonical.size() && i < 11; ++i) sim.interp.cmd_words[i] = canonical[i];
            sim.interp.arg_count = 0;
            if (tw::sim::core::eval_syntax(sim, token, value)) return value;
        }
        return std::nullopt;
    }

    // Visits every row below parent: typed holds the words that reach it
    // (canonical words, sample values for placeholders), canonical the
    // tree's words with placeholders empty.
    void walk(int level, std::int64_t parent, std::vector<std::string> typed, std::vector<std::string> canonical,
              const std::function<void(const Row&, const std::vector<Row>&, const std::vector<std::string>&)>& visit) {
        const auto rows = children(level, parent);
        for (const Row& row : rows) {
            visit(row, rows, typed);
            if (!row.hassubcmds || level == 9) continue;
            std::string word = row.command;
            std::string canon = row.command;
            if (row.command.front() == '<') {
                const auto value = sample_for(row.command, canonical);
                if (!value) {
                    if (!interface_token(row.command))
                        unreachable.push_back(where(typed) + " " + row.command + ": no sample value is accepted");
                    continue;
                }
                word = *value;
                canon.clear();
            }
            auto t = typed;
            t.push_back(word);
            auto c = canonical;
            c.push_back(canon);
            walk(level + 1, row.index, t, c, visit);
        }
    }

    std::string where(const std::vector<std::string>& typed) const {
        std::string w = type_name(sim.interp.cur_device_type) + " \"" + sim.interp.cur_prompt + "\"";
        for (const auto& t : typed) w += " " + t;
        return w;
    }

    // Every row of the tree with the words that lead to it.
    void every_row(const std::function<void(const Row&, const std::vector<Row>&, const std::vector<std::string>&)>&
                       visit) {
        for_each_mode([&](int, const std::string&, const std::vector<Row>& firsts) {
            for (const Row& first : firsts) {
                visit(first, firsts, {});
                if (first.hassubcmds) walk(1, first.index, {first.command}, {first.command}, visit);
            }
        });
    }

    static std::string join(const std::vector<std::string>& problems) {
        std::string out;
        for (const auto& p : problems) out += "\n  " + p;
        return out;
    }

    tw::test::ProgramFolder folder;
    tw::sim::ScriptedUi ui;
    Sim sim;
    std::vector<std::string> unreachable;
};

TEST_F(ShippedVocabulary, EveryWordHasItsHelpText) {
    std::vector<std::string> problems;
    every_row([&](const Row& row, const std::vector<Row>&, const std::vector<std::string>& typed) {
        if (row.command != "end_cmd" && row.desc.empty()) problems.push_back(where(typed) + " " + row.command);
    });
    EXPECT_TRUE(problems.empty()) << "words without a help text:" << join(problems);
}

TEST_F(ShippedVocabulary, TheHelpAtItsParentListsEveryRow) {
    std::vector<std::string> problems;
    std::string mode;
    std::vector<std::string> listed;
    every_row([&](const Row& row, const std::vector<Row>&, const std::vector<std::string>& typed) {
        if (typed.empty()) {
            // A first word: "?" on an empty line lists the offered ones.
            if (mode != where(typed)) {
                mode = where(typed);
                listed = mode_lines();
            }
            if (row.offered && !lists(listed, row.command)) problems.push_back(mode + " ? lacks " + row.command);
            return;
        }
        // "do" and a blank answer with the privileged commands instead.
        if (typed.size() == 1 && typed[0] == "do" && sim.interp.cur_prompt != "#" && sim.interp.cur_prompt != ">")
            return;
        std::string line;
        for (const auto& t : typed) line += t + " ";
        const std::string word = row.command == "end_cmd" ? "carriage return" : row.command;
        if (!lists(help_lines(line), word)) problems.push_back(where(typed) + " ? lacks " + word);
    });
    EXPECT_TRUE(problems.empty()) << "rows that the help does not list:" << join(problems);
    EXPECT_TRUE(unreachable.empty()) << "rows the walk could not reach:" << join(unreachable);
}

TEST_F(ShippedVocabulary, EveryKeywordCompletesFromItsShortestUniqueAbbreviation) {
    std::vector<std::string> problems;
    every_row([&](const Row& row, const std::vector<Row>& siblings, const std::vector<std::string>& typed) {
        if (row.command == "end_cmd" || row.command.front() == '<') return;
        auto abbr = abbreviation(row.command, siblings);
        // "ip" next to "ipv6" is taken when typed whole as the first word.
        if (!abbr && typed.empty() && tw::sim::help::exempt_first_word(row.command)) abbr = row.command;
        // "show vlan" next to longer words: the interpreter takes "vlan" typed
        // whole as the second word; completion offers the list instead.
        if (!abbr && typed.size() == 1 && row.command == "vlan") return;
        if (!abbr) {
            problems.push_back(where(typed) + " " + row.command + " begins a longer word beside it");
            return;
        }
        std::string line;
        for (const auto& t : typed) line += t + " ";
        const std::string got = complete(line + *abbr);
        if (got != row.command) problems.push_back(where(typed) + " " + *abbr + " completes to \"" + got + "\"");
    });
    EXPECT_TRUE(problems.empty()) << "words that do not complete:" << join(problems);
}

TEST_F(ShippedVocabulary, DoNamesEveryPrivilegedCommandOfItsDeviceType) {
    auto missing = sim.db.query(
        "SELECT ref, command FROM tblsublabcmds c WHERE commandprompt = '#' AND NOT EXISTS"
        " (SELECT 1 FROM prevmodecmds p WHERE p.command = c.command AND p.devindex = c.ref)");
    std::vector<std::string> problems;
    while (missing.next()) problems.push_back(type_name(static_cast<int>(missing.integer(0))) + " " + missing.text(1));
    EXPECT_TRUE(problems.empty()) << "privileged commands that do cannot name:" << join(problems);
    // Every device type with configuration modes has privileged commands to name.
    auto types = sim.db.query(
        "SELECT DISTINCT ref FROM tblsublabcmds WHERE commandprompt LIKE '(%' AND ref NOT IN"
        " (SELECT devindex FROM prevmodecmds)");
    while (types.next()) ADD_FAILURE() << type_name(static_cast<int>(types.integer(0))) << " has no do commands";
}

}  // namespace
