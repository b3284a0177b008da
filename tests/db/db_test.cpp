// The database layer: bound values, reading by position and name, table
// introspection, the transaction guard, identifier quoting and the watch
// over row changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "shared/db/db.h"

using namespace tw::db;

namespace {

// Gives each test its own database file with one small table. The NOCASE column and the default of
// -1 are part of what the tests check, so changing the table changes their expected values.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests apart, whether they run in one process or
        // in several at once.
        path_ = std::filesystem::temp_directory_path() /
                ("tw-db-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
        // SQLite may keep a write-ahead log and its shared memory file beside the database.
        // Leftovers from a crashed run must go with it, or they could be taken as belonging to the
        // new file.
        for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + s);
        db_ = std::make_unique<Db>(path_.string(), true);
        db_->exec_script("CREATE TABLE t (Config_Variable TEXT COLLATE NOCASE, n INTEGER DEFAULT -1, v TEXT)");
    }
    void TearDown() override {
        // The connection has to close before its files are removed; the fixture would otherwise
        // destroy it only after TearDown.
        db_.reset();
        for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + s);
    }
    std::filesystem::path path_;
    std::unique_ptr<Db> db_;
};

TEST_F(DbTest, BoundValuesAreStoredAndMatchedExactlyAsTyped) {
    // Text that would break a pasted statement is stored and found unchanged.
    for (std::string hostile : {"it's", "a\"b", "x'; DROP TABLE t; --", "[bracket", "50%_off"}) {
        // The text travels as a bound value, so quotes and semicolons never become part of the
        // statement. The lookup uses =, not LIKE, so the % and _ in 50%_off match only themselves.
        db_->exec("INSERT INTO t (Config_Variable, v) VALUES (?, ?)", {hostile, hostile});
        auto v = db_->scalar("SELECT v FROM t WHERE Config_Variable = ?", {hostile});
        ASSERT_TRUE(v);
        EXPECT_EQ(to_text(*v), hostile);
    }
    // Had the DROP TABLE text been run as SQL, the table would be gone by now.
    EXPECT_TRUE(db_->table_exists("t"));
}

TEST_F(DbTest, NocaseColumnsCompareWithoutRegardToCase) {
    db_->exec("INSERT INTO t (Config_Variable, v) VALUES ('hostname', 'R1')");
    // The statement names no collation: the column's own NOCASE lets HostName find the row stored
    // as hostname.
    db_->exec("UPDATE t SET v = ? WHERE Config_Variable = ?", {std::string("Core"), std::string("HostName")});
    auto v = db_->scalar("SELECT v FROM t WHERE Config_Variable = 'HOSTNAME'");
    ASSERT_TRUE(v);
    EXPECT_EQ(to_text(*v), "Core");
}

TEST_F(DbTest, ReadsByPositionAndByNameAndNullsAndDefaults) {
    db_->exec("INSERT INTO t (Config_Variable) VALUES ('a')");
    auto s = db_->query("SELECT Config_Variable, n, v FROM t");
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.text(0), "a");
    // The column is n, so this covers both lookup by name regardless of case and the default
    // filled in by the insert.
    EXPECT_EQ(s.integer("N"), -1);
    EXPECT_TRUE(s.is_null("v"));
    // An unknown name gives -1 when only its position is asked for, but throws when its value is
    // read.
    EXPECT_EQ(s.column_index("missing"), -1);
    EXPECT_THROW(s.text("missing"), Error);
    EXPECT_FALSE(s.next());
}

// Both loops use identical SQL on purpose: if they shared one cursor, the inner loop would use up
// or restart the outer one. Three outer rows times three inner rows give 9.
TEST_F(DbTest, NestedQueriesOfTheSameTextDoNotDisturbEachOther) {
    for (int i = 0; i < 3; ++i) db_->exec("INSERT INTO t (Config_Variable, n) VALUES ('r', ?)", {std::int64_t{i}});
    int pairs = 0;
    auto outer = db_->query("SELECT n FROM t ORDER BY rowid");
    while (outer.next()) {
        auto inner = db_->query("SELECT n FROM t ORDER BY rowid");
        while (inner.next()) ++pairs;
    }
    EXPECT_EQ(pairs, 9);
}

TEST_F(DbTest, ColumnsInStoredOrderAndAddDropWithQuotedNames) {
    // The name holds a blank and double quotes. add_column and drop_column take it bare, while SQL
    // put together by the caller needs quote_ident, as in the UPDATE below.
    db_->add_column("t", "R1 \"odd\"", "TEXT");
    auto cols = db_->table_columns("t");
    ASSERT_EQ(cols.size(), 4u);
    EXPECT_EQ(cols[0].name, "Config_Variable");
    // The default is reported as the text of its SQL expression, hence a string and not a number.
    EXPECT_EQ(cols[1].default_value.value_or(""), "-1");
    EXPECT_EQ(cols[3].name, "R1 \"odd\"");
    db_->exec("UPDATE t SET " + quote_ident("R1 \"odd\"") + " = 'x'");
    db_->drop_column("t", "R1 \"odd\"");
    EXPECT_EQ(db_->table_columns("t").size(), 3u);
}

