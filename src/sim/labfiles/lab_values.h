// How one column value becomes one line of a lab file and back. Columns fall
// into four kinds by their declared type: yes/no, whole number, other number
// and text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/db/db.h"

namespace tw::sim::labfiles {

enum class ColumnKind { Text, YesNo, Integer, Number };

ColumnKind column_kind(std::string_view declared_type);

struct Column {
    std::string name;
    ColumnKind kind = ColumnKind::Text;
};
// A table's own columns in their stored order.
std::vector<Column> table_columns(db::Db& db, const std::string& table);

// A value line: yes/no as "True"/"False", a number with a blank in front (a
// minus sign in its place) and one behind, text as stored; an absent value or
// an empty text gives the empty line.
std::string value_line(const db::Value& v, ColumnKind kind);
// Key lines and variable lines join a value as text: a number without
// blanks, an absent value as nothing.
std::string joined_text(const db::Value& v);

// The database's own conversion of a line written into a column, as the
// head reader and the section readers that update by position use it: "True"
// and "False" are yes/no values, a number with blanks around it converts, and
// a line that the column cannot take gives nullopt (the column keeps its
// default).
std::optional<db::Value> convert_line(std::string_view line, ColumnKind kind);

// The conversion of the table-replacing readers: yes/no columns take "true"
// or "false" in any letter case or a number; whole-number columns take the
// number at the start of the line (0 when there is none); text is unchanged.
// In an export file "Null" in a column that is not text is an absent value,
// and an empty line in a yes/no column is one in either dialect.
// A line that a yes/no column cannot take gives nullopt: the caller reports it.
std::optional<db::Value> sql_field_value(std::string_view line, ColumnKind kind, bool export_dialect);

// The value of a line read as a number the way the old readers did: blanks
// and tabs anywhere are skipped, reading stops at the first character that
// cannot continue the number, nothing numeric gives 0.
double leading_number(std::string_view line);

}  // namespace tw::sim::labfiles
