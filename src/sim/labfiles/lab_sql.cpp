#include "sim/labfiles/lab_sql.h"

#include <cctype>

namespace tw::sim::labfiles {

void insert_row(db::Db& db, const std::string& table, const ColumnValues& values) {
    if (values.empty()) {
        db.exec("INSERT INTO " + db::quote_ident(table) + " DEFAULT VALUES");
        return;
    }
    std::string names, marks;
    std::vector<db::Value> bound;
    for (const auto& [name, value] : values) {
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += db::quote_ident(name);
        marks += "?";
        bound.push_back(value);
    }
    db.exec("INSERT INTO " + db::quote_ident(table) + " (" + names + ") VALUES (" + marks + ")", bound);
}

void delete_all(db::Db& db, const std::string& table) { db.exec("DELETE FROM " + db::quote_ident(table)); }

void create_config_table(db::Db& db, const std::string& table, const std::vector<std::string>& devices) {
    std::string columns = "Config_Variable TEXT COLLATE NOCASE";
    for (const auto& d : devices) columns += ", " + db::quote_ident(d) + " TEXT COLLATE NOCASE";
    // A statement still prepared on the old table would keep it locked.
    db.clear_cache();
    db.exec("DROP TABLE IF EXISTS " + db::quote_ident(table));
    db.exec("CREATE TABLE " + db::quote_ident(table) + " (" + columns + ")");
    // Every command reads and writes variables by name: without an index each
    // lookup scans thousands of rows.
    db.exec("CREATE INDEX " + db::quote_ident(table + "_by_variable") + " ON " + db::quote_ident(table) +
            " (Config_Variable)");
}

std::string inner_text(std::string_view line) {
    if (line.size() < 2) return {};
    return std::string(line.substr(1, line.size() - 2));
}

}  // namespace tw::sim::labfiles