TEST_F(DbTest, TransactionRollsBackUnlessCommittedAndNestedJoinsOuter) {
    {
        Transaction tx(*db_);
        db_->exec("INSERT INTO t (Config_Variable) VALUES ('lost')");
    }
    // Leaving the block without commit undid the insert.
    EXPECT_EQ(to_text(*db_->scalar("SELECT count(*) FROM t")), "0");
    {
        Transaction outer(*db_);
        {
            Transaction inner(*db_);
            db_->exec("INSERT INTO t (Config_Variable) VALUES ('kept')");
            inner.commit();  // joins the outer one: nothing is committed yet
        }
        // Still true after the inner guard has committed and gone, so only the outer commit ends
        // the transaction.
        EXPECT_TRUE(db_->in_transaction());
        outer.commit();
    }
    EXPECT_EQ(to_text(*db_->scalar("SELECT count(*) FROM t")), "1");
}

TEST_F(DbTest, FailingStatementsThrowWithTheDatabaseMessage) {
    try {
        db_->exec("SELECT * FROM no_such_table");
        // Reached only when exec does not throw, which would otherwise let the test pass
        // unnoticed.
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("no such table"), std::string::npos);
    }
    EXPECT_THROW(Db("/nonexistent/dir/x.db"), Error);
}

TEST_F(DbTest, AChangeWatchSeesEachRowChangedWithItsValuesBeforeAndAfter) {
    db_->exec("INSERT INTO t (Config_Variable, v) VALUES ('a', 'x')");
    std::vector<std::string> seen;
    {
        // Writes one line per row change, each column as before>after with a star where it
        // changed. The watch lives only as long as this block.
        ChangeWatch watch(*db_, [&](const RowChange& c) {
            const char* kind = c.kind() == RowChange::Kind::inserted  ? "insert"
                               : c.kind() == RowChange::Kind::updated ? "update"
                                                                      : "delete";
            std::string line = std::string(c.table()) + " " + kind + ":";
            for (int i = 0; i < c.column_count(); ++i)
                line += " " + to_text(c.before(i)) + ">" + to_text(c.after(i)) + (c.changes(i) ? "*" : "");
            seen.push_back(line);
        });
        db_->exec("INSERT INTO t (Config_Variable, v) VALUES ('b', 'y')");
        db_->exec("UPDATE t SET v = 'z' WHERE Config_Variable = 'a'");
        // An update that writes the same value is still reported, but with no column marked as
        // changed: b>b -1>-1 y>y.
        db_->exec("UPDATE t SET v = 'y' WHERE Config_Variable = 'b'");  // the same value again
        db_->exec("DELETE FROM t WHERE Config_Variable = 'a'");
        EXPECT_FALSE(watch.missed());
    }
    db_->exec("INSERT INTO t (Config_Variable) VALUES ('unwatched')");
    // The missing side of an insert or delete reads as empty text, so a new row shows >b* and a
    // deleted one a>*. The row inserted after the block does not appear.
    EXPECT_EQ(seen, (std::vector<std::string>{"t insert: >b* >-1* >y*", "t update: a>a -1>-1 x>z*",
                                              "t update: b>b -1>-1 y>y", "t delete: a>* -1>* z>*"}));
}

// The exception must not reach the caller of exec: the row is stored all the same, and missed() is
// the only sign that the watcher lost a change.
TEST_F(DbTest, AWatcherThatThrowsMissesTheChangeAndTheStatementStillRuns) {
    ChangeWatch watch(*db_, [](const RowChange&) { throw std::runtime_error("out of memory"); });
    db_->exec("INSERT INTO t (Config_Variable) VALUES ('kept')");
    EXPECT_TRUE(watch.missed());
    EXPECT_EQ(to_text(*db_->scalar("SELECT count(*) FROM t")), "1");
}

// Any of -1 and 1 counts as yes, zero and a default Value as no, and text is judged by its word,
// not by being non-empty.
TEST(TruthyTest, ReadsYesNoAndFlags) {
    EXPECT_TRUE(truthy(std::int64_t{-1}));
    EXPECT_TRUE(truthy(std::int64_t{1}));
    EXPECT_FALSE(truthy(std::int64_t{0}));
    EXPECT_FALSE(truthy(Value{}));
    EXPECT_TRUE(truthy(std::string("True")));
    EXPECT_FALSE(truthy(std::string("False")));
}

}  // namespace
