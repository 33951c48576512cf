/*
 * Tests the printed deposit reports: paging and subtotals for the line list, and blank cells for
 * zeros in the batch list. Each test seeds a DataRoot whose unit identity supplies the page
 * header. A query is built with line_list or BatchBook::list_query, passed to make_line_report or
 * make_batch_report, and the built pages are checked by counting exact cell texts.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "business/voucher/batch_book.h"
#include "business/voucher/lines.h"
#include "business/voucher/list_reports.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
// Gives the position of a cell whose text matches exactly, or -1 when it is absent, so the order
// of two cells can be compared.
int at(const ui::report::Page& p, const char* text) { return int(p.text_list().indexOf(u(text))); }

struct Fixture {
    testing_support::DataRoot root;
    Fixture() { store::load_unit_identity(root.state, root.db); }
};

}  // namespace

// 19 lines of 10 unit + 5 personal; odd ones 到户, even ones 到幢 (whose stray 5 is neither shown nor summed).
TEST(DepositLineReport, NineteenLinesMakeTwoPagesWithTheGrandTotalOnTheFirst) {
    Fixture f;
    f.root.db.exec("INSERT INTO ywcl_jcpzk1 (pzh, pzlx, jczje) VALUES (5, '缴存', 250)");
    // Odd k gives a 到户 line and even k a 到幢 line. Each line has a unit amount of 10 and a personal
    // amount of 5.
    for (int k = 1; k <= 19; ++k) {
        const char* zhlx = k % 2 ? "到户" : "到幢";
        f.root.db.prepare("INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx) VALUES (?1, ?2, ?3)")
            .bind(1, k).bind(2, "Z" + std::to_string(k)).bind(3, zhlx).run();
        f.root.db.prepare("INSERT INTO ywcl_jcpzk2 (pzh, ywxh, zzrq, pzlx, zhlx, zhzt, zhlb, zhbh, zh, dwbje, grbje, skrq)"
                          " VALUES (5, ?1, '2024-03-01', '缴存', ?2, '活期', '活期存款', ?1, ?3, 10, 5, '2024-03-02')")
            .bind(1, k).bind(2, zhlx).bind(3, "Z" + std::to_string(k)).run();
    }
    // Batch 5 is listed with no filters and sort index 0, the same query the window would build.
    auto list = business::line_list(business::deposit_kind(), 5, {}, 0);
    auto doc = business::make_line_report(f.root.db, f.root.state, business::deposit_kind(), list.sql, list.params)->build();
    // Nineteen lines split into 18 rows on the first page and 1 on the second.
    ASSERT_EQ(doc->page_count(), 2);
    const auto& p1 = doc->pages[0];
    const auto& p2 = doc->pages[1];
    const QString date = QString::fromStdString("打印日期：" + palvor::today_text());
    for (const auto* p : {&p1, &p2}) {
        EXPECT_TRUE(p->contains(u("缴  存  小  流  水  帐  明  细  表")));
        EXPECT_TRUE(p->contains(u("共2页")));
        EXPECT_TRUE(p->contains(u("单位登记号：") + QString::fromStdString(f.root.state.unit_dwdjh)));
        EXPECT_EQ(p->count(u("本页小计")), 1);
        EXPECT_EQ(p->count(date), 1);
    }
    EXPECT_TRUE(p1.contains(u("小流水数目小计：18")));
    EXPECT_EQ(p1.count("10.00"), 18);
    EXPECT_EQ(p1.count("5.00"), 9);  // the 到户 rows only
    // 180.00 is 18 rows times 10, and 45.00 is the 9 到户 rows times 5.
    EXPECT_TRUE(p1.contains("180.00"));
    EXPECT_TRUE(p1.contains("45.00"));
    EXPECT_TRUE(p1.contains(u("小流水数目合计：19")));
    // 190.00 is 19 times 10. 50.00 is the ten odd k from 1 to 19 times 5, which shows that the
    // grand total also leaves out the 到幢 amounts.
    EXPECT_TRUE(p1.contains("190.00"));
    EXPECT_TRUE(p1.contains("50.00"));
    EXPECT_LT(at(p1, "本页小计"), at(p1, "合计（首页填写）"));
    EXPECT_TRUE(p2.contains("19"));  // running number and line number
    EXPECT_TRUE(p2.contains(u("小流水数目小计：1")));
    EXPECT_EQ(p2.count("10.00"), 2);  // the row and its subtotal
    EXPECT_EQ(p2.count("5.00"), 2);
    EXPECT_FALSE(p2.contains(u("合计（首页填写）")));
}

TEST(DepositBatchReport, ZeroPlannedActualAndCountCellsStayBlank) {
    Fixture f;
    // Batch 1 has a jzrq and nonzero amounts. Batch 2 is all zeros, and batch 3 has only a planned
    // amount of 50.5.
    f.root.db.exec(
        "INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jcfs, ph, jczje, sjjczje, jzbs, jzrq, czy, czsj) VALUES"
        " (1, '2024-03-01', '缴存', '支票', '12345678', 100, 100, 2, '2024-03-05', 'SYSTEM', '2024-03-01'),"
        " (2, '2024-03-02', '缴存', '转账', '11111111', 0, 0, 0, '', 'SYSTEM', '2024-03-02'),"
        " (3, '2024-03-03', '缴存', '现金送款薄', '', 50.5, 0, 0, '', 'SYSTEM', '2024-03-03');");
    business::BatchBook book(f.root.session, business::deposit_kind());
    auto list = book.list_query(business::BatchRange::All, 0);
    auto r = business::make_batch_report(f.root.db, f.root.state, business::deposit_kind(), list.sql, list.params);
    auto doc = r->build();
    ASSERT_EQ(doc->page_count(), 1);
    const auto& p = doc->pages[0];
    EXPECT_TRUE(p.contains(u("缴  存  大  流  水  帐  明  细  表")));
    EXPECT_TRUE(p.contains(u("共1页")));
    EXPECT_TRUE(p.contains(u("大流水数目小计：3")));
    EXPECT_TRUE(p.contains(u("大流水数目合计：3")));
    EXPECT_FALSE(p.contains("0.00"));     // batch 2's amounts and batch 3's actual are blank
    EXPECT_EQ(p.count("100.00"), 4);      // batch 1's two cells, the subtotal and grand total of actual
    // 150.50 is the planned amounts 100 + 0 + 50.5. It appears only in the subtotal and the grand
    // total, because batch 1's own row shows 100.00.
    EXPECT_EQ(p.count("150.50"), 2);      // planned: subtotal and grand total
    EXPECT_EQ(p.count("0"), 0);           // no count cell shows 0
    EXPECT_EQ(p.count("2"), 5);           // row 2 (序号, 大流水号), batch 1's count, its subtotal and grand total
    EXPECT_TRUE(p.contains(QString::fromStdString("打印日期：" + palvor::today_text())));
    // The range chosen in the window: only batch 1 is posted.
    auto posted = book.list_query(business::BatchRange::Posted, 0);
    auto one = business::make_batch_report(f.root.db, f.root.state, business::deposit_kind(), posted.sql, posted.params);
    EXPECT_TRUE(one->build()->pages[0].contains(u("大流水数目合计：1")));
}
