/*
 * Checks that registry::account_where turns an AccountFilter into a condition with bound
 * parameters that selects the right rows of jbxx_zhxxk. It also checks that the radio captions map
 * to the stored type, state and category names.
 */
#include <gtest/gtest.h>

#include "registry/account_filter.h"
#include "registry/account_test_rows.h"
#include "support/data_root_fixture.h"

using registry::AccountFilter;
using testing_support::AccountRow;

namespace {

// Runs the generated condition on the real table with its parameters bound and returns account
// numbers in ascending order, so expected lists are written sorted.
std::vector<long long> listed(store::Database& db, const AccountFilter& f) {
    auto w = registry::account_where(f);
    auto st = db.prepare("SELECT zhbh FROM jbxx_zhxxk WHERE " + w.sql + " ORDER BY zhbh");
    ui::bind_values(st, w.params);
    std::vector<long long> out;
    while (st.step()) out.push_back(st.integer(0));
    return out;
}

}  // namespace

TEST(AccountFilter, TypeStateCategoryAndOwnersNarrowTheList) {
    testing_support::DataRoot root;
    auto add = [&](long long n, const char* lx, const char* zt, const char* lb, long long hbh, const char* hmc) {
        AccountRow a;
        a.zhbh = n, a.zhlx = lx, a.zhzt = zt, a.zhlb = lb;
        a.xqbh = 1, a.xqmc = "阳光小区", a.zbh = 2, a.zmc = "1幢", a.hbh = hbh, a.hmc = hmc;
        testing_support::insert_account(root.db, a);
    };
    add(1, "到户", "活期", "活期存款", 5, "1-1-101");
    add(2, "到户", "定期", "一年定期存款", 5, "1-1-101");
    add(3, "到户", "定期", "五年定期存款", 6, "O'Brien");
    add(4, "到幢", "定期", "一年定期存款", 0, "");
    add(5, "到单位", "封存", "封存存款", 0, "");

    struct Case {
        AccountFilter filter;
        std::vector<long long> expected;
    };
    // An empty filter lists all five accounts. Set fields combine so that each narrows the list,
    // and a category the state excludes leaves none.
    const std::vector<Case> cases = {
        {{}, {1, 2, 3, 4, 5}},
        {{.zhlx = "到户", .zhzt = "定期"}, {2, 3}},
        {{.zhzt = "活期", .zhlb = "五年定期存款"}, {}},
        {{.zhlb = "一年定期存款"}, {2, 4}},
        {{.zhlx = "到户", .zhzt = "定期", .hmc = "1-1-101"}, {2}},
        {{.zhlx = "到户", .zhzt = "定期", .xqmc = "阳光小区", .zmc = "1幢"}, {2, 3}},
        {{.zhlx = "到户", .hmc = "O'Brien"}, {3}},  // a quote is a value like any other
        {{.hbh = 5}, {1, 2}},
        {{.zhlx = "到户", .xqbh = 1, .zbh = 2, .hbh = 6}, {3}},
    };
    // The index is streamed so a failure names its case.
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(listed(root.db, cases[i].filter), cases[i].expected) << i;
}

TEST(AccountFilter, RadioItemsMapToStoredNames) {
    EXPECT_EQ(registry::account_category_name("三月定期"), "三个月定期存款");
    EXPECT_EQ(registry::account_category_name("五年定期"), "五年定期存款");
    EXPECT_EQ(registry::account_category_name("活期存款"), "活期存款");
    EXPECT_EQ(registry::account_category_name("全部存款"), "");
    EXPECT_EQ(registry::account_type_name("全部"), "");
    EXPECT_EQ(registry::account_state_name("定期"), "定期");
    // An unknown caption gives nullopt, unlike 全部, which gives an empty name and so no condition.
    EXPECT_EQ(registry::account_type_name("到楼"), std::nullopt);
    EXPECT_EQ(registry::account_category_items().size(), 9u);
    // Parameters may start after the caller's own.
    auto w = registry::account_where({.zhlx = "到户"}, 3);
    // With a start of 3 the only parameter is ?3, after the leading zhbh >= 0 term.
    EXPECT_EQ(w.sql, "zhbh >= 0 AND zhlx = ?3");
}
