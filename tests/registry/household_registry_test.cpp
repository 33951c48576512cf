/*
 * Tests the household helpers that need no window: composing a name from entrance, floor and room,
 * normalising the four amounts and proposing the total, and HouseholdRegistry insertion order,
 * numbering and indexes. It also tests how the household report is laid out and what building
 * choice it uses. The Fixture loads the unit identity and creates community 1 with building 11,
 * optionally followed by n households named 1-1-(100+i) in that building.
 */
#include <gtest/gtest.h>

#include "registry/community_registry.h"
#include "registry/household_flows.h"
#include "registry/household_registry.h"
#include "registry/household_report.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"
#include "ui/report/page_model.h"

using registry::HouseholdRegistry;
using registry::HouseholdSort;
using testing_support::DataRoot;

namespace {

struct Fixture {
    DataRoot root;
    HouseholdRegistry reg{root.db, root.state};
    explicit Fixture(int households = 0) {
        store::load_unit_identity(root.state, root.db);
        registry::CommunityRegistry(root.db, root.state).insert({1, "阳光小区", ""});
        root.db.exec("INSERT INTO jbxx_zxxk (zbh, zmc, xqbh, dwdjh) VALUES (11, '1幢', 1, '000001')");
        // Each record is positional, with community 1 and building 11 near its end.
        for (int i = 1; i <= households; ++i)
            reg.insert({i, "1-1-" + std::to_string(100 + i), "1", "1", "", "商品房", "", "", "", 80, 1, 3000, 240000, 1,
                        11, ""});
    }
};

}  // namespace

TEST(HouseholdName, ComposedFromEntranceFloorAndRoom) {
    struct Case {
        const char *dyh, *cg, *fh, *name;
    };
    // Each part is trimmed and the parts are joined with "-" until the first empty part. "2", "",
    // "501" gives "2", and an empty entrance gives an empty name.
    for (const Case& c : {Case{"2", "5", "501", "2-5-501"}, Case{" 2 ", " 5", "501 ", "2-5-501"},
                          Case{"2", "", "501", "2"}, Case{"2", "5", "", "2-5"}, Case{"", "5", "501", ""},
                          Case{"", "", "", ""}})
        EXPECT_EQ(registry::compose_household_name(c.dyh, c.cg, c.fh), c.name) << c.dyh << "|" << c.cg << "|" << c.fh;
}

// The array holds area, cost price, unit price and total. Empty entries become 0.00, every entry
// gets two decimals, and a zero total is replaced by area × unit price, so 85.5 × 400 gives
// 34200.00. The cost price plays no part.
TEST(HouseholdAmounts, TotalIsAreaTimesPriceRoundedOnTheDecimal) {
    std::array<std::string, 4> a{"85.5", "", "400", ""};
    registry::propose_total(a);
    EXPECT_EQ(a, (std::array<std::string, 4>{"85.50", "0.00", "400.00", "34200.00"}));
    a = {"1.005", "9", "1", "0"};  // 1.005 is 1.00499999… in binary; the decimal rounds up
    registry::propose_total(a);
    EXPECT_EQ(a[0] + " " + a[3], "1.01 1.01");
    a = {"1", "2", "3", "abc"};  // only pasting gets text here
    // Non-numeric text in an amount makes normalise_amounts throw palvor::Error.
    EXPECT_THROW(registry::normalise_amounts(a), palvor::Error);
}

// 张三 is stored once in building 11 and once in building 12. The name-sorted list places both after
// 安居 and 博雅, and the next number is one past 4.
TEST(HouseholdRegistry, InsertKeepsTheNameOrderAndTheSameNameMayBeInAnotherBuilding) {
    Fixture f;
    f.root.db.exec("INSERT INTO jbxx_zxxk (zbh, zmc, xqbh, dwdjh) VALUES (12, '2幢', 1, '000001')");
    for (auto [hbh, name, zbh] : {std::tuple{1, "张三", 11}, {2, "安居", 11}, {3, "博雅", 12}, {4, "张三", 12}})
        f.reg.insert({hbh, name, "", "", "", "商品房", "", "", "", 1, 1, 1, 1, 1, zbh, ""});
    auto st = f.root.db.prepare(registry::household_list_sql(HouseholdSort::ByName, {}));
    std::string order;
    while (st.step()) order += st.text("fhxm");
    EXPECT_EQ(order, "安居博雅张三张三");
    EXPECT_EQ(f.reg.next_number(), 5);
    // The indexes the list and checks read are in the live database, none with a collation.
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'jbxx_hxxk'"
                                   " AND name LIKE 'jbxx_hxxk_%' AND sql NOT LIKE '%COLLATE%'"),
              4);
}

// 21 households give two landscape pages, with 1-1-120 as the last row of page 1 and 1-1-121 on
// page 2. Every page repeats the title, the page total, the community and building header with
// their numbers, the price column headings and the record count.
TEST(HouseholdReport, TwentyOneHouseholdsMakeTwoLandscapePages) {
    Fixture f(21);
    auto choice = registry::household_choice(f.root.db, 1, 11);
    auto doc = registry::make_household_report(f.root.db, f.root.state, HouseholdSort::ByNumber, choice)->build();
    ASSERT_EQ(doc->page_count(), 2);
    EXPECT_EQ(doc->setup.orientation, ui::report::Orientation::Landscape);
    for (const auto& page : doc->pages) {
        EXPECT_TRUE(page.contains(QString::fromUtf8("户  信  息  表")));
        EXPECT_TRUE(page.contains(QString::fromUtf8("共2页")));
        EXPECT_TRUE(page.contains(QString::fromUtf8("小区名称：阳光小区(1)    幢名称：1幢(11)")));
        EXPECT_TRUE(page.contains(QString::fromUtf8("单  价")));
        EXPECT_TRUE(page.contains(QString::fromUtf8("总    价")));
        EXPECT_TRUE(page.contains(QString::fromUtf8("总记录数：21")));
    }
    EXPECT_TRUE(doc->pages[0].contains(QString::fromUtf8("1-1-120")));
    EXPECT_FALSE(doc->pages[0].contains(QString::fromUtf8("1-1-121")));
    EXPECT_TRUE(doc->pages[1].contains(QString::fromUtf8("1-1-121")));
    // A building outside the community is no choice: all buildings of it.
    choice = registry::household_choice(f.root.db, 1, 99);
    EXPECT_EQ(choice.filter.zbh, registry::kAllNumbers);
    EXPECT_EQ(choice.zmc, "所有下属幢");
}
