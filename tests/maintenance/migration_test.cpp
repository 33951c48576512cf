// 导入旧版数据: values converted column by column, the per-table summary, an import end to end,
// and every faulty table refused with the current data left as it was.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "maintenance/backup_set.h"
#include "maintenance/migration.h"
#include "store/archiver.h"
#include "store/catalogue.h"
#include "store/paradox_reader.h"
#include "support/ctl_runner.h"
#include "migration_fixture.h"

using namespace backup_testing;
using maintenance::MigratedValue;
using namespace migration_testing;
using test_paradox::Column;
using test_paradox::Row;

TEST(Migration, ValuesConvertForTheirColumnOrAreProblems) {
    using store::ColumnType;
    using store::ParadoxType;
    // One conversion per case: column type and width, old field type, the value as text and as
    // number, and whether it converts and to what.
    struct Case {
        ColumnType column;
        int width;
        ParadoxType field;
        std::string text;
        double number;
        bool ok;
        std::string expected;  // the text, or the number in general format
    };
    // For example, "2024/02/29" becomes 2024-02-29, but 2023-02-29 is refused because 2023 is not
    // a leap year. 12.5 is refused for an integer column. "王喆堃乙  " fits width 4 once trailing
    // spaces are trimmed, while five characters do not fit.
    const std::vector<Case> cases = {
        {ColumnType::Date, 10, ParadoxType::Alpha, "2023-03-15", 0, true, "2023-03-15"},
        {ColumnType::Date, 10, ParadoxType::Alpha, "2024/02/29", 0, true, "2024-02-29"},
        {ColumnType::Date, 10, ParadoxType::Alpha, "20230315 ", 0, true, "2023-03-15"},
        {ColumnType::Date, 10, ParadoxType::Alpha, "2023-02-29", 0, false, ""},
        {ColumnType::Date, 10, ParadoxType::Alpha, "2023.03.15", 0, false, ""},
        {ColumnType::Date, 10, ParadoxType::Timestamp, "2023-03-15 09:30:00", 0, true, "2023-03-15"},
        {ColumnType::Float, 0, ParadoxType::Alpha, " 8229.87 ", 0, true, "8229.87"},
        {ColumnType::Float, 0, ParadoxType::Alpha, "12元", 0, false, ""},
        {ColumnType::Float, 0, ParadoxType::Bcd, "-123.45", 0, true, "-123.45"},
        {ColumnType::Float, 0, ParadoxType::Money, "", 8229.87, true, "8229.87"},
        {ColumnType::Integer, 0, ParadoxType::Number, "", 12, true, "12"},
        {ColumnType::Integer, 0, ParadoxType::Number, "", 12.5, false, ""},
        {ColumnType::Integer, 0, ParadoxType::Alpha, "十二", 0, false, ""},
        {ColumnType::Text, 4, ParadoxType::Alpha, "王喆堃乙  ", 0, true, "王喆堃乙"},
        {ColumnType::Text, 4, ParadoxType::Alpha, "王喆堃乙甲", 0, false, ""},
        {ColumnType::Text, 20, ParadoxType::Number, "", 960590.43, true, "960590.43"},
    };
    for (const auto& c : cases) {
        const store::Column column{"c", c.column, c.width, ""};
        const store::ParadoxField field{"C", c.field, 8, 2};
        store::ParadoxValue v;
        // null is set to false so the converter uses the text and number given; a default
        // ParadoxValue stands for NULL.
        v.null = false;
        v.text = c.text;
        v.number = c.number;
        MigratedValue out;
        std::string why;
        const bool ok = maintenance::convert_value(column, field, v, out, why);
        EXPECT_EQ(ok, c.ok) << c.text << c.number;
        if (!ok) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        // Renders the result by its kind: text as is, an integer with to_string, and a real in
        // general format.
        const std::string got = out.kind == MigratedValue::Text      ? out.text
                                : out.kind == MigratedValue::Integer ? std::to_string(out.integer)
                                                                     : palvor::format_general(out.real);
        EXPECT_EQ(got, c.expected) << c.text;
        if (c.field == ParadoxType::Money) EXPECT_EQ(out.real, 8229.87);  // the double as read
    }
    // A NULL of any field is the column's empty value.
    MigratedValue out;
    std::string why;
    ASSERT_TRUE(maintenance::convert_value({"c", store::ColumnType::Date, 10, ""}, {"C", ParadoxType::Date, 4, 0},
                                           store::ParadoxValue{}, out, why));
    // The NULL of a Date field becomes an empty text in a Date column.
    EXPECT_EQ(out.text, "");
}

