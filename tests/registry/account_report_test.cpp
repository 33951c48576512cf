#include <gtest/gtest.h>

#include "base/format.h"
#include "registry/account_report.h"
#include "registry/account_test_rows.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"

using testing_support::AccountRow;

namespace {

// 19 accounts: number 1 a unit account with balance 0 and a stray personal principal of 5 (never
// shown nor summed), numbers 2-19 household accounts of 100 = 60 unit + 40 personal.
struct Fixture {
    testing_support::DataRoot root;
    Fixture() {
        store::load_unit_identity(root.state, root.db);
        for (long long n = 1; n <= 19; ++n) {
            AccountRow a;
            a.zhbh = n;
            if (n == 1) {
                a.zhlx = "到单位", a.grbje = 5;
            } else {
                a.ye = 100, a.dwbje = 60, a.grbje = 40, a.xqbh = 3, a.zbh = 4, a.hbh = 100 + n;
            }
            testing_support::insert_account(root.db, a);
        }
    }
    std::shared_ptr<const ui::report::Document> build(const registry::AccountFilter& filter = {}) {
        return registry::make_account_report(root.db, root.state, registry::AccountSort::ByNumber, filter)->build();
    }
};

int at(const ui::report::Page& p, const char* text) { return int(p.text_list().indexOf(QString::fromUtf8(text))); }

}  // namespace

TEST(AccountReport, NineteenAccountsMakeTwoPagesWithTheGrandTotalOnTheFirst) {
    Fixture f;
    auto doc = f.build();
    ASSERT_EQ(doc->page_count(), 2);
    const auto& p1 = doc->pages[0];
    const auto& p2 = doc->pages[1];
    const QString date = QString::fromStdString("打印日期：" + palvor::today_text());
    for (const auto* p : {&p1, &p2}) {
        EXPECT_TRUE(p->contains(QString::fromUtf8("账  户  信  息  表")));
        EXPECT_TRUE(p->contains(QString::fromUtf8("共2页")));
        EXPECT_TRUE(p->contains(QString::fromUtf8("单位登记号：000001")));
        EXPECT_EQ(p->count(QString::fromUtf8("本页小计")), 1);
        EXPECT_EQ(p->count(date), 1);
    }
    // Page 1: 18 rows, the balance of number 1 blank but counted; personal sums of households only.
    EXPECT_TRUE(p1.contains(QString::fromUtf8("账户数目小计：18")));
    EXPECT_EQ(p1.count("1700.00"), 1);
    EXPECT_EQ(p1.count("1020.00"), 1);
    EXPECT_EQ(p1.count("680.00"), 1);
    EXPECT_EQ(p1.count("0.00"), 1);  // number 1's unit principal; its balance and personal cells are blank
    EXPECT_FALSE(p1.contains("685.00"));
    EXPECT_FALSE(p1.contains("5.00"));
    EXPECT_TRUE(p1.contains(QString::fromUtf8("账户数目合计：19")));
    EXPECT_TRUE(p1.contains("1800.00"));
    EXPECT_TRUE(p1.contains("1080.00"));
    EXPECT_TRUE(p1.contains("720.00"));
    EXPECT_LT(at(p1, "本页小计"), at(p1, "合计（首页填写）"));
    EXPECT_LT(at(p1, "合计（首页填写）"), int(p1.text_list().indexOf(date)));
    // Page 2: number 19, numbered 19, its subtotal, no grand total.
    EXPECT_TRUE(p2.contains("119"));  // its household number
    EXPECT_TRUE(p2.contains(QString::fromUtf8("账户数目小计：1")));
    EXPECT_EQ(p2.count("100.00"), 2);  // the row and its subtotal
    EXPECT_FALSE(p2.contains(QString::fromUtf8("合计（首页填写）")));
}

TEST(AccountReport, TotalsFollowTheWindowsFilter) {
    Fixture f;
    auto doc = f.build({.zhlx = "到户"});
    ASSERT_EQ(doc->page_count(), 1);
    EXPECT_TRUE(doc->pages[0].contains(QString::fromUtf8("账户数目合计：18")));
    EXPECT_EQ(doc->pages[0].count("1800.00"), 2);  // the page's subtotal and the grand total
    EXPECT_EQ(f.build({.zhlx = "到幢"})->page_count(), 0);
}
