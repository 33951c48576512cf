/*
 * Checks the printed documents a deposit roster produces for different list choices. It covers
 * paging and sums, the columns shown per status and house type, storeys and blank zeros in the
 * building roster, the refusal at the community level, half-page unit forms with amounts in
 * capital figures, and the certificate that lists every value of the print file. Each test builds
 * a roster from the fixture, applies its choices through roster_of, and searches page text with
 * Page::contains and count. value_line and short_category are also tested directly on their own
 * inputs.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "base/gbk.h"
#include "roster_unit.h"
#include "rosters/deposit_forms.h"
#include "rosters/messages.h"
#include "rosters/roster_forms.h"
#include "ui/report/page_model.h"

using roster_test::Unit;
using ui::report::Page;

namespace {

enum { kHouseType, kState, kStatus, kLevel, kCommunity, kBuilding };

// Test strings are UTF-8 literals, and pages hold QString, so each expected text passes through
// this before matching.
QString q(const char* s) { return QString::fromUtf8(s); }

// Applies the choices in the given order, so an upper list is set before the lists it refills. A
// refused choice is reported with its value, and the returned document may be null, so callers
// assert on it.
std::shared_ptr<const ui::report::Document> roster_of(rosters::Roster& r,
                                                      std::vector<std::pair<int, const char*>> choices) {
    for (auto [level, value] : choices) EXPECT_TRUE(r.choose_value(std::size_t(level), value)) << value;
    return r.roster().document;
}

}  // namespace

TEST(RosterForms, TheReformHouseholdRosterPagesSixteenRowsWithItsSums) {
    Unit u;
    auto r = u.deposit();
    auto doc = roster_of(*r, {});
    ASSERT_TRUE(doc);
    // 17 rows at sixteen per page give two pages. The first page carries the grand total, and the
    // second carries only its own subtotal.
    ASSERT_EQ(doc->page_count(), 2);
    const Page& p1 = doc->pages[0];
    const Page& p2 = doc->pages[1];
    EXPECT_EQ(doc->setup.orientation, ui::report::Orientation::Portrait);
    for (const char* t : {"公共维修基金交存清册（房改房）", "单位全称：滨江市阳光物业管理有限公司", "单位登记号：000123",
                          "存款方式：活期", "交存状态：初存", "交存明细分类：到户",
                          "小区名称：安居苑    幢名称：10幢    层高：18", "业务流水号：", "部门编号：", "单位：元",
                          "共2页", "第1页", "户数小计：16", "合计（首页填写）", "户数合计：17", "20553.00", "9608.00",
                          "30161.00", "单位经办人签字：", "接柜：", "注：此表续存不打印户名和证件号两栏。", "王建国",
                          "330104198001011001", "1201.00", "600.50", "1801.50"})
        EXPECT_TRUE(p1.contains(q(t))) << t;
    // The deposit date line uses today's date, so the expected text is built at run time.
    EXPECT_TRUE(p1.contains(q("交存日期：") + QString::fromStdString(palvor::today_text())));
    // Page 2: row 17 numbered on, its subtotal, no grand total; a zero personal amount stays blank.
    for (const char* t : {"共2页", "第2页", "17", "户数小计：1", "何强", "1217.00", "注：此表续存不打印户名和证件号两栏。"})
        EXPECT_TRUE(p2.contains(q(t))) << t;
    EXPECT_FALSE(p2.contains(q("合计（首页填写）")));
    EXPECT_EQ(p2.count(q("1217.00")), 4);  // unit and row total, in the row and the subtotal
    EXPECT_FALSE(p2.contains(q("0.00")));
    // Row 17 is the one row without a personal amount, the 17th in 16 × 600.5. Its zero stays
    // blank, so neither 600.50 nor 0.00 appears on page 2.
    EXPECT_FALSE(p2.contains(q("600.50")));
}

TEST(RosterForms, FollowOnDepositsPrintAmountsWithoutNameAndIdNumber) {
    Unit u;
    auto r = u.deposit();
    auto doc = roster_of(*r, {{kStatus, "续存"}});
    ASSERT_TRUE(doc);
    // Status 续存 leaves three rows, which fit on one page.
    ASSERT_EQ(doc->page_count(), 1);
    const Page& p = doc->pages[0];
    EXPECT_TRUE(p.contains(q("交存状态：续存")));
    // Each of the three rows shows 100.00 as its unit amount.
    EXPECT_EQ(p.count(q("100.00")), 3);
    EXPECT_EQ(p.count(q("150.00")), 5);  // three rows, the page sum and the grand total
    for (const char* name : {"王建国", "李秀英", "张伟", "330104198001011001"}) EXPECT_FALSE(p.contains(q(name))) << name;
}

TEST(RosterForms, OtherHouseTypesPrintThePersonalAmountWithTheHouseType) {
    Unit u;
    auto r = u.deposit();
    auto doc = roster_of(*r, {{kHouseType, "商品房"}, {kState, "定期"}});
    ASSERT_TRUE(doc);
    const Page& p = doc->pages[0];
    for (const char* t : {"公共维修基金交存清册", "房屋类型：商品房", "小区名称：O'Brien花园    幢名称：1幢    层高：5",
                          "罗平", "330104198001011020", "300.00", "户数小计：1", "户数合计：1"})
        EXPECT_TRUE(p.contains(q(t))) << t;
    // For 商品房 the title has no bracketed house type, the house type gets a line of its own, and
    // the 交存明细分类 line is not printed.
    EXPECT_FALSE(p.contains(q("公共维修基金交存清册（房改房）")));
    EXPECT_FALSE(p.contains(q("交存明细分类：到户")));
}

TEST(RosterForms, TheBuildingRosterPrintsStoreysAndBlankZeroAmounts) {
    Unit u;
    auto r = u.deposit();
    auto doc = roster_of(*r, {{kHouseType, "商品房"}, {kState, "活期"}, {kLevel, "到幢"}, {kCommunity, "O'Brien花园"}});
    ASSERT_TRUE(doc);
    const Page& p = doc->pages[0];
    for (const char* t : {"公共维修基金交存清册（房改房）", "交存明细分类：到幢", "小区名称：O'Brien花园", "1幢", "5",
                          "幢数小计：1", "幢数合计：1"})
        EXPECT_TRUE(p.contains(q(t))) << t;
    // This is the one-building roster for O'Brien花园, whose amounts are all zero.
    EXPECT_EQ(p.count(q("0.00")), 1);  // the grand total only: the row and the page sum stay blank

    // Choosing again on the same roster rebuilds the document. 安居苑 has two buildings: 1幢 with 6
    // storeys at 5000.00 and 10幢 with 18 at 3000.00, so the page shows 幢数小计：2 and a sum of
    // 8000.00.
    doc = roster_of(*r, {{kCommunity, "安居苑"}});
    const Page& p2 = doc->pages[0];
    for (const char* t : {"1幢", "6", "5000.00", "10幢", "18", "3000.00", "幢数小计：2", "8000.00"})
        EXPECT_TRUE(p2.contains(q(t))) << t;
}

TEST(RosterForms, TheCommunityLevelIsNotAvailable) {
    Unit u;
    auto r = u.deposit();
    ASSERT_TRUE(r->choose_value(kHouseType, "商品房"));
    ASSERT_TRUE(r->choose_value(kState, "活期"));
    ASSERT_TRUE(r->choose_value(kLevel, "到小区"));
    // At level 到小区, roster() returns no document, only a refusal message, a caption and the name
    // of the widget to focus, here the level combo box.
    rosters::RosterOutcome out = r->roster();
    EXPECT_FALSE(out.document);
    EXPECT_EQ(out.refusal, rosters::msg::kCommunityLevelNotOpen);
    EXPECT_EQ(out.caption, "提示信息");
    EXPECT_EQ(out.focus, "ComboBoxZHLX");
}

TEST(RosterForms, UnitLinesPrintOneHalfPageFormEachWithTheCapitalAmount) {
    Unit u;
    // Adds batch 5 with two 到单位 lines, 100.125 and 60.012, after the fixture's 8000.25 line. Each
    // line prints on a half-page form, two forms per page, so three forms need two pages.
    tools::add_deposit_batch(u.root.db, 5, "2024-03-07", true, "支票", "50000005",
                             {{"到单位", "商品房", "活期", "活期存款", "初存", 0, 0, 0, 100.125},
                              {"到单位", "商品房", "活期", "活期存款", "初存", 0, 0, 0, 60.012}});
    auto r = u.deposit();
    auto doc = roster_of(*r, {{kHouseType, "商品房"}, {kState, "活期"}, {kLevel, "到单位"}});
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->page_count(), 2);
    const Page& p1 = doc->pages[0];
    EXPECT_EQ(p1.count(q("公共维修基金交存清册（未分配）")), 2);
    EXPECT_EQ(p1.count(q(rosters::msg::kCentreLine)), 2);
    // Amounts print rounded to cents: 100.125 is exact in binary and rounds up to ￥100.13, and
    // 60.012 becomes ￥60.01 on page 2.
    for (const char* t : {"捌仟元贰角伍分", "￥8000.25", "支票号或转帐通知书号（8位）", "20000002", "50000005", "活期存款",
                          "壹佰元壹角叁分", "￥100.13", "000123", "管理部盖章：", "接柜："})
        EXPECT_TRUE(p1.contains(q(t))) << t;
    EXPECT_TRUE(doc->pages[1].contains(q("陆拾元零壹分")));
    EXPECT_TRUE(doc->pages[1].contains(q("￥60.01")));
}

TEST(RosterForms, TheCertificateListsTheValuesOfTheWholePrintFile) {
    Unit u;
    auto r = u.deposit();
    // The certificate is built from the whole print file, so the chosen status does not narrow it.
    r->choose_value(kStatus, "续存");  // the choice does not matter
    auto doc = r->certificate();
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->page_count(), 1);
    const Page& p = doc->pages[0];
    // ￥49211.25 is the same total the window shows for batches 1..5.
    for (const char* t : {"公共维修基金交存书", "附交存清册        张", "滨江市阳光物业管理有限公司", "000123",
                          "肆万玖仟贰佰壹拾壹元贰角伍分", "￥49211.25", "定期、活期", "活期、一年", "初存、续存",
                          "到幢、到单位、到户、到小区", "房改房、商品房", "现金送款薄、支票、转账", "10000001、20000002",
                          "接柜：", "管理部盖章："})
        EXPECT_TRUE(p.contains(q(t))) << t;
}

TEST(RosterForms, CertificateLinesDropTheFirstSeparatorAndCutOnACharacterBoundary) {
    // Each case gives the values, the byte limit in GBK and the expected line.
    struct Case {
        std::vector<std::string> values;
        std::size_t max;
        std::string line;
    };
    const std::string an28 = [] {
        std::string s;
        for (int i = 0; i < 28; ++i) s += "安";
        return s;
    }();
    // The cases show that no separator goes before the first value, but an empty first value still
    // leaves one before the second ("、12345678"), and that values are trimmed. A cut falls on a
    // whole character: "1" + "、" + 28 × 安 is 1 + 2 + 56 = 59 bytes, which fits in 60, while a 29th
    // 安 would make 61. With a limit of 100, all 34 fit in 71 bytes.
    for (const auto& c : std::vector<Case>{{{}, 60, ""},
                                           {{""}, 60, ""},
                                           {{"", "12345678"}, 60, "、12345678"},
                                           {{"活期", "定期"}, 60, "活期、定期"},
                                           {{" 活期 "}, 60, "活期"},
                                           {{"1", an28 + "安安安安安安"}, 60, "1、" + an28},
                                           {{"1", an28 + "安安安安安安"}, 100, "1、" + an28 + "安安安安安安"}}) {
        const std::string line = rosters::value_line(c.values, c.max);
        EXPECT_EQ(line, c.line);
        // Every line, whether cut or not, must stay within the byte limit.
        EXPECT_LE(gbk::byte_length(line), c.max);
    }
    // Only some terms are shortened; "七年定期存款" comes back whole.
    EXPECT_EQ(rosters::short_category("三个月定期存款"), "三个月");
    EXPECT_EQ(rosters::short_category("五年定期存款"), "五年");
    EXPECT_EQ(rosters::short_category("七年定期存款"), "七年定期存款");
}
