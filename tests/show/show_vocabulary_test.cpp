// Every show command of the vocabulary must reach an answer: a builder of
// the dispatcher or a section of the shipped template file. The keys are
// built from the compiled command tree as the interpreter builds them.
#include <gtest/gtest.h>

#include <functional>

#include "sim/app/sim.h"
#include "sim/show/builders.h"
#include "support/program_folder.h"

namespace tw::test {
namespace {

struct Command {
    std::vector<std::string> words;  // canonical words, placeholders empty
    bool ipv6 = false;
};

// Depth-first walk of the command tree: the rows of tblsublabcmds1, tblsublabcmds2 and so on hold
// one word each, and ref names the parent's index one table up. Each complete command is added to
// out. path is passed by value, so sibling branches cannot see each other's words.
void walk(db::Db& db, int level, std::int64_t parent, Command path, std::vector<Command>& out) {
    const std::string table = "tblsublabcmds" + std::to_string(level);
    auto st = db.query("SELECT \"index\", command, hassubcmds FROM " + table + " WHERE ref = ? ORDER BY \"index\"", {parent});
    // The rows are read out before any recursion, so no deeper query runs while this level's
    // statement is still being stepped.
    std::vector<std::tuple<std::int64_t, std::string, bool>> rows;
    while (st.next()) rows.emplace_back(st.integer(0), st.text(1), db::truthy(st.value(2)));
    for (const auto& [index, word, more] : rows) {
        // end_cmd marks that the words so far already form a command, so path is recorded without
        // a new word, while its sibling rows still add the longer forms.
        if (word == "end_cmd") {
            out.push_back(path);
            continue;
        }
        Command next = path;
        next.words.push_back(word.front() == '<' ? "" : word);
        next.ipv6 = next.ipv6 || word == "<ipv6>";
        // The deepest table asked for is tblsublabcmds9; a row there is recorded as it stands even
        // when it claims subcommands.
        if (more && level < 9) walk(db, level + 1, index, next, out);
        else out.push_back(next);
    }
}

TEST(ShowVocabularyTest, EveryShowCommandOfRoutersAndSwitchesHasAnAnswer) {
    ProgramFolder folder;
    sim::ScriptedUi ui;
    sim::Sim sim(folder.db(), folder.path(), ui);
    sim::set_tablenames(sim.tables);
    int checked = 0;
    for (int type : {1, 2}) {
        for (const char* prompt : {">", "#"}) {
            auto st = folder.db().query(
                "SELECT \"index\" FROM tblsublabcmds WHERE command = 'show' AND ref = ? AND commandprompt = ?",
                {std::int64_t(type), std::string(prompt)});
            ASSERT_TRUE(st.next()) << type << prompt;
            std::vector<Command> commands;
            walk(folder.db(), 1, st.integer(0), Command{{"show"}}, commands);
            for (const auto& c : commands) {
                auto& in = sim.interp;
                // Emptied for each command, or the tail of a longer previous command would remain
                // behind a shorter one.
                in.cmd_words = {};
                std::string typed;
                for (std::size_t i = 0; i < c.words.size(); ++i) {
                    in.cmd_words[i] = c.words[i];
                    // A placeholder is typed as 0 but stays empty in cmd_words and is left out of
                    // the key: show, interfaces, placeholder on a router is typed "show interfaces
                    // 0" and gives the key "show Router interfaces".
                    typed += (i ? " " : "") + (c.words[i].empty() ? std::string("0") : c.words[i]);
                }
                in.cmd_line = typed;
                in.typed_ipv6_word = c.ipv6 ? "ipv6" : "";
                in.cur_interface = "serial0";
                std::string key = "show";
                if (c.words.size() < 2 || (c.words[1] != "clock" && c.words[1] != "history"))
                    key += type == 1 ? " Router" : " Switch";
                for (std::size_t i = 1; i < c.words.size(); ++i)
                    if (!c.words[i].empty()) key += " " + c.words[i];
                const std::string normalised = sim::show::normalised_key(sim, key);
                EXPECT_TRUE(sim::show::key_has_answer(sim, normalised)) << typed << " -> " << normalised;
                ++checked;
            }
        }
    }
    // Guards against an empty pass: a tree that yields few or no commands would otherwise satisfy
    // the loops without checking anything.
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace tw::test
