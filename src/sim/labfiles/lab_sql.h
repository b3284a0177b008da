// Small statement builders shared by the lab readers, writer and reset. Table
// and column names are always written as delimited identifiers and values
// always bound, so nothing read from a lab file can change a statement.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/db/db.h"
#include "sim/core/numbers.h"

namespace tw::sim::labfiles {

using ColumnValues = std::vector<std::pair<std::string, db::Value>>;

// Inserts one row naming only the given columns; the others take their
// defaults.
void insert_row(db::Db& db, const std::string& table, const ColumnValues& values);
void delete_all(db::Db& db, const std::string& table);

// Drops the configuration-variables table and makes it again, empty, with
// the variable-name column, one column per device in the order given, and
// the index every variable lookup uses.
void create_config_table(db::Db& db, const std::string& table, const std::vector<std::string>& devices);

using core::lower_ascii;

// The text between the first and the last character of a key, model or name
// line ("<R1>" gives "R1"); empty for a line shorter than two characters.
std::string inner_text(std::string_view line);

}  // namespace tw::sim::labfiles
