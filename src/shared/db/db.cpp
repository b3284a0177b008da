#include "db.h"

// The pre-update hook shows a change's old and new values; Debian's SQLite
// is built with it.
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace tw::db {

bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string quote_ident(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::optional<std::string> like_prefix(std::string_view prefix) {
    // SQLite's own bound on a LIKE pattern, in bytes.
    constexpr std::size_t kLongestPattern = 50000;
    std::string out;
    for (char c : prefix) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    out += '%';
    if (out.size() > kLongestPattern) return std::nullopt;
    return out;
}

Db::Db(const std::string& path, bool create) : path_(path) {
    if (!create && !std::filesystem::exists(path))
        throw Error("unable to open database file: " + path + " does not exist");
    // A connection is used by the one thread that opened it, so SQLite need
    // not lock it around every call (a tenth of the cost of a ping's reads).
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error(msg + ": " + path);
    }
    // The designer opens the same file from another process.
    sqlite3_busy_timeout(db_, 5000);
    // One plan per statement whatever its bound values: otherwise a LIKE on a
    // bound prefix (the command tree's lookups) is compiled again for every
    // new prefix, which was half the cost of a typed line.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_QPSG, 1, static_cast<int*>(nullptr));
    try {
        // A damaged file or one that is no database must fail here, with its
        // own message, rather than at the first command.
        scalar("PRAGMA journal_mode = WAL");
        // Every console line is one transaction; in WAL mode NORMAL syncs only
        // at checkpoints, so a line costs no disk flush, and a crash of the
        // program still loses nothing committed.
        exec_script("PRAGMA synchronous = NORMAL");
        scalar("SELECT count(*) FROM sqlite_master");
    } catch (...) {
        clear_cache();
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Db::~Db() {
    clear_cache();
    if (db_) sqlite3_close(db_);
}

void Db::clear_cache() {
    // Statements still held by a live Stmt stay; they are finalized when
    // released since they are no longer found in the cache.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.in_use) {
            ++it;
            continue;
        }
        sqlite3_finalize(it->second.stmt);
        it = cache_.erase(it);
    }
}

void Db::fail() const {
    throw Error(sqlite3_errmsg(db_));
}

void Db::exec_script(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw Error(msg);
    }
}

sqlite3_stmt* Db::acquire(const std::string& sql, bool& owned) {
    auto it = cache_.find(sql);
    if (it != cache_.end() && !it->second.in_use) {
        it->second.in_use = true;
        owned = false;
        return it->second.stmt;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        fail();
    }
    if (it == cache_.end()) {
        cache_.emplace(sql, Cached{st, true});
        owned = false;
    } else {
        owned = true;
    }
    return st;
}

void Db::release(sqlite3_stmt* st, bool owned) {
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (!owned) {
        const char* sql = sqlite3_sql(st);
        auto it = sql ? cache_.find(sql) : cache_.end();
        if (it != cache_.end() && it->second.stmt == st) {
            it->second.in_use = false;
            return;
        }
    }
    sqlite3_finalize(st);
}

Stmt Db::prepare(const std::string& sql, const std::vector<Value>& values, bool in_place) {
    bool owned = false;
    sqlite3_stmt* st = acquire(sql, owned);
    Stmt s(*this, st, owned);
    for (std::size_t i = 0; i < values.size(); ++i) s.bind(static_cast<int>(i) + 1, values[i], in_place);
    return s;
}

Stmt Db::query(const std::string& sql, const std::vector<Value>& values) { return prepare(sql, values, false); }

// The statement is reset, and its bindings cleared, before the values go:
std::int64_t Db::total_changes() const { return sqlite3_total_changes64(db_); }

// SQLite reads the texts in place instead of copying each (loading a lab
// binds over a million).
int Db::exec(const std::string& sql, const std::vector<Value>& values) {
    Stmt s = prepare(sql, values, true);
    while (s.next()) {
    }
    return sqlite3_changes(db_);
}

