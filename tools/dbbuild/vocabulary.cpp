// Compiles data/vocabulary/*.voc into the command tree: tblsublabcmds for the
// first words, tblsublabcmds1..10 for the words after them, tblevalsyntax for
// the placeholder tokens in use and prevmodecmds for the words a "do" line may
// name. Files are read in name order and rows numbered in file order, so the
// index of a row only changes when the sources before it change.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "sim/core/command_tree.h"
#include "sim/core/eval_syntax.h"
#include "steps.h"
#include "vocabulary_parse.h"

namespace tw::dbbuild {

namespace {

// Writes merged word trees as table rows, parents before children, and gathers the placeholder
// tokens met on the way. The numbering lives in the object, so one Compiler has to serve the whole
// build.
struct Compiler {
    explicit Compiler(db::Db& database) : db(database) {}
    db::Db& db;
    // One counter per word position: entry 0 numbers tblsublabcmds, entry k numbers tblsublabcmds
    // followed by k. An index is thus unique only within its own table.
    std::vector<std::int64_t> next_index = std::vector<std::int64_t>(sim::core::kTreeWords, 1);
    std::set<std::string> tokens;

    // A variable the row does not have is bound as a default Value, not as an empty string.
    db::Value var(const VocNode& n, std::size_t i) {
        return i < n.vars.size() ? db::Value{n.vars[i]} : db::Value{};
    }

    // Flags are stored as -1 for true and 0 for false, so SQL can test such a column directly, as
    // in "WHERE setsvars".
    static std::int64_t yes(bool b) { return b ? -1 : 0; }

    void check(const VocNode& n) {
        // front() needs a word that is not empty; parse_entry delivers that, as it starts at a
        // character that is not blank.
        if (n.word.front() == '<') {
            if (!sim::core::has_syntax_rule(n.word))
                throw std::runtime_error(n.where + ": no syntax rule for the placeholder " + n.word);
            tokens.insert(n.word);
        }
        if (n.word == "end_cmd" && !n.children.empty())
            throw std::runtime_error(n.where + ": $end cannot have words below it");
    }

    // The level picks both the counter and the table and is not checked here. It stays in range
    // because parse_vocabulary refuses entries at level kTreeWords or deeper, and merging never
    // moves a word to another level.
    void add_level(const VocNode& n, int level, std::int64_t parent) {
        check(n);
        // The index is fixed before the recursion because the children store it in ref. If a first
        // word has index 3 and the level 1 counter stands at 7, its two children become rows 7 and
        // 8, both with ref 3; a child of row 7 goes to the next table with ref 7.
        const std::int64_t index = next_index[level]++;
        db.exec("INSERT INTO tblsublabcmds" + std::to_string(level) +
                    " (\"index\", command, setsvars, varcount, varname1, varname2, varname3, hassubcmds, cmdoutput,"
                    " commanddesc, ref, varname4) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                {index, n.word, yes(!n.vars.empty()), std::int64_t(n.vars.size()), var(n, 0), var(n, 1), var(n, 2),
                 yes(!n.children.empty()), n.output.empty() ? std::string("null") : n.output, n.help, parent,
                 var(n, 3)});
        for (const auto& c : n.children) add_level(*c, level + 1, index);
    }

    // For a first word ref holds the device type, not a parent row. Without next= the command
    // stays in its mode, so nextprompt repeats the prompt. A missing reply is written as "nill"
    // here but as "null" in the deeper tables.
    void add_first(const VocNode& n, int type, const std::string& prompt) {
        check(n);
        const std::int64_t index = next_index[0]++;
        db.exec("INSERT INTO tblsublabcmds (\"index\", ref, commandprompt, command, nextprompt, cmdenabled, setsvars,"
                " varcount, varname1, varname2, varname3, hassubcmds, cmdoutput, commanddesc, varname4)"
                " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {index, std::int64_t(type), prompt, n.word, n.next.empty() ? prompt : n.next, yes(n.enabled),
                 yes(!n.vars.empty()), std::int64_t(n.vars.size()), var(n, 0), var(n, 1), var(n, 2),
                 yes(!n.children.empty()), n.output.empty() ? std::string("nill") : n.output, n.help, var(n, 3)});
        for (const auto& c : n.children) add_level(*c, 1, index);
    }
};

