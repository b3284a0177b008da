/*
 * Turns the text of a vocabulary file into sections, each holding device types, prompts and a tree
 * of command words. parse_vocabulary goes line by line: a line starting with a bracket opens a
 * section through parse_header, and other lines that are neither blank nor comments become nodes
 * through parse_entry. The indent alone decides the parent, found on a stack of the nodes still
 * open. The helpers that read within a line share one position, which each moves past what it
 * consumed. The first error throws with file name and line number, so a caller never gets a
 * partial result.
 */
#include "vocabulary_parse.h"

#include "sim/core/command_tree.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace tw::dbbuild {

namespace {

// The lookup is exact, so case matters, and a blank after a comma makes the next name unknown. The
// numbers end up in the ref column of the first words and in devindex of prevmodecmds.
const std::map<std::string, int> kDeviceTypes = {{"router", 1}, {"switch", 2}, {"host", 3}, {"accesspoint", 0}};

// Being noreturn, it may stand as the last statement of a function that returns a value, as in
// read_quoted.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Reads a double-quoted string at pos; \" \\ and \n (a CR LF line break) are
// the escapes.
std::string read_quoted(const std::string& line, std::size_t& pos, const std::string& where) {
    std::string out;
    // On entry pos is at the opening quote, which the first ++pos skips; on return it is just past
    // the closing one, so the caller can read on from there.
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < line.size()) {
            const char e = line[++pos];
            if (e == 'n') out += "\r\n";
            else if (e == '"' || e == '\\') out += e;
            else fail(where, std::string("unknown escape \\") + e);
        } else {
            out += c;
        }
    }
    fail(where, "unterminated string");
}

void skip_blanks(const std::string& line, std::size_t& pos) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
}

// Example: [router,switch "#" "(config)#"] gives the device types 1 and 2 and two prompts. The
// bracket must be the very last character, so blanks after it are refused.
VocSection parse_header(const std::string& line, const std::string& where) {
    VocSection s;
    std::size_t pos = 1;
    const std::size_t quote = line.find('"');
    if (quote == std::string::npos || line.back() != ']') fail(where, "section header must read [types \"prompt\" ...]");
    std::string types = line.substr(pos, quote - pos);
    while (!types.empty() && types.back() == ' ') types.pop_back();
    std::stringstream ts(types);
    for (std::string t; std::getline(ts, t, ',');) {
        auto it = kDeviceTypes.find(t);
        if (it == kDeviceTypes.end()) fail(where, "unknown device type '" + t + "'");
        s.device_types.push_back(it->second);
    }
    // Each round reads one prompt and the blanks after it; the loop ends when pos reaches the
    // closing bracket, the last character of the line.
    pos = quote;
    // Several prompts: the same words in each of those modes.
    while (pos < line.size() - 1) {
        if (line[pos] != '"') fail(where, "text after the prompts of a section header");
        s.prompts.push_back(read_quoted(line, pos, where));
        skip_blanks(line, pos);
    }
    return s;
}