std::optional<Value> Db::scalar(const std::string& sql, const std::vector<Value>& values) {
    Stmt s = prepare(sql, values, true);
    if (!s.next() || s.column_count() == 0) return std::nullopt;
    return s.value(0);
}

const std::vector<ColumnInfo>& Db::table_columns(const std::string& table) {
    // Every variable read finds its device's column here, so listing the
    // columns each time would cost more than the read as a lab grows. The
    // schema versions of the main and the temporary schema change with every
    // table created, altered or dropped in them.
    const auto version = [this](const char* pragma) {
        Stmt s = query(pragma);
        return s.next() ? s.integer(0) : std::int64_t{0};
    };
    const std::pair schema{version("PRAGMA schema_version"), version("PRAGMA temp.schema_version")};
    if (schema != columns_schema_) {
        columns_.clear();
        columns_schema_ = schema;
    }
    if (auto it = columns_.find(table); it != columns_.end()) return it->second;
    std::vector<ColumnInfo> cols;
    Stmt s = query("SELECT name, type, dflt_value FROM pragma_table_info(?) ORDER BY cid", {table});
    while (s.next()) {
        ColumnInfo c{s.text(0), s.text(1), std::nullopt};
        if (!s.is_null(2)) c.default_value = s.text(2);
        cols.push_back(std::move(c));
    }
    return columns_.emplace(table, std::move(cols)).first->second;
}

bool Db::table_exists(const std::string& table) {
    auto v = scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {table});
    return v && truthy(*v);
}

void Db::add_column(const std::string& table, const std::string& column, const std::string& type) {
    exec("ALTER TABLE " + quote_ident(table) + " ADD COLUMN " + quote_ident(column) + " " + type);
}

void Db::drop_column(const std::string& table, const std::string& column) {
    clear_cache();
    exec("ALTER TABLE " + quote_ident(table) + " DROP COLUMN " + quote_ident(column));
}

std::int64_t Db::last_insert_rowid() const { return sqlite3_last_insert_rowid(db_); }

bool Db::in_transaction() const { return sqlite3_get_autocommit(db_) == 0; }

Stmt::Stmt(Db& db, sqlite3_stmt* stmt, bool owned) : db_(&db), stmt_(stmt), owned_(owned) {}

Stmt::Stmt(Stmt&& other) noexcept : db_(other.db_), stmt_(other.stmt_), owned_(other.owned_) {
    other.stmt_ = nullptr;
}

Stmt::~Stmt() {
    if (stmt_) db_->release(stmt_, owned_);
}

void Stmt::bind(int i, const Value& v, bool in_place) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::monostate>(v))
        rc = sqlite3_bind_null(stmt_, i);
    else if (auto* n = std::get_if<std::int64_t>(&v))
        rc = sqlite3_bind_int64(stmt_, i, *n);
    else if (auto* d = std::get_if<double>(&v))
        rc = sqlite3_bind_double(stmt_, i, *d);
    else {
        const auto& s = std::get<std::string>(v);
        rc = sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), in_place ? SQLITE_STATIC : SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) db_->fail();
}

bool Stmt::next() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_->fail();
}

int Stmt::column_count() const { return sqlite3_column_count(stmt_); }

std::string Stmt::column_name(int i) const {
    const char* n = sqlite3_column_name(stmt_, i);
    return n ? n : "";
}

int Stmt::column_index(std::string_view name) const {
    int n = column_count();
    for (int i = 0; i < n; ++i)
        if (iequals(column_name(i), name)) return i;
    return -1;
}

int Stmt::require(std::string_view name) const {
    int i = column_index(name);
    if (i < 0) throw Error("no column named " + std::string(name));
    return i;
}

bool Stmt::is_null(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

std::string Stmt::text(int i) const {
    const unsigned char* t = sqlite3_column_text(stmt_, i);
    if (!t) return {};
    return std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt_, i));
}

std::int64_t Stmt::integer(int i) const { return sqlite3_column_int64(stmt_, i); }

