/*
 * Tests CommunityRegistry directly against a fresh DataRoot whose unit identity is loaded first.
 * The cases cover number proposal, the add checks with their message and field, exact storage of
 * names with quotes, the rule that modify only checks renames, search by each sort key, GBK name
 * order, and the building check that guards deletion. The Fixture's add wrapper defaults the
 * address to empty, and count reads the table's row count.
 */
#include <gtest/gtest.h>

#include "store/unit_identity.h"
#include "registry/community_registry.h"
#include "support/data_root_fixture.h"

using registry::CommunityRegistry;
using registry::CommunitySort;
using testing_support::DataRoot;

namespace {

struct Fixture {
    DataRoot root;
    CommunityRegistry reg{root.db, root.state};
    // The unit identity must be loaded before adding, because added rows are stamped with its unit
    // number, as checked at the end of NumbersContinueFromTheLargest.
    Fixture() { store::load_unit_identity(root.state, root.db); }
    std::optional<registry::Refusal> add(const std::string& number, std::string name, const std::string& address = "") {
        return reg.add(number, name, address);
    }
    long long count() { return root.db.scalar_int("SELECT count(*) FROM jbxx_xqxxk"); }
};

}  // namespace

// next_number is one past the largest stored number. With 1, 2 and 5 stored it is 6. Adding 3
// leaves it at 6. Removing 5 leaves 3 as the largest, so it drops to 4.
TEST(CommunityRegistry, NumbersContinueFromTheLargest) {
    Fixture f;
    EXPECT_EQ(f.reg.next_number(), 1);
    for (const char* n : {"1", "2", "5"}) ASSERT_FALSE(f.add(n, std::string("小区") + n));
    EXPECT_EQ(f.reg.next_number(), 6);
    EXPECT_FALSE(f.add("3", "小区3"));  // below the maximum is fine
    EXPECT_EQ(f.reg.next_number(), 6);
    f.reg.remove(5);
    EXPECT_EQ(f.reg.next_number(), 4);
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_xqxxk WHERE dwdjh = '000001'"), 3);
}

TEST(CommunityRegistry, AddRefusalsChangeNothing) {
    Fixture f;
    ASSERT_FALSE(f.add("1", "阳光小区"));
    struct Case {
        const char* number;
        const char* name;
        const char* message;
        registry::Refusal::Field field;
    };
    // Covers an empty number, a non-numeric number, a repeated number, a name of only spaces, and
    // a name equal to an existing one once the spaces are trimmed. Each refusal names the field to
    // return to.
    for (auto c : std::vector<Case>{{"", "新小区", "小区编号不能为空！", registry::Refusal::Number},
                                    {"1a", "新小区", "小区编号输入有误！", registry::Refusal::Number},
                                    {"1", "新小区", "小区编号重复！请重新录入！", registry::Refusal::Number},
                                    {"2", "   ", "小区名称不能为空！", registry::Refusal::Name},
                                    {"2", "  阳光小区 ", "小区名称重复！请重新录入！", registry::Refusal::Name}}) {
        auto r = f.add(c.number, c.name);
        ASSERT_TRUE(r) << c.number << c.name;
        EXPECT_EQ(r->message, c.message);
        EXPECT_EQ(r->field, c.field);
    }
    // None of the refused adds stored a row.
    EXPECT_EQ(f.count(), 1);
}

TEST(CommunityRegistry, NamesWithQuotesAreStoredAndFoundExactly) {
    Fixture f;
    std::string name = " O'Neil's 花园\"; DROP TABLE jbxx_xqxxk; -- ";
    // add trims the caller's string in place, which is why the name variable matches the trimmed
    // text on the next line.
    ASSERT_FALSE(f.reg.add("1", name, "路'1号"));
    EXPECT_EQ(name, "O'Neil's 花园\"; DROP TABLE jbxx_xqxxk; --");
    EXPECT_EQ(f.reg.find(1)->xqmc, name);
    EXPECT_EQ(f.reg.find(1)->xqdz, "路'1号");
    EXPECT_EQ(f.reg.search(CommunitySort::ByName, name).xqbh, 1);
    auto dup = f.add("2", name);
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup->message, "小区名称重复！请重新录入！");
}