// A word may be written in several files (the "show" of one area and of
// another): its entries are merged, and their attributes must agree.
std::unique_ptr<VocNode> clone(const VocNode& n) {
    // A section's roots are used once for every pair of device type and prompt, and merging
    // changes the nodes, so each mode needs a deep copy of its own. The children are held by
    // unique_ptr and have to be cloned one by one.
    auto c = std::make_unique<VocNode>();
    c->word = n.word;
    c->help = n.help;
    c->next = n.next;
    c->output = n.output;
    c->vars = n.vars;
    c->enabled = n.enabled;
    c->where = n.where;
    for (const auto& child : n.children) c->children.push_back(clone(*child));
    return c;
}

template <typename T>
void agree(T& into, const T& from, const T& empty, const VocNode& a, const VocNode& b, const char* what) {
    // An empty value means "not stated here" and never conflicts. If one file gives "show" a help
    // text and another gives none, the text stays whichever is read first; two different texts
    // stop the build.
    if (from == empty) return;
    if (into != empty && into != from)
        throw std::runtime_error(b.where + ": the " + what + " of '" + b.word + "' differs from " + a.where);
    into = from;
}

// Takes over the node. A new word is appended, which keeps the order of first appearance and with
// it the row numbers; a known word keeps its place and receives the children of the other entry by
// the same rule, level by level.
void merge_into(std::vector<std::unique_ptr<VocNode>>& list, std::unique_ptr<VocNode> node) {
    for (auto& existing : list) {
        if (existing->word != node->word) continue;
        agree(existing->help, node->help, std::string(), *existing, *node, "help text");
        agree(existing->next, node->next, std::string(), *existing, *node, "next prompt");
        agree(existing->output, node->output, std::string(), *existing, *node, "reply");
        agree(existing->vars, node->vars, std::vector<std::string>(), *existing, *node, "variables");
        // The flag has no "not stated" value, so unlike the texts it must be equal in all entries
        // of a word within a mode.
        if (existing->enabled != node->enabled)
            throw std::runtime_error(node->where + ": '" + node->word + "' is disabled in one place only");
        for (auto& child : node->children) merge_into(existing->children, std::move(child));
        return;
    }
    list.push_back(std::move(node));
}

}  // namespace

void compile_vocabulary(db::Db& db, const std::filesystem::path& data_dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(data_dir / "vocabulary"))
        if (e.path().extension() == ".voc") files.push_back(e.path());
    // Row numbers follow the reading order, and the directory iterator guarantees none.
    std::sort(files.begin(), files.end());

    // The trees of each mode, in the order their first words appear.
    std::vector<std::pair<int, std::string>> modes;
    // The map iterates by key, not by appearance, which is why the order is kept in the separate
    // list.
    std::map<std::pair<int, std::string>, std::vector<std::unique_ptr<VocNode>>> trees;
    for (const auto& file : files) {
        for (const VocSection& s : parse_vocabulary(read_file(file), file.filename().string())) {
            for (int type : s.device_types) {
                for (const std::string& prompt : s.prompts) {
                    const auto mode = std::make_pair(type, prompt);
                    if (!trees.count(mode)) modes.push_back(mode);
                    for (const auto& root : s.roots) merge_into(trees[mode], clone(*root));
                }
            }
        }
    }
    Compiler c(db);
    // As a set it yields the rows sorted by word and then by device type, independent of the order
    // of the files.
    std::set<std::pair<std::string, int>> do_words;
    for (const auto& mode : modes) {
        for (const auto& root : trees[mode]) {
            c.add_first(*root, mode.first, mode.second);
            if (mode.second == "#") do_words.emplace(root->word, mode.first);
        }
    }
    std::int64_t n = 1;
    // The tokens are complete only after the last add_first, because check() collects them while
    // the rows are written. They are numbered from 1 in sorted order.
    for (const auto& token : c.tokens) db.exec("INSERT INTO tblevalsyntax (\"index\", token) VALUES (?, ?)", {n++, token});
    for (const auto& [word, type] : do_words)
        db.exec("INSERT INTO prevmodecmds (command, devindex) VALUES (?, ?)", {word, std::int64_t(type)});
}

}  // namespace tw::dbbuild
