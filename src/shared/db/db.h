// A small RAII layer over the SQLite C API: one connection, prepared
// statements with bound values, table introspection and a transaction guard.
// Both programs reach the lab database only through this class.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace tw::db {

// Raised for every failing statement; carries SQLite's own message so the
// person can be told why, but not the statement: that means nothing to a
// learner and shows how the program is built.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value bound to or read from a statement. Null is std::monostate.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

// Writes a name as a delimited identifier ("a""b"), so a device name used as a
// column name can never change what a statement does.
std::string quote_ident(std::string_view name);

// The pattern for "column LIKE ? ESCAPE '\'" that matches every text
// beginning with prefix. A "%" or "_" that a person typed is a character of
// the prefix, not a wildcard. None for a prefix too long for SQLite's LIKE
// (it fails the statement): no stored text begins with one so long.
std::optional<std::string> like_prefix(std::string_view prefix);
inline constexpr const char* kLikeEscape = " ESCAPE '\\'";

// Whether two names are the same in any letter case, as the tables' NOCASE
// columns compare them.
bool iequals(std::string_view a, std::string_view b);

struct ColumnInfo {
    std::string name;
    std::string type;          // declared type as written in the schema
    std::optional<std::string> default_value;  // as SQL text, when declared
};

class Stmt;

class Db {
public:
    // Opens an existing database file. With create = false a missing file is
    // an error (start-up must not silently make an empty database).
    explicit Db(const std::string& path, bool create = false);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Runs one or more statements that take no values (schema scripts).
    void exec_script(const std::string& sql);

    // Rows changed by every statement since the connection opened; two
    // readings tell whether an operation changed anything.
    std::int64_t total_changes() const;
    // Runs one statement with bound values; returns the number of changed rows.
    int exec(const std::string& sql, const std::vector<Value>& values = {});

    // A prepared statement, cached per SQL text for the life of the
    // connection. The returned object resets the statement when it goes away.
    Stmt query(const std::string& sql, const std::vector<Value>& values = {});

    // Convenience: the first column of the first row, or nullopt.
    std::optional<Value> scalar(const std::string& sql, const std::vector<Value>& values = {});

    // The table's columns in order. Read once and kept while the schema
    // stays as it was: any table created, altered or dropped, by this
    // connection or by the other program, reads them afresh.
    const std::vector<ColumnInfo>& table_columns(const std::string& table);
    bool table_exists(const std::string& table);
    void add_column(const std::string& table, const std::string& column, const std::string& type);
    void drop_column(const std::string& table, const std::string& column);

    std::int64_t last_insert_rowid() const;
    bool in_transaction() const;
    const std::string& path() const { return path_; }
    sqlite3* handle() { return db_; }

    // Drops cached statements (needed before DROP TABLE of a table they use).
    void clear_cache();

private:
    friend class Stmt;
    // Hands out the cached statement for sql, or a private one when the
    // cached one is already in use (a nested query of the same text).
    sqlite3_stmt* acquire(const std::string& sql, bool& owned);
    // The statement with its values bound; in place when the values outlive
    // it (exec and scalar), else copied into SQLite.
    Stmt prepare(const std::string& sql, const std::vector<Value>& values, bool in_place);
    void release(sqlite3_stmt* st, bool owned);
    [[noreturn]] void fail() const;

    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        bool in_use = false;
    };
    sqlite3* db_ = nullptr;
    std::string path_;
    std::unordered_map<std::string, Cached> cache_;
    // table_columns() answers, valid for the schema versions they were read at.
    std::unordered_map<std::string, std::vector<ColumnInfo>> columns_;
    std::pair<std::int64_t, std::int64_t> columns_schema_{-1, -1};
};

// A running statement. Move-only; resets (not finalizes) the cached
// statement when destroyed.
class Stmt {
public:
    Stmt(Db& db, sqlite3_stmt* stmt, bool owned);
    Stmt(Stmt&& other) noexcept;
    Stmt& operator=(Stmt&&) = delete;
    Stmt(const Stmt&) = delete;
    ~Stmt();

    // Copies a text value into SQLite unless in_place: then the text must
    // stay alive and unchanged until the statement is reset.
    void bind(int index1, const Value& v, bool in_place = false);
    // Steps to the next row; false at the end.
    bool next();

    int column_count() const;
    std::string column_name(int i) const;
    int column_index(std::string_view name) const;  // -1 when absent, case-insensitive

    bool is_null(int i) const;
    std::string text(int i) const;       // null reads as ""
    std::int64_t integer(int i) const;   // null reads as 0
    Value value(int i) const;

    bool is_null(std::string_view name) const { return is_null(require(name)); }
    std::string text(std::string_view name) const { return text(require(name)); }
    std::int64_t integer(std::string_view name) const { return integer(require(name)); }
    Value value(std::string_view name) const { return value(require(name)); }

private:
    int require(std::string_view name) const;
    Db* db_;
    sqlite3_stmt* stmt_;
    bool owned_;
};

// Opens a transaction and rolls it back unless commit() is called, so a
// failed operation never leaves half its changes behind. Nested guards join
// the outer transaction.
class Transaction {
public:
    explicit Transaction(Db& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Db& db_;
    bool owner_ = false;
    bool done_ = false;
};

// One row about to change, as a ChangeWatch is shown it: its table, what
// happens to it, and its values before and after.
class RowChange {
public:
    enum class Kind { inserted, updated, deleted };
    Kind kind() const { return kind_; }
    std::string_view table() const { return table_; }
    int column_count() const;
    // The column's value before the change (null for an inserted row) and
    // after it (null for a deleted row).
    Value before(int column) const;
    Value after(int column) const;
    // Whether the column holds another value after the change; every column
    // of an inserted or deleted row does.
    bool changes(int column) const;

private:
    friend class ChangeWatch;
    RowChange(sqlite3* db, Kind kind, std::string_view table) : db_(db), kind_(kind), table_(table) {}
    sqlite3_value* old_value(int column) const;
    sqlite3_value* new_value(int column) const;
    sqlite3* db_;
    Kind kind_;
    std::string_view table_;
};

// Shows every row that the connection inserts, updates or deletes to the
// watcher while the watch lives, before the row changes; one watch at a time.
// The watcher must not use the connection. A watcher that throws misses the
// rest of that change, and the watch says so.
class ChangeWatch {
public:
    ChangeWatch(Db& db, std::function<void(const RowChange&)> watcher);
    ~ChangeWatch();
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;

    bool missed() const { return missed_; }

private:
    // SQLite's own rowid type is long long.
    static void hook(void* self, sqlite3* db, int op, const char* schema, const char* table, long long, long long);
    Db& db_;
    std::function<void(const RowChange&)> watcher_;
    bool missed_ = false;
};

// Reads any non-zero integer (or "True"/"-1" text) as true, as the tables keep
// yes/no values as -1 and flags as 1.
bool truthy(const Value& v);
std::string to_text(const Value& v);

}  // namespace tw::db
