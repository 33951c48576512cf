/*
 * Tests the start-up that prepares the live tables from the templates database and the catalogue.
 * The cases cover a first start with defaults, a second start that changes nothing, tables of
 * older layouts upgraded in place with their rows kept, and default users added only where they
 * are missing. Checks on the templates run before any change. Newer layouts, rows a key refuses,
 * damaged files and locked databases all end the start with a message and leave the data as it
 * was. Each test makes a DataRoot, changes the templates or live database, and calls start_up or
 * prepare_tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "shell/startup.h"
#include "shell/startup_tables.h"
#include "store/catalogue.h"
#include "store/installation.h"
#include "support/data_root_fixture.h"

using testing_support::DataRoot;

namespace {

std::vector<std::string> column_names(store::Database& db, const std::string& table) {
    std::vector<std::string> out;
    for (const auto& c : db.columns(table)) out.push_back(c.name);
    return out;
}

// Lists every path under the directory relative to it, sorted, so two listings compare equal only
// when nothing was added or removed.
std::vector<std::string> listing(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        out.push_back(e.path().lexically_relative(dir).string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(Startup, FreshInstallationCreatesEveryTableWithDefaults) {
    DataRoot root;
    // Every start-up table ends with as many columns as the catalogue defines for it.
    for (const auto& t : shell::startup_tables())
        EXPECT_EQ(root.db.columns(t.live).size(), store::table(t.live).columns.size()) << t.live;
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_dwdjk WHERE dwdjh='000001' AND dwmc='Qorvane' AND dwzl6=0"), 1);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk WHERE dwdjh='000001'"), 1);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM passwd WHERE passwd=0 AND nameid IN ('SYSTEM','USER')"), 2);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM zqytdmk WHERE dm IN ('09','11','99')"), 3);
    EXPECT_TRUE(root.prompter.messages.empty());
    // The identity was loaded before the unit record existed, as on every first start.
    EXPECT_EQ(root.state.unit_dwdjh, "");
    // received_all is true on a fresh installation.
    EXPECT_TRUE(root.state.received_all);
}

TEST(Startup, SecondStartChangesNothing) {
    DataRoot root;
    root.db.exec("INSERT INTO jbxx_xqxxk (xqbh, xqmc) VALUES (1, '阳光小区')");
    ASSERT_TRUE(root.start_up());
    // The row inserted between starts survives, and no second set of defaults is added.
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_xqxxk"), 1);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM passwd"), 2);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_dwdjk"), 1);
}

TEST(Startup, TableWithOneColumnFewerKeepsItsRowsAndGetsTheEmptyColumn) {
    DataRoot root;
    // The older layout: this version's without its last column.
    const auto& def = store::table("ywcl_zcpzk1");
    std::vector<std::string> names;
    for (const auto& c : def.columns) names.push_back(c.name);
    // One row holds a quoted text, written with a doubled quote in SQL, to show that values are
    // copied and not rebuilt as text. Dropping the last column gives the older layout.
    root.db.exec("INSERT INTO ywcl_zcpzk1 (pzh, bz) VALUES (1, '首笔'), (7, 'O''Brien 转存');"
                 "ALTER TABLE ywcl_zcpzk1 DROP COLUMN " + names.back());
    ASSERT_TRUE(root.start_up()) << root.prompter.last_text();
    // The upgraded table has the catalogue's column order, and both old rows get an empty text in
    // the new column.
    EXPECT_EQ(column_names(root.db, "ywcl_zcpzk1"), names);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM ywcl_zcpzk1 WHERE " + names.back() + " = ''"), 2);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM ywcl_zcpzk1 WHERE bz = 'O''Brien 转存' AND pzh = 7"), 1);
    // The blank copy under the live name has the new layout.
    auto tpl = root.templates();
    // The template under the live name is also rewritten to the new layout, with no rows.
    EXPECT_EQ(tpl.columns("ywcl_zcpzk1").size(), names.size());
    EXPECT_EQ(tpl.scalar_int("SELECT count(*) FROM ywcl_zcpzk1"), 0);
}

TEST(Startup, DeletedDefaultUserStaysDeleted) {
    DataRoot root;
    root.db.exec("DELETE FROM passwd WHERE nameid = 'USER'");
    ASSERT_TRUE(root.start_up());
    // Two starts check that default users are not recreated once the table exists with its layout.
    ASSERT_TRUE(root.start_up());
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM passwd WHERE nameid = 'USER'"), 0);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM passwd WHERE nameid = 'SYSTEM'"), 1);
}

TEST(Startup, RebuiltUserTableGetsOnlyTheMissingDefaultUsers) {
    DataRoot root;
    // The user table of an older layout, without the name column.
    root.db.exec("DROP TABLE passwd; CREATE TABLE passwd (nameid TEXT, passwd REAL);"
                 "INSERT INTO passwd VALUES ('SYSTEM', 151040), ('王会计', 7);");
    ASSERT_TRUE(root.start_up());
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM passwd"), 3);
    EXPECT_EQ(root.db.scalar_int("SELECT passwd FROM passwd WHERE nameid = 'SYSTEM'"), 151040);
    // Only USER is missing, so only USER is added, with an empty name and digest 0; SYSTEM keeps
    // its digest.
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM passwd WHERE nameid = 'USER' AND name = '' AND passwd = 0"), 1);
}

TEST(Startup, FirstStartStoppedEarlyStillGetsTheDefaultUsers) {
    DataRoot root(false);
    root.templates().exec("DROP TABLE sjk_ywcl_zcpzk2");
    // The first start stops at the template check. Reinstalling the data root brings the templates
    // back, and the next start still creates both default users.
    ASSERT_FALSE(root.start_up());
    store::install_data_root(root.dir.str());
    ASSERT_TRUE(root.start_up()) << root.prompter.last_text();
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM passwd WHERE passwd=0 AND nameid IN ('SYSTEM','USER')"), 2);
}

TEST(Startup, UnitTableOfAnOlderLayoutIsUpgradedAndItsIdentityLoaded) {
    struct Case {
        std::vector<std::string> dropped;  // trailing columns the older layout lacks
        std::size_t errors;                // identity load shown as failed before the upgrade
    };
    // The first case drops only the last flag column. The second drops every trailing flag column,
    // which makes the identity load fail once before the upgrade.
    const std::vector<Case> cases = {
        {{"sbxzbz_ywls"}, 0},
        {{"sbxzbz_ywls", "sbxzbz_zhxx", "sbxzbz_hxx", "sbxzbz_zxx", "sbxzbz_xqxx", "sbxzbz_dwkh",
          "sbxzbz_dwdj", "sbxzbz"},
         1},
    };
    for (const auto& c : cases) {
        DataRoot root;
        root.db.exec("UPDATE jbxx_dwxxk SET dwmc = '阳光物业', sbxzbz_dwdj='1', sbxzbz_dwkh='1', sbxzbz_xqxx='1',"
                     " sbxzbz_zxx='1', sbxzbz_hxx='1', sbxzbz_zhxx='1', sbxzbz_ywls='1'");
        for (const auto& col : c.dropped) root.db.exec("ALTER TABLE jbxx_dwxxk DROP COLUMN " + col);
        // The state is reset and the messages cleared, so start_up loads the identity afresh and
        // counts only its own messages.
        root.state = palvor::AppState();
        root.state.set_directories(root.dir.str());
        root.prompter.messages.clear();

        ASSERT_TRUE(root.start_up()) << root.prompter.last_text();
        EXPECT_EQ(root.prompter.messages.size(), c.errors) << root.prompter.last_text();
        EXPECT_EQ(root.db.columns("jbxx_dwxxk").size(), store::table("jbxx_dwxxk").columns.size());
        // After the upgrade the identity is read from the upgraded table, so the unit name set
        // before the change is loaded.
        EXPECT_EQ(root.state.unit_dwmc, "阳光物业");
        EXPECT_TRUE(root.state.received_all);
        // The flag that was missing counts as not received.
        EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk WHERE sbxzbz = '0' AND sbxzbz_ywls = ''"), 1);
    }
}

TEST(Startup, LowRiseBuildingsBecomeMultiStorey) {
    DataRoot root;
    root.db.exec("INSERT INTO jbxx_zxxk (zbh, zmc, zlx) VALUES (1, '1幢', '低层'), (2, '2幢', '高层')");
    ASSERT_TRUE(root.start_up());
    // 低层 is rewritten as 多层, and other building types are left alone.
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_zxxk WHERE zlx = '多层'"), 1);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_zxxk WHERE zlx = '高层'"), 1);
}

TEST(Startup, MissingTemplatesStopBeforeAnyChange) {
    struct Case {
        std::string sql;  // applied to the templates database
        std::string message;
    };
    const std::vector<Case> cases = {
        {"DROP TABLE sjk_jbxx_dwdjk", "单位登记信息升级库不存在！请与系统管理员联系!"},
        {"DROP TABLE sjk_ywcl_jcpzk2; CREATE TABLE sjk_ywcl_jcpzk2 (pzh INTEGER, ywxh INTEGER)",
         "缴存凭证库2升级库索引库不存在！请与系统管理员联系!"},
        {"DROP TABLE sjk_passwd", "用户权限信息升级库不存在！请与系统管理员联系!"},
    };
    for (const auto& c : cases) {
        DataRoot root(false);
        root.templates().exec(c.sql);
        EXPECT_FALSE(root.start_up());
        EXPECT_EQ(root.prompter.last_text(), c.message);
        EXPECT_EQ(root.prompter.last_caption(), "提示信息");
        // Only the two tables made at window creation exist; nothing after the check ran.
        EXPECT_FALSE(root.db.table_exists("jbxx_xqxxk"));
        EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM passwd"), 0);
    }
}

TEST(Startup, OutsideADataDirectoryNothingIsCreated) {
    struct Case {
        const char* name;
        bool installed;  // a data root whose templates database is gone, or an empty directory
    };
    for (const Case& c : {Case{"empty directory", false}, Case{"no templates database", true}}) {
        testing_support::TempDir dir;
        // The installed case removes both database files, so the directory looks like a data root
        // but has no templates.
        if (c.installed) {
            store::install_data_root(dir.str());
            std::filesystem::remove(dir / "palvor_tables" / "palvor.sqlite3");
            std::filesystem::remove(dir / "palvor_emptydb" / "templates.sqlite3");
        }
        auto before = listing(dir.path());
        palvor::AppState state;
        state.set_directories(dir.str());
        store::Database db;
        ui::ScriptedPrompter prompter;
        // prepare_tables fails with the first template's message, opens no database and creates no
        // file, as the listings before and after show.
        EXPECT_FALSE(shell::prepare_tables(state, db, prompter)) << c.name;
        EXPECT_EQ(prompter.last_text(), "单位登记信息升级库不存在！请与系统管理员联系!") << c.name;
        EXPECT_EQ(prompter.last_caption(), "提示信息") << c.name;
        EXPECT_FALSE(db.is_open()) << c.name;
        EXPECT_EQ(listing(dir.path()), before) << c.name;
    }
}

TEST(Startup, DowngradeIsRefusedAndChangesNothing) {
    DataRoot root;
    // The live table has one more column than the catalogue, which makes it a newer layout.
    root.db.exec("ALTER TABLE jbxx_hxxk ADD COLUMN newer TEXT; INSERT INTO jbxx_hxxk (hbh, fhxm, newer) VALUES (1, '1-1-101', 'x');");
    EXPECT_FALSE(root.start_up());
    EXPECT_NE(root.prompter.last_text().find("户信息库的列数多于"), std::string::npos) << root.prompter.last_text();
    // The refused start leaves the extra column and its row in place.
    EXPECT_EQ(root.db.columns("jbxx_hxxk").size(), store::table("jbxx_hxxk").columns.size() + 1);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_hxxk WHERE newer = 'x'"), 1);
}

TEST(Startup, RefusedRowMoveLeavesTheLiveTableAsItWas) {
    DataRoot root;
    // An old layout without a key holds two rows with the same number; the template's key refuses them.
    root.db.exec(
        "DROP TABLE jbxx_xqxxk;"
        "CREATE TABLE jbxx_xqxxk (xqbh INTEGER, xqxh INTEGER, xqmc TEXT, xqdz TEXT);"
        "INSERT INTO jbxx_xqxxk VALUES (1, 0, 'A', ''), (1, 0, 'B', '');");
    EXPECT_FALSE(root.start_up());
    EXPECT_EQ(root.prompter.last_caption(), "错误信息");
    EXPECT_EQ(root.db.columns("jbxx_xqxxk").size(), 4u);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_xqxxk"), 2);
    // The failed move leaves the live table with its old layout and both rows, and no upgrade
    // table is left behind.
    EXPECT_FALSE(root.db.table_exists("jbxx_xqxxk__upgrade"));
}

TEST(Startup, DamagedDatabaseFileIsReportedAndKept) {
    DataRoot root(false);
    std::string garbage(8192, 'x');
    // 8192 bytes of 'x' cannot be read as a database, so the start fails with an error caption and
    // the file is left byte for byte as it was.
    testing_support::write_file(root.state.tables_db_path(), garbage);
    EXPECT_FALSE(root.start_up());
    EXPECT_EQ(root.prompter.last_caption(), "错误信息");
    EXPECT_EQ(testing_support::read_file(root.state.tables_db_path()), garbage);
}

TEST(Startup, LockedDatabaseEndsTheStartUpWithoutChanges) {
    DataRoot root;
    // The table is rebuilt with two columns so that the start has an upgrade to make.
    root.db.exec("ALTER TABLE jbxx_zxxk RENAME TO jbxx_zxxk_old; CREATE TABLE jbxx_zxxk (zbh INTEGER PRIMARY KEY, zxh INTEGER);"
                 "INSERT INTO jbxx_zxxk VALUES (1, 0); DROP TABLE jbxx_zxxk_old;");
    store::Database other(root.state.tables_db_path());
    // A second connection holds an exclusive lock, so the start fails with a message containing
    // "其他".
    other.exec("BEGIN EXCLUSIVE");
    EXPECT_FALSE(root.start_up());
    EXPECT_NE(root.prompter.last_text().find("其他"), std::string::npos) << root.prompter.last_text();
    other.exec("ROLLBACK");
    // After the other connection rolls back, the table still has its two columns and one row.
    EXPECT_EQ(root.db.columns("jbxx_zxxk").size(), 2u);
    EXPECT_EQ(root.db.scalar_int("SELECT count(*) FROM jbxx_zxxk"), 1);
}
