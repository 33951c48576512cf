/*
 * Checks store::CodeTables, which answers code-to-name, name-to-code, rate and list lookups from
 * the code tables in the test database that DataRoot provides. Missing entries give an empty
 * string, or "0" for a rate, rather than an error. Each CodeTables object reads a table once and
 * keeps answering from what it read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/code_tables.h"
#include "support/data_root_fixture.h"

using store::NameTable;
using testing_support::DataRoot;

TEST(CodeTables, LookupsFindTheFirstRowOrGiveTheEmptyValue) {
    DataRoot root;
    // A purpose stored without its zero, as a number column would have kept it.
    root.db.exec("INSERT INTO zqytdmk (dm, mc) VALUES ('5', '电梯更新')");
    store::CodeTables codes(root.db);
    struct Case {
        const char* what;
        std::string got;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"rate found", codes.rate("三个月定期存款"), "1.1"},
        {"rate of a plain number", codes.rate("活期存款"), "0.35"},
        {"rate not found", codes.rate("七年定期存款"), "0"},
        {"purpose by code", codes.purpose_name("09"), "房屋维修"},
        {"purpose by one-digit code", codes.purpose_name("9"), "房屋维修"},
        {"purpose not found", codes.purpose_name("12"), ""},
        {"purpose code keeps its zero", codes.purpose_code("房屋维修"), "09"},
        {"purpose code made two digits", codes.purpose_code("电梯更新"), "05"},
        {"purpose code not found", codes.purpose_code("房屋维"), ""},
        {"name by code", codes.name_of(NameTable::Fwlx, "03"), "商品房"},
        {"name not found", codes.name_of(NameTable::Zjlx, "77"), ""},
        {"code by name", codes.code_of(NameTable::Ywlx, "结息"), "04"},
        {"code not found", codes.code_of(NameTable::Dwzjlx, "身份证"), ""},
    };
    // Each case carries its own label, so a failure names the lookup that went wrong.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

    // A six-digit nature code yields three names, one per level. A code that matches nothing
    // yields three empty strings.
    auto nature = codes.nature_names("100203");
    EXPECT_EQ(nature, (std::array<std::string, 3>{"国家机关", "省级", "私营"}));
    EXPECT_EQ(codes.nature_names("99"), (std::array<std::string, 3>{}));
}

TEST(CodeTables, ListsKeepTextCodesAndTheirOrder) {
    DataRoot root;
    store::CodeTables codes(root.db);
    // 09 is text: a numeric filter would drop it.
    EXPECT_EQ(codes.withdrawal_purposes(), (std::vector<std::string>{"房屋维修", "住房基金转入", "其他支取"}));
    EXPECT_EQ(codes.categories().front(), "活期存款");
    EXPECT_EQ(codes.categories().size(), 8u);
    // Items are formatted as code, colon, name.
    EXPECT_EQ(codes.nature_items(1).front(), "10:国家机关");

    std::vector<std::string> names;
    for (const auto& r : codes.by_name(NameTable::Ywlx)) names.push_back(r.name);
    // by_name orders the six rows by name and by_code orders the same rows by code.
    EXPECT_EQ(names, (std::vector<std::string>{"冲账", "缴存", "结息", "销户", "支取", "转存"}));
    std::vector<std::string> dms;
    for (const auto& r : codes.by_code(NameTable::Ywlx)) dms.push_back(r.code);
    EXPECT_EQ(dms, (std::vector<std::string>{"01", "02", "03", "04", "05", "06"}));
}

TEST(CodeTables, EachTableIsReadOncePerOperation) {
    DataRoot root;
    store::CodeTables codes(root.db);
    EXPECT_EQ(codes.name_of(NameTable::Fwlx, "03"), "商品房");
    // The table is dropped after the first lookup. The same object still answers from its earlier
    // read, while a new object must read again and fails with DbError.
    root.db.exec("DROP TABLE fwlx");
    EXPECT_EQ(codes.name_of(NameTable::Fwlx, "01"), "房改房");  // kept from the first read
    store::CodeTables next(root.db);
    EXPECT_THROW(next.name_of(NameTable::Fwlx, "01"), store::DbError);
}
