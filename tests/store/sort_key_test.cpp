#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "base/gbk.h"
#include "store/catalogue.h"
#include "store/csv_export.h"
#include "store/dbf_export.h"
#include "store/sort_key.h"
#include "store/sqlite.h"
#include "support/data_root_fixture.h"

using testing_support::DataRoot;

namespace {

// Names whose GBK order matters: pinyin order, ASCII before Chinese, prefixes, equal names, the
// euro sign (one byte in code page 936), characters GBK cannot hold, and an empty name.
const std::vector<std::string> kNames = {
    "阳光小区", "阿里山庄", "幸福小区", "幸福", "幸福小区", "ABC花园", "abc花园", "A", "1号院", "中山路12号",
    "中山路2号", "啊", "齄", "€城", "한빛마을", "😀小区", "𠀀园", "한", "😀", "", "O'Brien 花园", "和平里",
    "和平里", "长安", "東方", "锦绣", "Z小区",
};

int sign(int v) { return (v > 0) - (v < 0); }

std::vector<long long> numbers(store::Database& db, const std::string& sql) {
    std::vector<long long> out;
    auto st = db.prepare(sql);
    while (st.step()) out.push_back(st.integer(0));
    return out;
}

// Rows of jbxx_xqxxk whose key is not that of their name.
long long stale_keys(store::Database& db) {
    long long n = 0;
    auto st = db.prepare("SELECT xqmc, xqmc_px, typeof(xqmc_px) FROM jbxx_xqxxk");
    while (st.step()) n += st.text(2) != "blob" || st.text(1) != store::sort_key(st.text(0));
    return n;
}

}  // namespace

TEST(SortKey, BinaryOrderIsTheGbkCollationOrder) {
    std::vector<std::string> names = kNames;
    names.push_back("\xE9");  // a cut UTF-8 sequence counts as a character outside GBK
    for (const auto& a : names)
        for (const auto& b : names)
            EXPECT_EQ(sign(store::sort_key(a).compare(store::sort_key(b))), sign(gbk::compare(a, b)))
                << "\"" << a << "\" vs \"" << b << "\"";
    EXPECT_EQ(store::sort_key("阳光A?"), gbk::from_utf8("阳光A?"));
    EXPECT_EQ(store::sort_key("?한"), "?\xFF\xFF");

    // Through SQLite: the stored BLOB keys list rows as the collation does, equal names by number.
    store::Database db(":memory:");
    const store::TableDef& def = store::table("jbxx_xqxxk");
    db.exec(store::create_table_sql(def, def.name));
    auto ins = db.prepare("INSERT INTO jbxx_xqxxk (xqbh, xqmc, xqmc_px) VALUES (?1, ?2, " + store::sort_key_param(3) + ")");
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        ins.reset();
        ins.bind(1, std::int64_t(100 - i)).bind(2, kNames[i]).bind(3, store::sort_key(kNames[i])).run();
    }
    EXPECT_EQ(numbers(db, "SELECT xqbh FROM jbxx_xqxxk ORDER BY xqmc_px, xqbh"),
              numbers(db, "SELECT xqbh FROM jbxx_xqxxk ORDER BY xqmc COLLATE GBK, xqbh"));
    EXPECT_EQ(db.scalar_int("SELECT count(*) FROM jbxx_xqxxk WHERE typeof(xqmc_px) <> 'blob'"), 0);
}

TEST(SortKey, IndexAndKeysExistAfterInstallAndAfterUpgrade) {
    struct Case {
        const char* what;
        const char* sql;  // applied to the live database before the next start
    };
    for (const Case& c : std::vector<Case>{
             {"fresh installation, rows written by another client",
              "INSERT INTO jbxx_xqxxk (xqbh, xqmc) VALUES (1, '幸福小区'), (2, '阳光小区'), (3, '');"
              "INSERT INTO jbxx_xqxxk (xqbh, xqmc, xqmc_px) VALUES (4, '和平里', NULL), (5, '長安', '長安');"},
             {"older layout without the key column",
              "DROP TABLE jbxx_xqxxk;"
              "CREATE TABLE jbxx_xqxxk (xqbh INTEGER, xqxh INTEGER, xqmc TEXT, xqdz TEXT, dwdjh TEXT, PRIMARY KEY (xqbh));"
              "INSERT INTO jbxx_xqxxk VALUES (1, 0, '幸福小区', '', ''), (2, 0, '阳光小区', '', ''), (3, 0, 'A区', '', '');"},
             {"index dropped by another client", "DROP INDEX jbxx_xqxxk_xqmc_px"},
             {"index of an older layout", "DROP INDEX jbxx_xqxxk_xqmc_px; CREATE INDEX jbxx_xqxxk_xqmc_px ON jbxx_xqxxk (xqmc_px)"},
         }) {
        SCOPED_TRACE(c.what);
        DataRoot root;
        root.db.exec(c.sql);
        ASSERT_TRUE(root.start_up()) << root.prompter.last_text();
        const std::string list = "SELECT xqbh FROM jbxx_xqxxk ORDER BY ";
        EXPECT_EQ(stale_keys(root.db), 0);
        EXPECT_EQ(numbers(root.db, list + "xqmc_px, xqbh"), numbers(root.db, list + "xqmc COLLATE GBK, xqbh"));
        auto plan = root.db.prepare("EXPLAIN QUERY PLAN SELECT * FROM jbxx_xqxxk ORDER BY xqmc_px, xqbh");
        std::string steps;
        while (plan.step()) steps += plan.text("detail") + "\n";
        // The list in name order reads the index alone: no sort, no look-ups in the table.
        EXPECT_NE(steps.find("COVERING INDEX jbxx_xqxxk_xqmc_px"), std::string::npos) << steps;
        EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << steps;
    }
}

TEST(SortKey, SchemaNeedsNoCustomCollationAndKeysAreNotExported) {
    DataRoot root;
    root.db.exec("INSERT INTO jbxx_xqxxk (xqbh, xqmc) VALUES (1, '幸福小区')");
    ASSERT_TRUE(root.start_up());

    // A stock SQLite client, without our collation, reads and checks the whole database.
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open_v2(root.state.tables_db_path().c_str(), &plain, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::string result;
    auto collect = [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += std::string(values[0] ? values[0] : "") + ";";
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(plain, "PRAGMA integrity_check; SELECT count(*) FROM jbxx_xqxxk WHERE xqmc_px > X'';",
                           collect, &result, nullptr),
              SQLITE_OK);
    sqlite3_close(plain);
    EXPECT_EQ(result, "ok;1;");

    // Grids hide key columns (no caption); exports leave them out.
    const store::TableDef& def = store::table("jbxx_xqxxk");
    for (const auto& t : store::catalogue())
        for (const auto& col : t.columns)
            if (col.internal()) {
                EXPECT_TRUE(col.caption.empty()) << col.name;
                EXPECT_NE(t.column(col.key_of), nullptr) << col.name;
            }
    std::ostringstream csv;
    store::export_table_csv(root.db, def.name, csv);
    EXPECT_EQ(csv.str(), "xqbh,xqxh,xqmc,xqdz,dwdjh\n1,0,幸福小区,,\n");
    EXPECT_EQ(store::dbf_layout(def).size(), def.columns.size() - 1);
}
