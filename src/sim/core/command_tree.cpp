/*
 * Turns rows of the command tree tables into TreeRow values. A lookup builds its query, binds the
 * typed values and hands the statement to read_all, which calls read_row for each row. A caller
 * walks down the tree by passing the index of the row it matched as the parent of the next level.
 */
#include "sim/core/command_tree.h"

#include "sim/app/sim.h"

namespace tw::sim::core {

namespace {

// Only first-word rows carry a next prompt and an enabled flag; for the deeper levels the fields
// keep their defaults, an empty prompt and enabled.
TreeRow read_row(db::Stmt& st, bool first_level) {
    TreeRow r;
    r.index = st.integer("index");
    r.command = st.text("command");
    r.setsvars = db::truthy(st.value("setsvars"));
    r.hassubcmds = db::truthy(st.value("hassubcmds"));
    r.varcount = static_cast<int>(st.integer("varcount"));
    r.varnames = {st.text("varname1"), st.text("varname2"), st.text("varname3"), st.text("varname4")};
    r.cmdoutput = st.text("cmdoutput");
    if (first_level) {
        r.nextprompt = st.text("nextprompt");
        r.enabled = db::truthy(st.value("cmdenabled"));
    }
    return r;
}

std::vector<TreeRow> read_all(db::Stmt st, bool first_level) {
    std::vector<TreeRow> rows;
    while (st.next()) rows.push_back(read_row(st, first_level));
    return rows;
}

}  // namespace

// The result has varcount slots but only four names exist: a varcount of 6 gives four names and
// two empty strings, and zero or less gives an empty list.
std::vector<std::string> TreeRow::names() const {
    std::vector<std::string> out(varcount > 0 ? varcount : 0);
    for (int i = 0; i < varcount && i < 4; ++i) out[i] = varnames[i];
    return out;
}

// Several rows mean that the typed prefix is ambiguous in this mode, which the caller has to
// settle. Without a pattern for the prefix no query is run.
std::vector<TreeRow> first_words(Sim& sim, const std::string& prefix, const std::string& prompt) {
    const auto pattern = db::like_prefix(prefix);
    if (!pattern) return {};
    return read_all(sim.db.query(std::string("SELECT * FROM tblsublabcmds WHERE command LIKE ?") + db::kLikeEscape +
                                     " AND commandprompt = ? AND ref = ? ORDER BY \"index\"",
                                 {*pattern, prompt, std::int64_t{sim.interp.cur_device_type}}),
                    true);
}

std::vector<TreeRow> exact_first_word(Sim& sim, const std::string& word, const std::string& prompt) {
    return read_all(sim.db.query("SELECT * FROM tblsublabcmds WHERE command = ? AND commandprompt = ? AND ref = ?"
                                 " ORDER BY \"index\"",
                                 {word, prompt, std::int64_t{sim.interp.cur_device_type}}),
                    true);
}

// The level becomes part of the table name, so 3 reads tblsublabcmds3, and it must be a level that
// has a table. The prefix counts only for keywords.
std::vector<TreeRow> level_rows(Sim& sim, int level, std::int64_t parent, RowKind kind, const std::string& prefix) {
    const std::string table = "tblsublabcmds" + std::to_string(level);
    std::string where;
    std::vector<db::Value> values{parent};
    switch (kind) {
        // A typed word never selects the end marker or a placeholder as if it
        // were a keyword.
        case RowKind::Keyword: {
            const auto pattern = db::like_prefix(prefix);
            if (!pattern) return {};
            where = std::string("command LIKE ?") + db::kLikeEscape +
                    " AND command <> 'end_cmd' AND substr(command, 1, 1) <> '<'";
            // Bound after the parent, in the order of the question marks in the finished query.
            values.push_back(*pattern);
            break;
        }
        case RowKind::Placeholder: where = "substr(command, 1, 1) = '<'"; break;
        case RowKind::End: where = "command = 'end_cmd'"; break;
    }
    return read_all(sim.db.query("SELECT * FROM " + table + " WHERE ref = ? AND " + where + " ORDER BY \"index\"",
                                 values),
                    false);
}

}  // namespace tw::sim::core
