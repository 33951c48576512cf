#include <gtest/gtest.h>

#include <string>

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
            l.db.exec("INSERT INTO no_such_table VALUES (1)");
            inner.commit();
        } catch (const store::DbError&) {
        }
        l.add("c");
        outer.commit();
    }
    EXPECT_EQ(l.rows(), "ac");
}