Value Stmt::value(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_NULL: return std::monostate{};
    case SQLITE_INTEGER: return integer(i);
    case SQLITE_FLOAT: return sqlite3_column_double(stmt_, i);
    default: return text(i);
    }
}

Transaction::Transaction(Db& db) : db_(db) {
    if (!db_.in_transaction()) {
        db_.exec_script("BEGIN IMMEDIATE");
        owner_ = true;
    }
}

Transaction::~Transaction() {
    if (owner_ && !done_ && db_.in_transaction()) {
        try {
            db_.exec_script("ROLLBACK");
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    if (owner_ && !done_) db_.exec_script("COMMIT");
    done_ = true;
}

namespace {

Value value_of(sqlite3_value* v) {
    if (!v) return std::monostate{};
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::monostate{};
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: {
        const unsigned char* t = sqlite3_value_text(v);
        return std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_value_bytes(v)));
    }
    }
}

bool same_value(sqlite3_value* a, sqlite3_value* b) {
    const int type = sqlite3_value_type(a);
    if (type != sqlite3_value_type(b)) return false;
    switch (type) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER: return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT: return sqlite3_value_double(a) == sqlite3_value_double(b);
    default: {
        const void* x = type == SQLITE_BLOB ? sqlite3_value_blob(a) : sqlite3_value_text(a);
        const int bytes = sqlite3_value_bytes(a);
        const void* y = type == SQLITE_BLOB ? sqlite3_value_blob(b) : sqlite3_value_text(b);
        return bytes == sqlite3_value_bytes(b) && (bytes == 0 || std::memcmp(x, y, static_cast<std::size_t>(bytes)) == 0);
    }
    }
}

}  // namespace

int RowChange::column_count() const { return sqlite3_preupdate_count(db_); }

sqlite3_value* RowChange::old_value(int column) const {
    sqlite3_value* v = nullptr;
    if (kind_ != Kind::inserted) sqlite3_preupdate_old(db_, column, &v);
    return v;
}

sqlite3_value* RowChange::new_value(int column) const {
    sqlite3_value* v = nullptr;
    if (kind_ != Kind::deleted) sqlite3_preupdate_new(db_, column, &v);
    return v;
}

Value RowChange::before(int column) const { return value_of(old_value(column)); }
Value RowChange::after(int column) const { return value_of(new_value(column)); }

bool RowChange::changes(int column) const {
    if (kind_ != Kind::updated) return true;
    sqlite3_value* a = old_value(column);
    sqlite3_value* b = new_value(column);
    return !a || !b || !same_value(a, b);
}

ChangeWatch::ChangeWatch(Db& db, std::function<void(const RowChange&)> watcher) : db_(db), watcher_(std::move(watcher)) {
    sqlite3_preupdate_hook(db_.handle(), &ChangeWatch::hook, this);
}

ChangeWatch::~ChangeWatch() { sqlite3_preupdate_hook(db_.handle(), nullptr, nullptr); }

void ChangeWatch::hook(void* self, sqlite3* db, int op, const char*, const char* table, long long, long long) {
    auto* watch = static_cast<ChangeWatch*>(self);
    const auto kind = op == SQLITE_INSERT   ? RowChange::Kind::inserted
                      : op == SQLITE_DELETE ? RowChange::Kind::deleted
                                            : RowChange::Kind::updated;
    // An exception must not cross SQLite's own frames.
    try {
        watch->watcher_(RowChange(db, kind, table));
    } catch (...) {
        watch->missed_ = true;
    }
}

bool truthy(const Value& v) {
    if (auto* n = std::get_if<std::int64_t>(&v)) return *n != 0;
    if (auto* d = std::get_if<double>(&v)) return *d != 0;
    if (auto* s = std::get_if<std::string>(&v)) {
        if (iequals(*s, "true") || iequals(*s, "yes")) return true;
        try {
            return std::stol(*s) != 0;
        } catch (...) {
            return false;
        }
    }
    return false;
}

std::string to_text(const Value& v) {
    if (auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (auto* d = std::get_if<double>(&v)) {
        std::string s = std::to_string(*d);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

}  // namespace tw::db