// Keeping the old name skips the duplicate check, so the address alone is updated. A rename to a
// taken name is refused. An accepted rename is stored trimmed. An unknown number gets its own
// message.
TEST(CommunityRegistry, ModifyChecksOnlyRenames) {
    Fixture f;
    ASSERT_FALSE(f.add("1", "阳光小区"));
    ASSERT_FALSE(f.add("2", "幸福小区"));
    std::string same = "阳光小区";
    EXPECT_FALSE(f.reg.modify(1, "阳光小区", same, "新地址"));
    EXPECT_EQ(f.reg.find(1)->xqdz, "新地址");
    std::string taken = "幸福小区";
    auto r = f.reg.modify(1, "阳光小区", taken, "");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, "小区名称重复！请重新录入！");
    std::string renamed = " 阳光新城 ";
    EXPECT_FALSE(f.reg.modify(1, "阳光小区", renamed, ""));
    EXPECT_EQ(f.reg.find(1)->xqmc, "阳光新城");
    std::string gone = "x";
    r = f.reg.modify(9, "y", gone, "");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, "小区信息库中无编号为“9”的信息，不能修改保存！");
}

// By number the text must parse as an integer. By sequence the position starts at 0, so "0" finds
// the only row and "3" finds none. By name the match is exact, so a trailing space finds nothing.
TEST(CommunityRegistry, SearchByTheSortKey) {
    Fixture f;
    ASSERT_FALSE(f.add("7", "阳光小区"));
    struct Case {
        CommunitySort sort;
        const char* text;
        std::optional<long long> found;
        const char* message;
    };
    for (auto c : std::vector<Case>{{CommunitySort::ByNumber, "7", 7, ""},
                                    {CommunitySort::ByNumber, "", std::nullopt, "输入有误：小区编号必须是数值！"},
                                    {CommunitySort::ByNumber, "8", std::nullopt, "查无此编号!"},
                                    {CommunitySort::BySequence, "0", 7, ""},
                                    {CommunitySort::BySequence, "x", std::nullopt, "输入有误：小区序号必须是数值！"},
                                    {CommunitySort::BySequence, "3", std::nullopt, "查无此序号!"},
                                    {CommunitySort::ByName, "阳光小区", 7, ""},
                                    {CommunitySort::ByName, "阳光小区 ", std::nullopt, "查无此名称!"}}) {
        auto r = f.reg.search(c.sort, c.text);
        EXPECT_EQ(r.xqbh, c.found) << c.text;
        EXPECT_EQ(r.message, c.message) << c.text;
    }
}

// Rows arrive through add, through insert (which allows an equal name) and through a rename. The
// list SQL must still match an explicit GBK collation with xqbh as the tie-breaker, so 和平里 number
// 1 comes before number 8.
TEST(CommunityRegistry, NameOrderIsTheGbkOrderAfterAddInsertAndModify) {
    Fixture f;
    for (auto [n, name] : std::vector<std::pair<const char*, const char*>>{
             {"5", "幸福小区"}, {"3", "阳光小区"}, {"9", "ABC花园"}, {"1", "和平里"}, {"4", "한빛마을"}})
        ASSERT_FALSE(f.add(n, name));
    f.reg.insert({8, "和平里", ""});  // the centre's file may bring an equal name
    f.reg.insert({2, "长安", ""});
    std::string renamed = "阿里山庄";
    ASSERT_FALSE(f.reg.modify(3, "阳光小区", renamed, ""));

    auto order = [&](const std::string& sql) {
        std::vector<long long> out;
        auto st = f.root.db.prepare(sql);
        while (st.step()) out.push_back(st.integer("xqbh"));
        return out;
    };
    EXPECT_EQ(order(registry::community_list_sql(CommunitySort::ByName)),
              order("SELECT xqbh FROM jbxx_xqxxk ORDER BY xqmc COLLATE GBK, xqbh"));
    EXPECT_EQ(order(registry::community_list_sql(CommunitySort::ByName)), (std::vector<long long>{9, 3, 2, 1, 8, 5, 4}));
    // Of the two communities named 和平里, search returns the first in list order, which is number 1.
    EXPECT_EQ(f.reg.search(CommunitySort::ByName, "和平里").xqbh, 1);  // the first in list order
}

// Only building rows count. Community 2 has an account row but no building.
TEST(CommunityRegistry, BuildingsBlockDeletion) {
    Fixture f;
    ASSERT_FALSE(f.add("1", "阳光小区"));
    ASSERT_FALSE(f.add("2", "幸福小区"));
    f.root.db.exec("INSERT INTO jbxx_zxxk (zbh, zmc, xqbh) VALUES (1, '1幢', 1);"
                   "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, xqbh) VALUES (1, '001', '到小区', 2)");
    EXPECT_TRUE(f.reg.has_buildings(1));
    EXPECT_FALSE(f.reg.has_buildings(2));  // accounts do not count
}
