/*
 * Checks the cascading value lists of a deposit roster built over the fixture's batches. Each list
 * holds the values found in the print file, and choose_value on one list refills the lists below
 * it and recomputes the result figures. The chosen level also switches the community and building
 * lists on or off. Each test builds a fresh Unit, may edit the fixture database first, then calls
 * deposit() to build the roster before it reads lists() and results(). The enum gives each list's
 * index in lists(), from house type down to building.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "roster_unit.h"

using roster_test::Unit;

namespace {

enum { kHouseType, kState, kStatus, kLevel, kCommunity, kBuilding };

// Joins the values of one list with "、", with no separator before the first, so an empty list
// gives "". The level is cast because lists() is indexed by size_t.
std::string values(const rosters::Roster& r, int level) {
    std::string out;
    for (const auto& v : r.lists()[std::size_t(level)].values) out += (out.empty() ? "" : "、") + v;
    return out;
}

// Joins the result figures with spaces through format_general, so whole numbers print without
// decimals (20553) and fractions keep them (8000.25). In every expected string below, the fourth
// figure is the sum of the second and third.
std::string results(const rosters::Roster& r) {
    std::string out;
    for (double v : r.results()) out += (out.empty() ? "" : " ") + palvor::format_general(v);
    return out;
}

}  // namespace

TEST(RosterChoices, ListsHoldTheValuesOfThePrintFileInTheirOrder) {
    Unit u;
    // House types not ranked come first; equal ranks keep the order of first appearance.
    u.root.db.exec("UPDATE ywcl_jcpzk2 SET fwlx = '自建房' WHERE pzh = 3 AND ywxh = 2");
    // The row with ywxh 1 gets 安置房 and the row with ywxh 2 gets 自建房, which is why 安置房 leads the
    // expected list.
    u.root.db.exec("UPDATE ywcl_jcpzk2 SET fwlx = '安置房' WHERE pzh = 3 AND ywxh = 1");
    auto r = u.deposit();
    EXPECT_EQ(values(*r, kHouseType), "安置房、自建房、房改房、商品房");
    // The return value is not checked here; the test only needs the state, status and level lists
    // refilled for 商品房.
    r->choose_value(kHouseType, "商品房");
    EXPECT_EQ(values(*r, kState), "活期");
    EXPECT_EQ(values(*r, kStatus), "初存");
    // GBK order, not code-point order.
    EXPECT_EQ(values(*r, kLevel), "到幢、到单位、到小区");
    // After a refill, the current value is the first entry of the list.
    EXPECT_EQ(r->lists()[kLevel].value(), "到幢");
    EXPECT_EQ(values(*r, kCommunity), "O'Brien花园、安居苑");
    ASSERT_TRUE(r->choose_value(kCommunity, "安居苑"));
    EXPECT_EQ(values(*r, kBuilding), "10幢、1幢");
    // A value that is not in the list is refused, and choose_value returns false.
    EXPECT_FALSE(r->choose_value(kCommunity, "北京"));
}

TEST(RosterChoices, AChangeRefillsTheListsBelowAndComputesTheResults) {
    Unit u;
    auto r = u.deposit();
    EXPECT_EQ(values(*r, kHouseType), "房改房、商品房");
    EXPECT_EQ(values(*r, kStatus), "初存、续存");
    EXPECT_EQ(values(*r, kLevel), "到户");
    EXPECT_EQ(values(*r, kCommunity), "安居苑");
    EXPECT_EQ(values(*r, kBuilding), "10幢");
    EXPECT_TRUE(r->lists()[kCommunity].enabled);
    EXPECT_TRUE(r->lists()[kBuilding].enabled);
    // 17 first deposits: 1201 … 1217 from the unit, 16 × 600.5 personal.
    EXPECT_EQ(results(*r), "17 20553 9608 30161");

    ASSERT_TRUE(r->choose_value(kStatus, "续存"));
    EXPECT_EQ(results(*r), "3 300 150 450");

    ASSERT_TRUE(r->choose_value(kHouseType, "商品房"));
    EXPECT_EQ(values(*r, kState), "定期、活期");
    EXPECT_EQ(r->lists()[kState].value(), "定期");
    EXPECT_EQ(values(*r, kLevel), "到户");
    EXPECT_EQ(values(*r, kCommunity), "O'Brien花园");
    EXPECT_EQ(results(*r), "1 0 300 300");

    ASSERT_TRUE(r->choose_value(kState, "活期"));
    EXPECT_EQ(values(*r, kLevel), "到幢、到单位、到户、到小区");
    // 到幢: the community counts, the building does not.
    EXPECT_TRUE(r->lists()[kCommunity].enabled);
    EXPECT_FALSE(r->lists()[kBuilding].enabled);
    EXPECT_EQ(r->lists()[kCommunity].value(), "O'Brien花园");
    // At 到幢, O'Brien花园 gives one row with zero amounts. 安居苑 gives two rows whose unit amounts add
    // to 8000, which the forms test prints as 5000.00 and 3000.00.
    EXPECT_EQ(results(*r), "1 0 0 0");
    ASSERT_TRUE(r->choose_value(kCommunity, "安居苑"));
    EXPECT_EQ(results(*r), "2 8000 0 8000");

    // 到单位 and 到小区: neither list counts.
    ASSERT_TRUE(r->choose_value(kLevel, "到单位"));
    EXPECT_FALSE(r->lists()[kCommunity].enabled);
    EXPECT_FALSE(r->lists()[kBuilding].enabled);
    EXPECT_EQ(results(*r), "1 8000.25 0 8000.25");
    ASSERT_TRUE(r->choose_value(kLevel, "到小区"));
    EXPECT_EQ(results(*r), "1 2000 0 2000");
}

TEST(RosterChoices, AQuotedCommunityIsAValueLikeAnyOther) {
    Unit u;
    auto r = u.deposit();
    ASSERT_TRUE(r->choose_value(kHouseType, "商品房"));
    // The expected building and figures are the same ones the cascade test reaches after choosing
    // 商品房 alone.
    ASSERT_TRUE(r->choose_value(kCommunity, tools::kQuotedCommunity));
    EXPECT_EQ(values(*r, kBuilding), "1幢");
    EXPECT_EQ(results(*r), "1 0 300 300");
}

TEST(RosterChoices, ARangeWithoutPostedBatchesEmptiesTheLists) {
    Unit u;
    // Batches 4..4 hold nothing posted. The build still succeeds, but it leaves every list empty
    // with current at -1, all four figures at zero, and no roster or certificate document.
    auto r = u.deposit("4", "4");
    for (const auto& list : r->lists()) {
        EXPECT_TRUE(list.values.empty());
        EXPECT_EQ(list.current, -1);
    }
    EXPECT_EQ(results(*r), "0 0 0 0");
    EXPECT_FALSE(r->roster().document);
    EXPECT_FALSE(r->certificate());
}
