/*
 * Checks the building report built by make_building_report: which rows it counts for one community
 * or for all of them, how rows split over pages, and what every page header repeats. Buildings are
 * seeded through BuildingRegistry, the report is asked for both kinds of choice, and build() then
 * renders the pages that are searched as text.
 */
#include <gtest/gtest.h>

#include "registry/building_registry.h"
#include "registry/building_report.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"

using testing_support::DataRoot;

TEST(BuildingReport, ThirtyThreeBuildingsMakeTwoPagesOfTheListedRows) {
    DataRoot root;
    store::load_unit_identity(root.state, root.db);
    registry::BuildingRegistry reg(root.db, root.state);
    // Thirty-three rows in community 1, each under 10000 storeys and numbered 1 to 33, so
    // by-number order puts 33号楼 last.
    for (int i = 1; i <= 33; ++i) reg.insert({i, std::to_string(i) + "号楼", "多层", 6, 1250.5, 4000, 5002000, 1});
    reg.insert({34, "别处楼", "多层", 6, 1, 1, 1, 2});       // another community
    reg.insert({35, "隐藏楼", "多层", 10000, 1, 1, 1, 1});  // never listed

    auto all = registry::make_building_report(root.db, root.state, registry::BuildingSort::ByNumber,
                                              registry::kAllCommunities, "所有下属小区");
    // 34 = the 33 rows of community 1 plus the one of community 2; the 10000-storey row is left
    // out even for all communities.
    EXPECT_EQ(all->record_count(), 34);
    // The all-communities choice is printed with the number 99999999 next to the name it was
    // given.
    EXPECT_TRUE(all->build()->pages[0].contains(QString::fromUtf8("小区名称：所有下属小区(99999999)")));

    auto one = registry::make_building_report(root.db, root.state, registry::BuildingSort::ByNumber, 1, "阳光小区");
    auto doc = one->build();
    // 33 rows make two pages, so the first page takes 32 of them and the second only the last.
    ASSERT_EQ(doc->page_count(), 2);
    for (const auto& page : doc->pages) {
        EXPECT_TRUE(page.contains(QString::fromUtf8("幢  信  息  表")));
        EXPECT_TRUE(page.contains(QString::fromUtf8("共2页")));
        EXPECT_TRUE(page.contains(QString::fromUtf8("单位名称：") + QString::fromStdString(root.state.unit_dwmc) +
                                  QString::fromUtf8("(000001)")));
        EXPECT_TRUE(page.contains(QString::fromUtf8("小区名称：阳光小区(1)")));
        EXPECT_TRUE(page.contains(QString::fromUtf8("总记录数：33")));
        EXPECT_FALSE(page.contains(QString::fromUtf8("别处楼")));
        EXPECT_FALSE(page.contains(QString::fromUtf8("隐藏楼")));
    }
    EXPECT_TRUE(doc->pages[0].contains(QString::fromUtf8("32号楼")));
    EXPECT_FALSE(doc->pages[0].contains(QString::fromUtf8("33号楼")));
    EXPECT_TRUE(doc->pages[1].contains(QString::fromUtf8("33号楼")));
    EXPECT_TRUE(doc->pages[1].contains(QString::fromUtf8("第2页")));
    EXPECT_TRUE(doc->pages[0].contains("1250.5"));    // amounts in their shortest form
    EXPECT_TRUE(doc->pages[0].contains("5002000"));
}
