/*
 * Tests the reader for Access databases, using fixture files from the source tree and files built
 * to be wrong. AccessTable opens one table by name and gives its columns and rows, with values
 * read as text, as numbers or as NULL; access_table_names lists the tables. Any file that cannot
 * be read as the wanted table must raise AccessError with a kind saying why. A cut-off file must
 * either be refused or report itself incomplete.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/format.h"
#include "store/mdb_reader.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using store::AccessError;
using store::AccessTable;

namespace {

const std::string kTable = "公共维修基金基本信息";

// Fixtures are found under the directory given by PALVOR_SOURCE_DIR, not the working directory.
std::string fixture(const std::string& name) { return std::string(PALVOR_SOURCE_DIR) + "/tests/data/" + name; }

// The kind of error reading `path` gives; -1 when it reads.
int error_kind(const std::string& path, const std::string& table = kTable) {
    try {
        // Construction alone opens and reads the table, so reaching the next line means no error.
        AccessTable t(path, table);
        return -1;
    } catch (const AccessError& e) {
        return e.kind();
    }
}

}  // namespace

TEST(AccessReader, ReadsNamesTextNumbersAndDatesAsStored) {
    EXPECT_EQ(store::access_table_names(fixture("households_small.mdb")), std::vector<std::string>{kTable});
    AccessTable t(fixture("households_small.mdb"), kTable);
    ASSERT_EQ(t.column_count(), 25);
    EXPECT_EQ(t.columns()[0].name, "ID");
    EXPECT_EQ(t.columns()[1].name, "字段1");
    EXPECT_EQ(t.columns()[24].name, "录入日期");
    EXPECT_EQ(t.columns()[24].type, store::AccessType::Date);
    EXPECT_EQ(t.column_index("id"), 0);  // ASCII names without regard to case, as Access matches them
    EXPECT_EQ(t.column_index("没有"), -1);
    ASSERT_EQ(t.row_count(), 8u);
    // complete() is true here because every declared row was read; the truncation test below looks
    // for the opposite case.
    EXPECT_TRUE(t.complete());

    auto third = t.row(2);
    EXPECT_EQ(third.text("字段1"), "3");
    EXPECT_EQ(third.text("户主姓名"), "王喆");  // 喆 is outside GB2312
    EXPECT_EQ(third.text("所在楼层"), "");
    EXPECT_FALSE(third.is_null("所在楼层"));  // an empty text is not NULL
    EXPECT_TRUE(t.row(0).is_null("备注"));
    EXPECT_EQ(t.row(1).text("备注"), "已缴清");
    EXPECT_EQ(t.row(0).text("录入日期"), "2023-03-15 09:30:00");
    EXPECT_EQ(t.row(7).text("录入日期"), "2023-12-31 23:59:59");

    // Doubles whose 16-digit text is not their value come out exactly.
    auto fourth = t.row(3);
    EXPECT_EQ(fourth.number("单价"), 8229.87);
    EXPECT_EQ(fourth.text("单价"), "8229.87");
    EXPECT_EQ(fourth.number("总价"), 960590.43);
    EXPECT_EQ(t.row(5).number("建筑面积"), 80.57);
    EXPECT_EQ(fourth.text("小区编号"), "1");
    EXPECT_EQ(fourth.number("幢编号"), 2);
    double storeys = 0;
    ASSERT_TRUE(fourth.try_number("层数", storeys));  // a text column holding digits
    EXPECT_EQ(storeys, 11);

    double total = 0, area = 0;
    for (std::size_t i = 0; i < t.row_count(); ++i) {
        total += t.row(i).number("总价");
        area += t.row(i).number("建筑面积");
    }
    // The eight 总价 values and the eight 建筑面积 values, summed as doubles, must round to these
    // two-decimal totals.
    EXPECT_EQ(palvor::format_money(total), "2949551.40");
    EXPECT_EQ(palvor::format_money(area), "676.96");
}

TEST(AccessReader, NullNumbersAndOddTextAreNoNumbers) {
    AccessTable t(fixture("households_emptynum.mdb"), kTable);
    double v = 1;
    EXPECT_TRUE(t.row(3).is_null("幢编号"));
    EXPECT_FALSE(t.row(3).try_number("幢编号", v));
    // For a NULL number, number() gives 0 and text() an empty string, while try_number() reports
    // failure.
    EXPECT_EQ(t.row(3).number("幢编号"), 0);
    EXPECT_EQ(t.row(3).text("幢编号"), "");
    EXPECT_FALSE(t.row(2).try_number("所在楼层", v));  // empty text
    EXPECT_FALSE(t.row(0).try_number("单元", v));      // "1单元"
    // Asking a row for a column it lacks throws palvor::Error rather than returning empty text.
    EXPECT_THROW(t.row(0).text("没有此字段"), palvor::Error);
}

TEST(AccessReader, NamesAreUtf8WhateverMdbiconvSays) {
    // MDBICONV is set only while the table is opened and is removed at once, so later tests run
    // without it; names and text must still come out as UTF-8.
    setenv("MDBICONV", "GB18030", 1);
    AccessTable t(fixture("households_small.mdb"), kTable);
    unsetenv("MDBICONV");
    EXPECT_EQ(t.columns()[1].name, "字段1");
    EXPECT_EQ(t.row(2).text("户主姓名"), "王喆");
}

TEST(AccessReader, WhatIsNoAccessTableIsAnErrorNeverACrash) {
    testing_support::TempDir dir;
    std::string page0(4096, '\0');
    page0[1] = 1;
    std::string noise(8192, '\0');
    // noise is filled with a repeating pattern of byte values below 251, with its first byte
    // zeroed.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919) % 251);
    noise[0] = 0;
    struct Case {
        std::string name;
        std::string bytes;
        int kind;
    };
    // The kinds listed here are not compared: the loop below only requires some AccessError for
    // each file.
    const std::vector<Case> cases = {
        {"empty.mdb", "", AccessError::NotAccess},
        {"text.mdb", "这不是数据库\n", AccessError::NotAccess},
        {"dbase.mdb", std::string("\x03\x7c\x0c\x0c", 4) + std::string(200, ' '), AccessError::NotAccess},
        {"zeros.mdb", page0, AccessError::NotAccess},
        {"noise.mdb", noise, AccessError::NotAccess},
    };
    for (const auto& c : cases) {
        testing_support::write_file(dir / c.name, c.bytes);
        // error_kind returns -1 only when the table opens, so any thrown AccessError passes.
        EXPECT_NE(error_kind((dir / c.name).string()), -1) << c.name;
    }
    EXPECT_EQ(error_kind((dir / "missing.mdb").string()), AccessError::Unreadable);
    EXPECT_EQ(error_kind(fixture("households_othertable.mdb")), AccessError::NoTable);
    try {
        AccessTable t(fixture("households_othertable.mdb"), kTable);
    } catch (const AccessError& e) {
        // kind_name() gives the kind as a sentence, here the one for a missing table.
        EXPECT_STREQ(e.kind_name(), "数据库中没有此表");
    }
}

TEST(AccessReader, ATruncatedDatabaseShowsItselfIncomplete) {
    testing_support::TempDir dir;
    const std::string whole = testing_support::read_file(fixture("households_small.mdb"));
    bool seen_short = false;
    // Cut after every page: each copy is refused or read with no more rows than it declares.
    for (std::size_t size = 4096; size < whole.size(); size += 4096) {
        const fs::path cut = dir / ("cut" + std::to_string(size) + ".mdb");
        testing_support::write_file(cut, whole.substr(0, size));
        try {
            AccessTable t(cut.string(), kTable);
            // The rows read may fall short of the count in the table's header but must never
            // exceed it.
            EXPECT_LE(t.row_count(), t.declared_row_count()) << size;
            if (!t.complete()) {
                EXPECT_EQ(t.declared_row_count(), 8u);
                seen_short = true;
            }
        } catch (const AccessError&) {
        }
    }
    // At least one cut must open yet come out incomplete; otherwise the loop would prove only
    // refusals.
    EXPECT_TRUE(seen_short);
}