// Reads the word, then attributes in any order, then an optional help text. pos is the first
// character of the word, after the indent.
std::unique_ptr<VocNode> parse_entry(const std::string& line, std::size_t pos, const std::string& where) {
    auto node = std::make_unique<VocNode>();
    node->where = where;
    const std::size_t end = line.find_first_of(" \t", pos);
    node->word = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    // From here on the end marker is known as end_cmd, the name that the level 0 test below and
    // Compiler::check look for.
    if (node->word == "$end") node->word = "end_cmd";
    pos = end == std::string::npos ? line.size() : end;
    bool have_help = false;
    // The blanks are skipped in the loop's step too, which also runs after a continue, so every
    // round starts at a character that is not blank.
    for (skip_blanks(line, pos); pos < line.size(); skip_blanks(line, pos)) {
        if (have_help) fail(where, "the help text must come last");
        if (line[pos] == '"') {
            node->help = read_quoted(line, pos, where);
            have_help = true;
            continue;
        }
        // The key ends at "=" or a blank. "disabled" stands alone; any other key must be followed
        // directly by "=", so "out = ..." is refused.
        const std::size_t eq = line.find_first_of("= \t", pos);
        const std::string key = line.substr(pos, eq == std::string::npos ? std::string::npos : eq - pos);
        if (key == "disabled") {
            node->enabled = false;
            pos += key.size();
            continue;
        }
        if (eq == std::string::npos || line[eq] != '=') fail(where, "unknown attribute '" + key + "'");
        pos = eq + 1;
        if (key == "next" || key == "out") {
            if (pos >= line.size() || line[pos] != '"') fail(where, key + "= takes a quoted text");
            (key == "next" ? node->next : node->output) = read_quoted(line, pos, where);
        } else if (key == "vars") {
            // The list ends at the first blank, so the names are joined by commas only: vars=a,b
            // gives two variables, while vars=a,,b fails on the empty name.
            const std::size_t stop = line.find_first_of(" \t", pos);
            std::stringstream vs(line.substr(pos, stop == std::string::npos ? std::string::npos : stop - pos));
            for (std::string v; std::getline(vs, v, ',');) {
                if (v.empty()) fail(where, "empty variable name");
                node->vars.push_back(v);
            }
            // The command tables have the columns varname1 to varname4 and no more.
            if (node->vars.size() > 4) fail(where, "a row names at most four variables");
            pos = stop == std::string::npos ? line.size() : stop;
        } else {
            fail(where, "unknown attribute '" + key + "'");
        }
    }
    return node;
}

}  // namespace

std::vector<VocSection> parse_vocabulary(const std::string& text, const std::string& file_name) {
    std::vector<VocSection> sections;
    // The pointers do not own the nodes. They stay valid while the lists of siblings grow, because
    // those lists move unique_ptrs and not the nodes themselves.
    std::vector<VocNode*> stack;  // open node per level
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = file_name + ":" + std::to_string(number);
        std::size_t indent = 0;
        while (indent < line.size() && line[indent] == ' ') ++indent;
        if (indent == line.size() || line[indent] == '#') continue;
        // find returns npos, the largest value, when nothing is found. A tab is therefore refused
        // before the first quote and anywhere in a line without quotes, but allowed after a quote
        // has opened.
        if (line.find('\t') < line.find('"')) fail(where, "indent with blanks, not tabs");
        // Only a bracket in the first column opens a section. Clearing the stack keeps the next
        // entry from being hung below a word of the previous section.
        if (line[0] == '[') {
            sections.push_back(parse_header(line, where));
            stack.clear();
            continue;
        }
        if (sections.empty()) fail(where, "entry before the first section header");
        if (indent % 2 != 0) fail(where, "indent by two blanks per level");
        const std::size_t level = indent / 2;
        // After a line at level 1 the stack holds two nodes, so levels 0 to 2 may follow; an
        // indent of six blanks, level 3, would have no parent.
        if (level > stack.size()) fail(where, "indented more than one level below its parent");
        if (level >= sim::core::kTreeWords) fail(where, "a command has at most eleven words");
        auto node = parse_entry(line, indent, where);
        // The tables for later words have no columns for the next prompt or the enabled flag, so
        // either one would be lost there.
        if (level > 0 && !node->next.empty()) fail(where, "next= belongs to the first word of a command");
        if (level > 0 && !node->enabled) fail(where, "only a first word can be disabled");
        if (level == 0 && node->word == "end_cmd") fail(where, "$end cannot be a first word");
        VocNode* raw = node.get();
        auto& siblings = level == 0 ? sections.back().roots : stack[level - 1]->children;
        // A repeated word is an error only among siblings of one section; the same word in another
        // section is merged by merge_into.
        for (const auto& s : siblings)
            if (s->word == raw->word) fail(where, "'" + raw->word + "' is already defined at " + s->where);
        siblings.push_back(std::move(node));
        // Closes the nodes at this level and deeper before this one is opened. After a line at
        // level 2 the stack holds three nodes; a line at level 1 cuts it to one, its parent, and
        // then adds itself.
        stack.resize(level);
        stack.push_back(raw);
    }
    return sections;
}

}  // namespace tw::dbbuild