TEST(Migration, SummaryMatchesColumnsWithoutRegardToCase) {
    testing_support::TempDir old;
    const fs::path tables = write_old(old.path());
    // Either the data root or its palvor_tables folder is accepted and gives the tables folder; a
    // path with neither gives an empty path.
    EXPECT_EQ(maintenance::old_tables_folder(old.path()), tables);  // the data root
    EXPECT_EQ(maintenance::old_tables_folder(tables), tables);      // or its tables folder
    EXPECT_TRUE(maintenance::old_tables_folder(old / "none").empty());

    // check_old_tables only reads. Its report has one entry per catalogue table, found or not.
    const auto report = maintenance::check_old_tables(tables);
    EXPECT_TRUE(report.ok()) << report.text();
    ASSERT_EQ(report.tables.size(), store::catalogue().size());
    // An absent name gives a default MigrationTable, whose found is false.
    const auto find = [&](const std::string& name) {
        for (const auto& t : report.tables)
            if (t.name == name) return t;
        return maintenance::MigrationTable{};
    };
    const auto xq = find("jbxx_xqxxk");
    EXPECT_TRUE(xq.found);
    EXPECT_EQ(xq.rows, 2);
    // The old table was written as JBXX_XQXXK.DB with XQBH, XQMC, XQDZ and BEIYONG. Three match
    // xqbh, xqmc and xqdz without regard to case, BEIYONG is unknown, and xqxh and dwdjh are
    // missing.
    EXPECT_EQ(xq.matched, 3);
    EXPECT_EQ(xq.missing, (std::vector<std::string>{"xqxh", "dwdjh"}));
    EXPECT_EQ(xq.unknown, std::vector<std::string>{"BEIYONG"});
    EXPECT_FALSE(find("jbxx_hxxk").found);
    const std::string text = report.text();
    EXPECT_NE(text.find("jbxx_xqxxk 小区信息库：读入2行，对应3列；缺少列（取空值）：xqxh、dwdjh；未知列（不导入）：BEIYONG"),
              std::string::npos)
        << text;
    // A missing table's line depends on the table: the household table is imported empty, while
    // the code table keeps its current codes.
    EXPECT_NE(text.find("jbxx_hxxk 户信息库：旧版数据中没有此表，导入后为空表"), std::string::npos) << text;
    EXPECT_NE(text.find("zqytdmk 支取用途代码库：旧版数据中没有此表，保留现有代码"), std::string::npos) << text;
}

TEST(Migration, ImportsAfterABackupAndLeavesTheSourceAsItWas) {
    Unit u;
    testing_support::TempDir old;
    write_old(old.path());
    u.add_user("zhangsan");
    const auto source = tree_bytes(old.path());
    const std::string zqyt = dump(u.db, "zqytdmk");

    // One Yes is queued for the import question, which follows the summary.
    u.prompter.answer(ui::Button::Yes);  // import
    maintenance::MigrationReport report;
    ASSERT_TRUE(maintenance::migrate(u.session, shell_start_up(), kTitle, old.str(), false, &report)) << u.prompter.last_text();
    // The question comes after what was found.
    EXPECT_EQ(u.prompter.texts().front(), report.text() + "\n将用所选旧版数据替换当前数据，当前数据会先备份。确定要导入吗？");
    EXPECT_EQ(u.prompter.last_caption(), "导入旧版数据");
    // The current data kept as a set of its own, never as the clerk's set of the day.
    EXPECT_FALSE(fs::exists(u.today_set()));
    const std::string kept_prefix = palvor::today_text() + "_导入前_";
    fs::path kept;
    for (const auto& e : fs::directory_iterator(u.root() / "palvor_bakfiles"))
        if (e.path().filename().string().rfind(kept_prefix, 0) == 0) kept = e.path();
    EXPECT_TRUE(fs::exists(kept / "palvorbak.d00")) << kept;
    EXPECT_NE(u.prompter.last_text().find("导入前的数据已保存为备份目录“" + kept.string() + "”"), std::string::npos);
    EXPECT_EQ(tree_bytes(old.path()), source);

    auto q = u.db.prepare("SELECT xqbh, xqxh, xqmc, xqdz, dwdjh, xqmc_px FROM jbxx_xqxxk ORDER BY xqbh");
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.integer(0), 1);
    // xqxh and dwdjh are absent from the old table, so they take their empty values, 0 and "".
    EXPECT_EQ(q.integer(1), 0);
    // The trailing spaces of the old name are trimmed.
    EXPECT_EQ(q.text(2), "喆园小区");
    EXPECT_EQ(q.text(3), "东路1号");
    EXPECT_EQ(q.text(4), "");
    // xqmc_px holds the name's GBK bytes, taken from the imported name.
    EXPECT_EQ(q.text(5), gbk::from_utf8("喆园小区"));
    ASSERT_TRUE(q.step());
    EXPECT_EQ(q.text(2), "堃苑");
    // The NULL address of the second row becomes an empty text.
    EXPECT_EQ(q.text(3), "");
    EXPECT_FALSE(q.step());

    EXPECT_FALSE(u.has_user("zhangsan"));  // replaced, not merged
    // The old numbers come in unchanged as doubles, including the negative -42.
    EXPECT_EQ(u.db.scalar_double("SELECT passwd FROM passwd WHERE nameid = 'SYSTEM'"), 123456789.0);
    EXPECT_EQ(u.db.scalar_double("SELECT passwd FROM passwd WHERE nameid = 'lisi'"), -42.0);
    EXPECT_EQ(u.db.scalar_double("SELECT lxll FROM jzlxdmk"), 0.0035);
    EXPECT_EQ(u.db.scalar_int("SELECT count(*) FROM jzlxdmk"), 1);
    EXPECT_EQ(dump(u.db, "zqytdmk"), zqyt);  // a code table the old installation lacks stays
}

