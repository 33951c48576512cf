/*
 * Checks two things: which accounts the account chooser query lists for each combination of preset
 * filters, and how ScriptedChoosers turn queued answers into chosen rows. ChooserData supplies a
 * database with fixed communities, buildings, households and accounts. The listed helper runs the
 * query straight against that database. ScriptedChoosers record every request they receive, with
 * its kind, its query, whether a list was shown and the preset used. They take one queued answer
 * per shown list, in the order the answers were queued, and copy the chosen row's columns into
 * typed result fields.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "chooser_fixture.h"
#include "registry/chooser_queries.h"
#include "registry/scripted_choosers.h"

using registry::AccountPreset;
using registry::Chosen;
using registry::ChooserKind;
using registry::ScriptedChoosers;
using testing_support::ChooserData;

namespace {

// Builds the SQL and parameters from the preset, binds the parameters in order and collects column
// 0 of every row, so the result follows the query's own ORDER BY.
std::vector<long long> listed(ChooserData& d, const AccountPreset& p) {
    auto q = registry::account_chooser_query(p);
    auto st = d.root.db.prepare(q.sql);
    ui::bind_values(st, q.params);
    std::vector<long long> keys;
    while (st.step()) keys.push_back(st.integer(0));
    return keys;
}

// Both community names are always filled in. The xqmc, zmc and hmc arguments become the community,
// building and household filters. In the cases below, an empty type or state lets every value
// through.
AccountPreset preset(std::string type, std::string xqmc, std::string zmc, std::string hmc, std::string state,
                     std::string category) {
    AccountPreset p;
    p.community_names = {"阳光小区", "幸福家园"};
    p.type = std::move(type);
    p.community = std::move(xqmc);
    p.building = std::move(zmc);
    p.household = std::move(hmc);
    p.state = std::move(state);
    p.category = std::move(category);
    return p;
}

}  // namespace

// Each case lists its expected keys. For example, 到户 with community, building, household and 定期
// gives {0, 9}. Dropping the household widens the result to the whole building, {0, 5, 9}.
// Dropping the building instead adds key 7, the same household name in the other building.
TEST(AccountChooserList, FollowsTypeNamesStateAndCategoryInKeyOrder) {
    ChooserData d;
    struct Case {
        AccountPreset preset;
        std::vector<long long> keys;
    } cases[] = {
        {preset("到户", "阳光小区", "1幢", "1-1-101", "定期", ""), {0, 9}},
        {preset("到户", "阳光小区", "1幢", "", "定期", ""), {0, 5, 9}},  // the whole building's
        {preset("到户", "阳光小区", "", "1-1-101", "定期", ""), {0, 7, 9}},  // one name in two buildings
        {preset("到幢", "阳光小区", "1幢", "1-1-101", "", ""), {2}},
        {preset("到小区", "幸福家园", "1幢", "", "", ""), {4}},
        {preset("到单位", "阳光小区", "1幢", "1-1-101", "", ""), {1}},  // names only filter their owners
        {preset("", "阳光小区", "1幢", "1-1-101", "", ""), {0, 1, 2, 3, 4, 5, 7, 9}},
        {preset("", "", "", "", "定期", "一年定期存款"), {0, 7, 9}},
        {preset("", "", "", "", "定期", "一年定期"), {0, 7, 9}},  // a radio caption reads as its stored name
        {preset("", "", "", "", "活期", "五年定期存款"), {}},
        {preset("到户", "阳光'小区", "", "", "", ""), {}},  // a quote is a value, not SQL
    };
    // All six preset fields are streamed on failure, so the failing case can be identified without
    // an index.
    for (const auto& c : cases)
        EXPECT_EQ(listed(d, c.preset), c.keys) << c.preset.type << c.preset.community << c.preset.building
                                               << c.preset.household << c.preset.state << c.preset.category;
}

// The building query finds no row for xqbh 9. The request is still recorded with shown false and
// its bound parameter, but the queued key 1 stays in the queue for the next list.
TEST(Choosers, NoRowsShowsNoChooserAndConsumesNoAnswer) {
    ChooserData d;
    ScriptedChoosers choosers(d.root.db);
    choosers.answer_key(1);
    auto none = choosers.building({"SELECT * FROM jbxx_zxxk WHERE xqbh = ?1 ORDER BY zbh", {std::int64_t(9)}});
    EXPECT_EQ(none.outcome, Chosen::NoRows);
    EXPECT_EQ(none.result.xzz_zbh, 0);
    ASSERT_EQ(choosers.requests.size(), 1u);
    EXPECT_EQ(choosers.requests[0].kind, ChooserKind::Building);
    EXPECT_FALSE(choosers.requests[0].shown);
    EXPECT_EQ(choosers.requests[0].query.params, (ui::SqlValues{std::int64_t(9)}));

    // This call takes the key left over from the empty building list, so community 1 is chosen.
    auto got = choosers.community({"SELECT * FROM jbxx_xqxxk ORDER BY xqbh"});  // the answer is still there
    EXPECT_EQ(got.outcome, Chosen::Row);
    EXPECT_EQ(got.result.xzxq_xqmc, "阳光小区");
    EXPECT_TRUE(choosers.requests.back().shown);
}

// The four queued keys are consumed in call order: community 2, building 1, household 1, account
// 9.
TEST(Choosers, ChosenRowsGiveTheirResultValues) {
    ChooserData d;
    ScriptedChoosers choosers(d.root.db);
    choosers.answer_key(2);
    choosers.answer_key(1);
    choosers.answer_key(1);
    choosers.answer_key(9);

    auto xq = choosers.community({"SELECT * FROM jbxx_xqxxk ORDER BY xqmc"});
    EXPECT_EQ(xq.result.xzxq_xqbh, 2);
    EXPECT_EQ(xq.result.xzxq_xqmc, "幸福家园");
    EXPECT_EQ(xq.result.xzxq_xqdz, "解放路8号");

    auto z = choosers.building({"SELECT * FROM jbxx_zxxk WHERE xqbh = ?1 ORDER BY zbh", {std::int64_t(1)}}).result;
    EXPECT_EQ(z.xzz_zbh, 1);
    EXPECT_EQ(z.xzz_zmc, "1幢");
    EXPECT_EQ(z.xzz_zlx, "高层");
    EXPECT_EQ(z.xzz_zcs, 18);
    EXPECT_DOUBLE_EQ(z.xzz_slzmj, 9000.5);
    EXPECT_DOUBLE_EQ(z.xzz_sldj, 3000);
    // Equals 9000.5 × 3000 from the fixture's building row.
    EXPECT_DOUBLE_EQ(z.xzz_slzje, 27001500);

    auto h = choosers.household({"SELECT * FROM jbxx_hxxk WHERE xqbh = ?1 AND zbh = ?2 ORDER BY hbh",
                                 {std::int64_t(1), std::int64_t(1)}}).result;
    EXPECT_EQ(h.xzh_hbh, 1);
    EXPECT_EQ(h.xzh_fhxm, "1-1-101");
    // Entrance, floor and room are concatenated here, "1" + "1" + "101".
    EXPECT_EQ(h.xzh_dyh + h.xzh_cg + h.xzh_fh, "11101");
    EXPECT_EQ(h.xzh_hzxm, "张伟");
    EXPECT_EQ(h.xzh_hzzjlx, "公民身份证");
    EXPECT_EQ(h.xzh_hzzjh, "330102199001010011");
    EXPECT_DOUBLE_EQ(h.xzh_jzmj, 89.5);
    EXPECT_DOUBLE_EQ(h.xzh_fgcbj, 1200);
    EXPECT_DOUBLE_EQ(h.xzh_dj, 3000);
    EXPECT_DOUBLE_EQ(h.xzh_zj, 268500);
    EXPECT_EQ(h.xz_fwlx, "房改房");

    auto p = preset("到户", "阳光小区", "1幢", "1-1-101", "定期", "");
    // Turning off names and choices must still choose account 9. The recorded request keeps this
    // exact preset and the query built from it.
    p.names_enabled = p.choices_enabled = false;
    auto zh = choosers.account(p);
    ASSERT_TRUE(zh.chosen());
    EXPECT_EQ(zh.result.xzzh_zhbh, 9);
    EXPECT_EQ(zh.result.xzzh_yhzh, "3301800009");
    EXPECT_EQ(zh.result.xzzh_dwjc_yjlx, "按比例");
    EXPECT_EQ(zh.result.xzzh_grjc_yjlx, "按标准");
    EXPECT_DOUBLE_EQ(zh.result.xzzh_dwbl, 0.02);
    EXPECT_DOUBLE_EQ(zh.result.xzzh_grbl, 15);
    EXPECT_DOUBLE_EQ(zh.result.xzzh_grbl_dw, 0.5);
    EXPECT_DOUBLE_EQ(zh.result.xzzh_ye, 1000.3);
    EXPECT_DOUBLE_EQ(zh.result.xzzh_dwbje, 600.1);
    EXPECT_DOUBLE_EQ(zh.result.xzzh_grbje, 400.2);
    EXPECT_DOUBLE_EQ(zh.result.xzzh_gblx_gr, 12.34);
    EXPECT_EQ(zh.result.xz_fwlx, "房改房");
    EXPECT_EQ(choosers.requests.back().preset, p);
    EXPECT_EQ(choosers.requests.back().query, registry::account_chooser_query(p));
}

// Three calls cover three cases: a cancel, a key of 0, and a call with no answer left. Each yields
// Nothing with a zero key and an empty bank account. Every call is still recorded, which makes
// three requests.
TEST(Choosers, CancelKeyZeroAndUnscriptedChooseNothing) {
    ChooserData d;
    ScriptedChoosers choosers(d.root.db);
    const auto p = preset("到户", "阳光小区", "1幢", "1-1-101", "定期", "");
    choosers.answer_cancel();
    choosers.answer_key(0);  // the account received with the number 0 is listed but reads as no choice
    for (int i = 0; i < 3; ++i) {
        auto got = choosers.account(p);
        EXPECT_EQ(got.outcome, Chosen::Nothing) << i;
        EXPECT_EQ(got.result.xzzh_zhbh, 0);
        EXPECT_EQ(got.result.xzzh_yhzh, "");
    }
    EXPECT_EQ(choosers.requests.size(), 3u);
}

// Key 5 belongs to another household, so it is absent from this preset's list. Choosing it throws
// logic_error instead of returning a result.
TEST(Choosers, AScriptedKeyTheListLacksIsATestError) {
    ChooserData d;
    ScriptedChoosers choosers(d.root.db);
    choosers.answer_key(5);  // another household's account
    EXPECT_THROW(choosers.account(preset("到户", "阳光小区", "1幢", "1-1-101", "定期", "")), std::logic_error);
}
