/*
 * Converts between database values and the single lines that hold them in lab files, guided by a
 * column kind derived from the declared type. value_line writes a value. For reading there are two
 * ways: convert_line is strict and returns nullopt for a line that does not fit its kind, while
 * sql_field_value is lenient with numbers and takes whatever leading_number finds. Yes/no values
 * are read as -1 and 0.
 */
#include "sim/labfiles/lab_values.h"

#include "sim/labfiles/lab_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tw::sim::labfiles {

namespace {

bool contains_nocase(std::string_view hay, std::string_view needle) {
    if (needle.size() > hay.size()) return false;
    for (std::size_t i = 0; i + needle.size() <= hay.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < needle.size() && same; ++k)
            same = std::toupper(static_cast<unsigned char>(hay[i + k])) ==
                   std::toupper(static_cast<unsigned char>(needle[k]));
        if (same) return true;
    }
    return false;
}

// With equal lengths the search has just one position to try, so containing means being equal.
bool equals_nocase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && contains_nocase(a, b);
}

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A whole line that is one number, blanks around it allowed.
std::optional<double> whole_number(std::string_view line) {
    std::string_view s = trim_blanks(line);
    if (s.empty()) return std::nullopt;
    // std::from_chars does not accept a plus sign, so it is taken off first.
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up, so "12a" is refused. The finite check turns away "inf" and
    // "nan", which from_chars would accept.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Values near the ends of the 64-bit range are clamped first, because llround has no defined
// result beyond it. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Callers pass
// finite numbers only.
std::int64_t to_integer(double v) {
    if (v >= 9.2e18) return INT64_MAX;
    if (v <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(std::llround(v));
}

std::string number_text(const db::Value& v) {
    return db::to_text(v);
}

}  // namespace

// Looks for type names anywhere in the declaration, ignoring case, and the first group that
// matches wins. "BIGINT" is Integer, and a type with none of the names, such as "VARCHAR(50)" or
// an empty one, is Text.
ColumnKind column_kind(std::string_view declared_type) {
    if (contains_nocase(declared_type, "BOOL") || contains_nocase(declared_type, "YESNO") ||
        contains_nocase(declared_type, "BIT"))
        return ColumnKind::YesNo;
    if (contains_nocase(declared_type, "INT") || contains_nocase(declared_type, "LONG"))
        return ColumnKind::Integer;
    if (contains_nocase(declared_type, "REAL") || contains_nocase(declared_type, "DOUB") ||
        contains_nocase(declared_type, "FLOA") || contains_nocase(declared_type, "NUM") ||
        contains_nocase(declared_type, "SINGLE"))
        return ColumnKind::Number;
    return ColumnKind::Text;
}

std::vector<Column> table_columns(db::Db& db, const std::string& table) {
    std::vector<Column> out;
    for (const auto& c : db.table_columns(table)) out.push_back({c.name, column_kind(c.type)});
    return out;
}

std::string value_line(const db::Value& v, ColumnKind kind) {
    if (std::holds_alternative<std::monostate>(v)) return {};
    if (auto* s = std::get_if<std::string>(&v)) {
        // A yes/no column may hold its value as text; its case is made uniform because
        // convert_line accepts only "True" and "False" exactly.
        if (kind == ColumnKind::YesNo && (equals_nocase(*s, "true") || equals_nocase(*s, "false")))
            return equals_nocase(*s, "true") ? "True" : "False";
        return *s;
    }
    if (kind == ColumnKind::YesNo) return db::truthy(v) ? "True" : "False";
    std::string t = number_text(v);
    // Numbers end in a blank, and one without a minus sign has a blank in its place: 5 is written
    // " 5 " and -5 is written "-5 ". whole_number trims these when reading.
    if (!t.empty() && t.front() == '-') return t + " ";
    return " " + t + " ";
}

std::string joined_text(const db::Value& v) { return db::to_text(v); }

std::optional<db::Value> convert_line(std::string_view line, ColumnKind kind) {
    const bool is_true = line == "True";
    const bool is_false = line == "False";
    switch (kind) {
    case ColumnKind::Text:
        return db::Value{std::string(line)};
    case ColumnKind::YesNo:
        if (is_true || is_false) return db::Value{std::int64_t{is_true ? -1 : 0}};
        if (auto n = whole_number(line)) return db::Value{std::int64_t{*n != 0 ? -1 : 0}};
        return std::nullopt;
    case ColumnKind::Integer:
        if (is_true || is_false) return db::Value{std::int64_t{is_true ? -1 : 0}};
        // A fraction is rounded and not refused, so "2.5" in an integer column becomes 3.
        if (auto n = whole_number(line)) return db::Value{to_integer(*n)};
        return std::nullopt;
    case ColumnKind::Number:
        if (is_true || is_false) return db::Value{std::int64_t{is_true ? -1 : 0}};
        if (auto n = whole_number(line)) return db::Value{*n};
        return std::nullopt;
    }
    return std::nullopt;
}

// Collects a sign, digits and one point until some other character stops it. Blanks are skipped
// even between digits, so "1 234 km" gives 1234. An exponent is not read: "1e5" gives 1, where
// whole_number gives 100000.
double leading_number(std::string_view line) {
    std::string digits;
    bool seen_digit = false, seen_point = false, seen_sign = false;
    for (char c : line) {
        if (c == ' ' || c == '\t') continue;
        if ((c == '-' || c == '+') && !seen_sign && !seen_digit && !seen_point) {
            seen_sign = true;
            digits += c;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            seen_digit = true;
            digits += c;
        } else if (c == '.' && !seen_point) {
            seen_point = true;
            digits += c;
        } else {
            break;
        }
    }
    // A lone sign or point, like text without a leading number, counts as 0.
    if (!seen_digit) return 0;
    std::string_view s = digits;
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0;
    // A number too large for a double leaves v as it was, so the result is 0.
    std::from_chars(s.data(), s.data() + s.size(), v);
    return std::isfinite(v) ? v : 0;
}

std::optional<db::Value> sql_field_value(std::string_view line, ColumnKind kind, bool export_dialect) {
    // In a text column "Null" remains an ordinary word, since there it could be real content.
    if (export_dialect && kind != ColumnKind::Text && line == "Null") return db::Value{};
    switch (kind) {
    case ColumnKind::Text:
        // Takes off the blank that text_line_written adds to lines resembling structure.
        return db::Value{text_line_read(line)};
    case ColumnKind::YesNo: {
        std::string_view s = trim_blanks(line);
        // Save Config writes an absent yes/no value as an empty line.
        if (line.empty()) return db::Value{};
        if (equals_nocase(s, "true")) return db::Value{std::int64_t{-1}};
        if (equals_nocase(s, "false")) return db::Value{std::int64_t{0}};
        if (auto n = whole_number(s)) return db::Value{std::int64_t{*n != 0 ? -1 : 0}};
        return std::nullopt;
    }
    case ColumnKind::Integer:
        // This cannot fail: a line such as "abc" is stored as 0, where convert_line would return
        // nullopt.
        return db::Value{to_integer(leading_number(line))};
    case ColumnKind::Number:
        return db::Value{leading_number(line)};
    }
    return std::nullopt;
}

}  // namespace tw::sim::labfiles