TEST(Migration, FaultyTablesAreRefusedWithTheirProblemsAndChangeNothing) {
    struct Case {
        std::string name;
        std::vector<Row> communities;
        std::string problem;
    };
    // A repeated key on the second record, and a 61-character name in a 60-character column.
    const std::vector<Case> cases = {
        {"duplicate key", {{"1", "甲", "", ""}, {"1", "乙", "", ""}}, "jbxx_xqxxk 第2条记录 xqbh “1”：主键重复"},
        {"too long", {{"1", std::string(61, 'a'), "", ""}}, "xqmc “" + std::string(61, 'a') + "”：超过本列长度60个字"},
    };
    for (const auto& c : cases) {
        Unit u;
        testing_support::TempDir old;
        write_old(old.path(), c.communities);
        u.add_user("zhangsan");
        const std::string before = dump(u.db, "passwd") + dump(u.db, "jbxx_xqxxk");
        EXPECT_FALSE(maintenance::migrate(u.session, shell_start_up(), kTitle, old.str(), false)) << c.name;
        EXPECT_NE(u.prompter.last_text().find(c.problem), std::string::npos) << c.name << u.prompter.last_text();
        // The only text is the refusal, so the question is never asked.
        EXPECT_EQ(u.prompter.texts().size(), 1u) << c.name;  // refused before any question
        EXPECT_EQ(dump(u.db, "passwd") + dump(u.db, "jbxx_xqxxk"), before) << c.name;
        // A refused import makes no backup and leaves no staging folder.
        EXPECT_FALSE(fs::exists(u.today_set())) << c.name;
        EXPECT_FALSE(fs::exists(u.root() / "tempmig.001")) << c.name;
    }

    // A truncated table, a bad date and text in a number column.
    Unit u;
    testing_support::TempDir old;
    const fs::path t = write_old(old.path());
    // One record with an impossible date in dwdjrq and 是 in dwzl1, which are two problems in one
    // table.
    test_paradox::write(t / "jbxx_dwdjk.db", {{"dwdjh", pxfAlpha, 6}, {"dwdjrq", pxfAlpha, 10}, {"dwzl1", pxfAlpha, 4}},
                        {{"000001", "2023-02-30", "是"}});
    std::vector<Row> many;
    // 300 rows are written and the file is then cut to half its size, so the table is incomplete.
    // That problem belongs to the whole table and is reported with record 0.
    for (int i = 0; i < 300; ++i) many.push_back({std::to_string(i), "户" + std::to_string(i), "", ""});
    test_paradox::write(t / "JBXX_XQXXK.DB", kCommunities, many);
    fs::resize_file(t / "JBXX_XQXXK.DB", fs::file_size(t / "JBXX_XQXXK.DB") / 2);
    const std::string before = dump(u.db, "jbxx_dwdjk") + dump(u.db, "jbxx_xqxxk");
    maintenance::MigrationReport report;
    EXPECT_FALSE(maintenance::migrate(u.session, shell_start_up(), kTitle, old.str(), true, &report));
    // Every problem is collected, not only the first: two from jbxx_dwdjk, then the cut table.
    ASSERT_EQ(report.problems.size(), 3u) << report.text();
    EXPECT_EQ(report.problems[0].column, "dwdjrq");
    EXPECT_EQ(report.problems[0].value, "2023-02-30");
    EXPECT_EQ(report.problems[1].column, "dwzl1");
    EXPECT_EQ(report.problems[1].value, "是");
    EXPECT_EQ(report.problems[2].table, "jbxx_xqxxk");
    EXPECT_EQ(report.problems[2].record, 0);
    EXPECT_NE(report.problems[2].what.find("记录不全"), std::string::npos);
    EXPECT_EQ(dump(u.db, "jbxx_dwdjk") + dump(u.db, "jbxx_xqxxk"), before);
}

