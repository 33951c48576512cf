/*
 * Tests the SQLite wrapper's nested transactions and its error messages. Ledger gives each test a
 * database file in a temporary directory with one text table, and rows() joins the values in
 * insert order so that a whole history can be compared as one string. Transaction objects may
 * nest: each one rolls back its own work when destroyed without commit(), and an inner commit
 * still depends on the outer one. DbError keeps a sentence for the user in what() and the SQL,
 * with SQLite's own message, in detail().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/sqlite.h"
#include "support/temp_dir.h"

using testing_support::TempDir;

namespace {

struct Ledger {
    TempDir dir;
    store::Database db{(dir / "t.sqlite3").string()};
    Ledger() { db.exec("CREATE TABLE t(v TEXT)"); }
    void add(const std::string& v) { db.prepare("INSERT INTO t VALUES (?1)").bind(1, v).run(); }
    std::string rows() {
        std::string out;
        // Ordering by rowid gives insert order, since these tests never delete rows.
        auto st = db.prepare("SELECT v FROM t ORDER BY rowid");
        while (st.step()) out += st.text(0);
        return out;
    }
};

}  // namespace

TEST(Transaction, InnerRollbackKeepsOuterWork) {
    Ledger l;
    {
        store::Transaction outer(l.db);
        l.add("a");
        {
            store::Transaction inner(l.db);
            l.add("b");
        }  // not committed
        {
            store::Transaction inner(l.db);
            l.add("c");
            inner.commit();
        }
        l.add("d");
        outer.commit();
    }
    // Only b is missing, because its inner transaction ended without commit.
    EXPECT_EQ(l.rows(), "acd");
    EXPECT_FALSE(l.db.in_transaction());
}

TEST(Transaction, OuterRollbackDropsCommittedInnerWork) {
    Ledger l;
    l.add("x");
    {
        store::Transaction outer(l.db);
        l.add("a");
        {
            store::Transaction inner(l.db);
            l.add("b");
            {
                store::Transaction innermost(l.db);
                l.add("c");
                innermost.commit();
            }
            inner.commit();
        }
        EXPECT_EQ(l.rows(), "xabc");
    }
    // Leaving the outer scope without commit undoes a, b and c, though both inner transactions
    // committed; x was added before the outer one began.
    EXPECT_EQ(l.rows(), "x");
    EXPECT_FALSE(l.db.in_transaction());
}

TEST(Transaction, AThrowingInnerServiceLeavesTheOuterOneUsable) {
    Ledger l;
    {
        store::Transaction outer(l.db);
        l.add("a");
        try {
            store::Transaction inner(l.db);
            l.add("b");
            // The failing statement throws DbError; inner is destroyed during unwinding without
            // commit, which rolls back b and leaves outer open.
            l.db.exec("INSERT INTO no_such_table VALUES (1)");
            inner.commit();
        } catch (const store::DbError&) {
        }
        l.add("c");
        outer.commit();
    }
    EXPECT_EQ(l.rows(), "ac");
}

TEST(DbError, UserSeesASentenceAndTheSqlStaysInTheDetail) {
    struct Case {
        std::string sql;
        std::string message;
        std::string sqlite_says;  // part of SQLite's own message, kept in the detail
    };
    const std::vector<Case> cases = {
        {"INSERT INTO k VALUES (1, 'b')", "数据表中已有相同编号的记录，本次操作未完成！", "UNIQUE constraint failed"},
        {"INSERT INTO k VALUES (2, NULL)", "数据不符合数据表的要求，本次操作未完成！", "NOT NULL constraint failed"},
        {"SELECT * FROM missing_table", "数据表missing_table不存在！", "no such table"},
        {"SELECT missing_column FROM k", "数据表中没有列missing_column！", "no such column"},
        {"SELEC nonsense FROM k", "数据库操作出错，本次操作未完成！请与系统管理员联系!", "syntax error"},
    };
    Ledger l;
    l.db.exec("CREATE TABLE k(id INTEGER PRIMARY KEY, name TEXT NOT NULL); INSERT INTO k VALUES (1, 'a');");
    for (const auto& c : cases) {
        try {
            auto st = l.db.prepare(c.sql);
            st.run();
            ADD_FAILURE() << c.sql << " did not fail";
        } catch (const store::DbError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.sql;
            EXPECT_NE(e.detail().find(c.sql), std::string::npos) << e.detail();
            EXPECT_NE(e.detail().find(c.sqlite_says), std::string::npos) << e.detail();
        }
    }
    // Every failed statement left the table as it was, still holding only the row inserted with
    // it.
    EXPECT_EQ(l.db.scalar_int("SELECT count(*) FROM k"), 1);
}

TEST(DbError, MissingResultColumnNamesTheColumnNotTheQuery) {
    Ledger l;
    auto st = l.db.prepare("SELECT v FROM t");
    try {
        // text() called with a name the result lacks throws even before any step; the message
        // names the column and the detail holds the query.
        st.text("sbxzbz_ywls");
        ADD_FAILURE() << "no error";
    } catch (const store::DbError& e) {
        EXPECT_EQ(std::string(e.what()), "数据表中没有列sbxzbz_ywls！");
        EXPECT_EQ(e.detail(), "SELECT v FROM t");
    }
}
