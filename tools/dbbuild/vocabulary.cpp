// Compiles data/vocabulary/*.voc into the command tree: tblsublabcmds for the
// first words, tblsublabcmds1..9 for the words after them, tblevalsyntax for
// the placeholder tokens in use and prevmodecmds for the words a "do" line may
// name. Files are read in name order and rows numbered in file order, so the
// index of a row only changes when the sources before it change.
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "sim/cli/eval_syntax.h"
#include "steps.h"
#include "vocabulary_parse.h"

namespace tw::dbbuild {

namespace {

struct Compiler {
    explicit Compiler(db::Db& database) : db(database) {}
    db::Db& db;
    std::vector<std::int64_t> next_index = std::vector<std::int64_t>(10, 1);
    std::set<std::string> tokens;

    db::Value var(const VocNode& n, std::size_t i) {
        return i < n.vars.size() ? db::Value{n.vars[i]} : db::Value{};
    }

    static std::int64_t yes(bool b) { return b ? -1 : 0; }

    void check(const VocNode& n) {
        if (n.word.front() == '<') {
            if (!sim::cli::has_syntax_rule(n.word))
                throw std::runtime_error(n.where + ": no syntax rule for the placeholder " + n.word);
            tokens.insert(n.word);
        }
        if (n.word == "end_cmd" && !n.children.empty())
            throw std::runtime_error(n.where + ": $end cannot have words below it");
    }

    void add_level(const VocNode& n, int level, std::int64_t parent) {
        check(n);
        const std::int64_t index = next_index[level]++;
        db.exec("INSERT INTO tblsublabcmds" + std::to_string(level) +
                    " (\"index\", command, setsvars, varcount, varname1, varname2, varname3, hassubcmds, cmdoutput,"
                    " commanddesc, ref, varname4) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                {index, n.word, yes(!n.vars.empty()), std::int64_t(n.vars.size()), var(n, 0), var(n, 1), var(n, 2),
                 yes(!n.children.empty()), n.output.empty() ? std::string("null") : n.output, n.help, parent,
                 var(n, 3)});
        for (const auto& c : n.children) add_level(*c, level + 1, index);
    }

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

}  // namespace

void compile_vocabulary(db::Db& db, const std::filesystem::path& data_dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(data_dir / "vocabulary"))
        if (e.path().extension() == ".voc") files.push_back(e.path());
    std::sort(files.begin(), files.end());

    Compiler c(db);
    // A first word exists once per mode and device type, across all files.
    std::map<std::tuple<int, std::string, std::string>, std::string> first_words;
    std::set<std::pair<std::string, int>> do_words;
    for (const auto& file : files) {
        for (const VocSection& s : parse_vocabulary(read_file(file), file.filename().string())) {
            for (int type : s.device_types) {
                for (const auto& root : s.roots) {
                    auto [it, fresh] = first_words.emplace(std::make_tuple(type, s.prompt, root->word), root->where);
                    if (!fresh)
                        throw std::runtime_error(root->where + ": '" + root->word + "' is already defined at " +
                                                 it->second);
                    c.add_first(*root, type, s.prompt);
                    if (s.prompt == "#") do_words.emplace(root->word, type);
                }
            }
        }
    }
    std::int64_t n = 1;
    for (const auto& token : c.tokens) db.exec("INSERT INTO tblevalsyntax (\"index\", token) VALUES (?, ?)", {n++, token});
    for (const auto& [word, type] : do_words)
        db.exec("INSERT INTO prevmodecmds (command, devindex) VALUES (?, ?)", {word, std::int64_t(type)});
}

}  // namespace tw::dbbuild