TEST(Migration, AFailureDuringTheImportRollsEveryTableBack) {
    Unit u;
    testing_support::TempDir old;
    const fs::path t = write_old(old.path());
    // The last table read fails after the earlier ones were replaced in the transaction.
    test_paradox::write(t / "jzlxdmk.db", {{"lxbh", pxfAlpha, 4}}, {{"一"}});
    u.add_user("zhangsan");
    const std::string before = dump(u.db, "passwd") + dump(u.db, "jbxx_xqxxk") + dump(u.db, "jzlxdmk");
    // import_old_tables throws palvor::Error, and the rolled-back transaction leaves all three
    // tables, zhangsan included, as before.
    EXPECT_THROW(maintenance::import_old_tables(u.db, t), palvor::Error);
    EXPECT_EQ(dump(u.db, "passwd") + dump(u.db, "jbxx_xqxxk") + dump(u.db, "jzlxdmk"), before);
    EXPECT_TRUE(u.has_user("zhangsan"));
}

// The new tables are built and checked beside the live ones: a staged database the start-up checks
// refuse, or one that will not open after the swap, leaves the current data as it was.
TEST(Migration, ANewDatabaseThatFailsItsChecksOrWillNotOpenLeavesTheCurrentData) {
    // With false, the first check of the staged database refuses it. With true, the first open
    // after the swap fails. Later calls go to the real start-up steps, so the current data can be
    // opened again.
    for (const bool fail_after_swap : {false, true}) {
        Unit u;
        testing_support::TempDir old;
        write_old(old.path());
        u.add_user("CURRENT");
        const std::string before = dump(u.db, "passwd") + dump(u.db, "jbxx_xqxxk") + dump(u.db, "jzlxdmk");
        // The counters are captured by reference, so only the first call of each step fails.
        int checks = 0, opens = 0;
        maintenance::StartUp failing = shell_start_up();
        failing.check_tables = [&](palvor::AppState& st, store::Database& db, ui::Prompter& p) {
            if (checks++ == 0 && !fail_after_swap) {
                p.warn("警告", "检查不通过");
                return false;
            }
            return shell::run_startup_sequence(st, db, p);
        };
        failing.open_tables = [&](palvor::AppState& st, store::Database& db, ui::Prompter& p) {
            if (opens++ == 0 && fail_after_swap) {
                p.warn("警告", "打不开");
                return false;
            }
            return shell::prepare_tables(st, db, p);
        };
        EXPECT_FALSE(maintenance::migrate(u.session, failing, kTitle, old.str(), true)) << fail_after_swap;
        // Only the failure after the swap reports that the earlier data was put back.
        if (fail_after_swap) EXPECT_NE(u.prompter.texts().back().find("导入没有完成，原有数据已被自动恢复。"), std::string::npos);
        EXPECT_EQ(dump(u.db, "passwd") + dump(u.db, "jbxx_xqxxk") + dump(u.db, "jzlxdmk"), before) << fail_after_swap;
        // No work folder or staging folder is left either way.
        EXPECT_FALSE(fs::exists(u.work())) << fail_after_swap;
        EXPECT_FALSE(fs::exists(u.root() / "tempmig.001")) << fail_after_swap;
        // Adding a user afterwards shows the restored tables are open and writable.
        u.add_user("NEXT");  // the program goes on working on its tables
        EXPECT_TRUE(u.has_user("NEXT"));
    }
}
