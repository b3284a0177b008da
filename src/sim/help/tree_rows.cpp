/*
 * Reads the command tree from one table per level, tblsublabcmds for first words and a numbered
 * table for each deeper word, and turns the rows into TreeRow values. A caller gets the candidates
 * for a typed prefix, lets taken_row or accepting_placeholder pick one, and passes that row's
 * index as the parent for the next level. Results are copies, so no statement stays open between
 * steps.
 */
#include "sim/help/tree_rows.h"

#include "sim/app/sim.h"
#include "sim/core/eval_syntax.h"
#include "sim/core/numbers.h"

namespace tw::sim::help {

namespace {

// The column name is quoted because INDEX is an SQL keyword.
const char* order_by(Order order) { return order == Order::Command ? " ORDER BY command" : " ORDER BY \"index\""; }

TreeRow read_row(db::Stmt& st, bool first_level) {
    TreeRow r;
    r.index = st.integer("index");
    r.command = st.text("command");
    r.hassubcmds = db::truthy(st.value("hassubcmds"));
    r.desc_null = st.is_null("commanddesc");
    r.desc = st.text("commanddesc");
    // Only first words have a prompt and an enabled flag read; deeper rows keep the defaults, an
    // empty prompt and offered set to true.
    if (first_level) {
        r.prompt = st.text("commandprompt");
        r.offered = db::truthy(st.value("cmdenabled"));
    }
    return r;
}

std::vector<TreeRow> read_all(db::Stmt st, bool first_level) {
    std::vector<TreeRow> rows;
    while (st.next()) rows.push_back(read_row(st, first_level));
    return rows;
}

}  // namespace

std::vector<TreeRow> first_rows(Sim& sim, const std::string& prefix, const std::string& prompt, Order order) {
    const auto pattern = db::like_prefix(prefix);
    // Without a usable pattern the answer is no rows, and the database is not queried.
    if (!pattern) return {};
    return read_all(sim.db.query(std::string("SELECT * FROM tblsublabcmds WHERE command LIKE ?") + db::kLikeEscape +
                                     " AND commandprompt = ? AND ref = ?" +
                                     order_by(order),
                                 {*pattern, prompt, std::int64_t{sim.interp.cur_device_type}}),
                    true);
}

// Compares with = instead of LIKE, so longer words that merely begin with the word stay out. Of
// several matches the lowest index wins.
std::optional<TreeRow> exact_first_row(Sim& sim, const std::string& word, const std::string& prompt) {
    auto rows = read_all(sim.db.query("SELECT * FROM tblsublabcmds WHERE command = ? AND commandprompt = ? AND ref = ?"
                                      " ORDER BY \"index\"",
                                      {word, prompt, std::int64_t{sim.interp.cur_device_type}}),
                         true);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

std::vector<TreeRow> rows_under(Sim& sim, int level, std::int64_t parent, const std::string& prefix, Order order) {
    const auto pattern = db::like_prefix(prefix);
    if (!pattern) return {};
    // A table name cannot be a bound parameter, so the level is joined into the SQL as a number:
    // level 2 reads tblsublabcmds2. The parent's index is matched against ref.
    return read_all(sim.db.query("SELECT * FROM tblsublabcmds" + std::to_string(level) +
                                     " WHERE ref = ? AND command LIKE ?" + db::kLikeEscape + order_by(order),
                                 {parent, *pattern}),
                    false);
}

bool exempt_first_word(const std::string& word) {
    // The comparison respects letter case, so "IP" is not exempt.
    return word == "ip" || word == "dial" || word == "dialer" || word == "ipconfig";
}

// The result points into rows, so the caller must keep that vector alive and unchanged while using
// it.
const TreeRow* taken_row(const std::vector<TreeRow>& rows, const std::string& word) {
    if (rows.size() == 1) return &rows.front();
    for (const TreeRow& row : rows)
        if (core::same_ignoring_case(row.command, word)) return &row;
    return nullptr;
}

std::optional<TreeRow> accepting_placeholder(Sim& sim, int level, std::int64_t parent, const std::string& word,
                                             Order order) {
    // Placeholders are the rows whose command begins with "<". The scan stops at the first one
    // accepted, so the requested order decides between several that would take the word.
    for (TreeRow& row : rows_under(sim, level, parent, "<", order)) {
        sim.interp.arg_count = 0;
        if (core::eval_syntax(sim, row.command, word)) return std::move(row);
    }
    return std::nullopt;
}

}  // namespace tw::sim::help
