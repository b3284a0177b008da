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

std::string inner_text(std::string_view line) {
    if (line.size() < 2) return {};
    return std::string(line.substr(1, line.size() - 2));
}

}  // namespace tw::sim::labfiles
