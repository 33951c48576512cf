/*
 * Checks the journal report from make_journal_report over twenty inserted rows: pages of 18, a
 * subtotal per page, the filter's total on the first page only, and no pages at all for an empty
 * selection. The fixture fills the table through one prepared statement, and each test builds the
 * report and then reads its page text.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "business/journal/journal_report.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"

using business::JournalFilter;
using business::JournalSort;
using testing_support::DataRoot;

namespace {

// Nineteen 到户 entries with amounts 1..19 (the third 0) and one 到幢 entry of 1000.
struct Fixture {
    DataRoot root;
    Fixture() {
        store::load_unit_identity(root.state, root.db);
        auto insert = root.db.prepare(
            "INSERT INTO ywcl_ywls_zx (zlsh, zxlsh, zhbh, yhzh, zhlx, zhzt, zhlb, ywlx, fsfs, fsje, jzrq)"
            " VALUES (?1, ?2, ?1, 'A' || ?1, ?3, '活期', '活期存款', '01', 'zz', ?4, '2024-03-01')");
        // Row i gets zlsh i and zxlsh ZX(1000+i), with amount i, except row 3 at 0 and row 20, the
        // only 到幢 row, at 1000. The 到户 rows therefore sum to 190 − 3 = 187.
        for (int i = 1; i <= 20; ++i) {
            // reset readies the same prepared statement for the next set of bindings on each pass.
            insert.reset();
            insert.bind(1, std::int64_t(i)).bind(2, "ZX" + std::to_string(1000 + i));
            insert.bind(3, i == 20 ? "到幢" : "到户").bind(4, i == 20 ? 1000.0 : i == 3 ? 0.0 : double(i)).run();
        }
    }
};

}  // namespace

TEST(JournalReport, PagesOf18WithSubtotalsAndTheFiltersTotalOnPageOne) {
    Fixture f;
    JournalFilter to_households;
    to_households.level = 4;  // 到户
    auto report = business::make_journal_report(f.root.db, f.root.state, JournalSort::Zlsh, to_households);
    auto doc = report->build();
    // Nineteen matching rows at eighteen per page give exactly two pages.
    ASSERT_EQ(doc->page_count(), 2);
    const auto& p1 = doc->pages[0];
    const auto& p2 = doc->pages[1];
    EXPECT_TRUE(p1.contains("中  心  流  水  帐  明  细  表"));
    EXPECT_TRUE(p1.contains("单位登记号：000001"));
    EXPECT_TRUE(p1.contains("共2页") && p2.contains("共2页"));
    EXPECT_TRUE(p1.contains("第1页") && p2.contains("第2页"));
    for (const char* heading : {"序号", "流水号", "账户编号", "存款帐号", "类型", "状态", "类别", "业务类型", "发生方式",
                                "发生金额", "记帐日期"})
        EXPECT_TRUE(p1.contains(heading)) << heading;
    // Page 1: rows 1..18 (the 0 amount of row 3 blank), their sum 168, the filter's 19 rows and 187.
    EXPECT_TRUE(p1.contains("ZX1018"));
    // ZX1018 is row 18, the last that fits on page 1, so ZX1019 must go to page 2.
    EXPECT_FALSE(p1.contains("ZX1019"));
    EXPECT_TRUE(p1.contains("18.00"));
    EXPECT_FALSE(p1.contains("0.00"));
    // The subtotal is 1+…+18 less row 3's 3, which is 171 − 3 = 168. The total adds row 19 to give
    // 187. The 到幢 row's 1000 never counts.
    EXPECT_TRUE(p1.contains("流水数目小计：18"));
    EXPECT_TRUE(p1.contains("168.00"));
    EXPECT_EQ(p1.count("合计（首页填写）"), 1);
    EXPECT_TRUE(p1.contains("流水数目合计：19"));
    EXPECT_TRUE(p1.contains("187.00"));
    EXPECT_TRUE(p1.contains(QString::fromStdString("打印日期：" + palvor::today_text())));
    // Page 2: row 19 numbered 19, its subtotal, no grand total, not the 到幢 entry.
    EXPECT_TRUE(p2.contains("ZX1019"));
    EXPECT_TRUE(p2.contains("流水数目小计：1"));
    // Row 19's amount and page 2's one-row subtotal both read 19.00, so the count is exactly two.
    EXPECT_EQ(p2.count("19.00"), 2);  // the row and its subtotal
    EXPECT_FALSE(p2.contains("合计（首页填写）"));
    EXPECT_FALSE(p2.contains("1000.00"));
    EXPECT_TRUE(p2.contains(QString::fromStdString("打印日期：" + palvor::today_text())));
}

TEST(JournalReport, AnEmptyListPrintsNothing) {
    Fixture f;
    JournalFilter none;
    // No fixture row has ywlx 77, since all use '01'. record_count is therefore 0, and build
    // yields no pages rather than one empty page.
    none.ywlx = "77";
    auto report = business::make_journal_report(f.root.db, f.root.state, JournalSort::Zlsh, none);
    EXPECT_EQ(report->record_count(), 0);
    EXPECT_EQ(report->build()->page_count(), 0);
}
