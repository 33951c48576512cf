/*
 * Tests the Paradox table reader against files built in a temporary directory by the writer in
 * tools::paradox, which takes columns, rows given as strings, a code page and a password.
 * ParadoxFile opens a .db file, checks its header and hands out record values through read(n,
 * values). Each value carries text, integer and number members as well as null and incomplete
 * flags. find_paradox_table looks a table up in a directory. The tests cover every field type,
 * NULLs, text encodings, refused files, name lookup, and memos kept in the companion .mb file,
 * which is patched by hand at byte offsets.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/gbk.h"
#include "store/paradox_reader.h"
#include "paradox_writer.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
namespace test_paradox = tools::paradox;
using store::ParadoxError;
using store::ParadoxFile;
using store::ParadoxType;
using store::ParadoxValue;

namespace {

// There is one column of each field type: XM holds 20 characters, LX is a BCD field of size 17
// with 2 decimals, and BZ holds 4 raw bytes.
const std::vector<test_paradox::Column> kEveryType = {
    {"XM", pxfAlpha, 20},   {"JE", pxfNumber},    {"YE", pxfCurrency}, {"LX", pxfBCD, 17, 2},
    {"CS", pxfShort},       {"HS", pxfLong},      {"ID", pxfAutoInc},  {"SFJQ", pxfLogical},
    {"RQ", pxfDate},        {"SJ", pxfTime},      {"LRSJ", pxfTimestamp}, {"BZ", pxfBytes, 4},
};

// Reads record n into a fresh vector, so each call returns only that record's values.
std::vector<ParadoxValue> record(ParadoxFile& f, int n) {
    std::vector<ParadoxValue> v;
    f.read(n, v);
    return v;
}

}  // namespace

TEST(ParadoxReader, ReadsHeaderAndEveryTypeFromItsBytes) {
    testing_support::TempDir dir;
    test_paradox::write(dir / "jbxx.db", kEveryType,
                        {{"王喆", "8229.87", "960590.43", "-123.45", "-7", "2147483647", "1", "1", "2023-03-15",
                          "09:30:05", "2023-12-31 23:59:59", "ab\x01z"},
                         {"李堃  ", "-0.1", "0", "0.05", "0", "-2147483647", "2", "0", "1900-02-28", "00:00:00",
                          "1999-01-01 00:00:01", "xy"}});
    ParadoxFile f(dir / "jbxx.db");
    const auto& h = f.header();
    EXPECT_EQ(h.record_count, 2);
    // The writer's default code page is 936, the GBK code page.
    EXPECT_EQ(h.code_page, 936);
    ASSERT_EQ(h.fields.size(), kEveryType.size());
    const std::vector<ParadoxType> types = {ParadoxType::Alpha, ParadoxType::Number, ParadoxType::Money,
                                            ParadoxType::Bcd,   ParadoxType::Short,  ParadoxType::Long,
                                            ParadoxType::AutoIncrement, ParadoxType::Logical, ParadoxType::Date,
                                            ParadoxType::Time,  ParadoxType::Timestamp, ParadoxType::Bytes};
    for (std::size_t i = 0; i < types.size(); ++i) EXPECT_EQ(h.fields[i].type, types[i]) << h.fields[i].name;
    EXPECT_EQ(h.fields[0].name, "XM");
    EXPECT_EQ(h.fields[0].size, 20);
    EXPECT_EQ(h.fields[3].decimals, 2);
    // field_index matches names without regard to case: LRSJ is the eleventh field, at index 10.
    EXPECT_EQ(f.field_index("lrsj"), 10);
    EXPECT_EQ(f.field_index("none"), -1);

    auto a = record(f, 0);
    for (const auto& v : a) EXPECT_FALSE(v.null);
    EXPECT_EQ(a[0].text, "王喆");
    EXPECT_EQ(a[1].number, 8229.87);  // the double as stored, not a rounded text
    EXPECT_EQ(a[2].number, 960590.43);
    // BCD values come back as text, not in number.
    EXPECT_EQ(a[3].text, "-123.45");
    EXPECT_EQ(a[4].integer, -7);
    EXPECT_EQ(a[5].integer, 2147483647);
    EXPECT_EQ(a[6].integer, 1);
    EXPECT_EQ(a[7].integer, 1);
    EXPECT_EQ(a[8].text, "2023-03-15");
    EXPECT_EQ(a[9].text, "09:30:05");
    // A time also carries milliseconds since midnight: 9 h 30 min 5 s is 34205 s, so the value is
    // 34205000.
    EXPECT_EQ(a[9].integer, 34205000);
    EXPECT_EQ(a[10].text, "2023-12-31 23:59:59");
    // Bytes are returned unchanged, control byte included, all four of them.
    EXPECT_EQ(a[11].text, std::string("ab\x01z", 4));

    auto b = record(f, 1);
    for (const auto& v : b) EXPECT_FALSE(v.null);  // zeros, false and midnight are values, not NULL
    // Trailing spaces in Alpha text are kept as written.
    EXPECT_EQ(b[0].text, "李堃  ");
    EXPECT_EQ(b[1].number, -0.1);
    EXPECT_EQ(b[2].number, 0.0);
    // The BCD text is only required to contain 0.05.
    EXPECT_EQ(b[3].text.find("0.05") != std::string::npos, true) << b[3].text;
    EXPECT_EQ(b[4].integer, 0);
    EXPECT_EQ(b[5].integer, -2147483647);
    EXPECT_EQ(b[7].integer, 0);
    EXPECT_EQ(b[8].text, "1900-02-28");
    EXPECT_EQ(b[9].text, "00:00:00");
    EXPECT_EQ(b[10].text, "1999-01-01 00:00:01");
}

TEST(ParadoxReader, NullOfEveryTypeIsNull) {
    testing_support::TempDir dir;
    // Row(n) is a row of n empty strings, which the writer stores as NULL in every field.
    test_paradox::write(dir / "empty.db", kEveryType, {test_paradox::Row(kEveryType.size())});
    ParadoxFile f(dir / "empty.db");
    auto v = record(f, 0);
    ASSERT_EQ(v.size(), kEveryType.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_TRUE(v[i].null) << kEveryType[i].name;
        EXPECT_EQ(v[i].text, "") << kEveryType[i].name;
        EXPECT_EQ(v[i].integer, 0) << kEveryType[i].name;  // never the smallest long
        EXPECT_EQ(v[i].number, 0.0) << kEveryType[i].name;
    }
}

TEST(ParadoxReader, TextWithoutCodePageIsGbkAndOtherCodePagesOnlyAscii) {
    testing_support::TempDir dir;
    const std::vector<test_paradox::Column> cols = {{"XM", pxfAlpha, 10}};
    // The last argument writes code page 0 into the header; the reader then takes the text as GBK
    // and still returns the Chinese name.
    test_paradox::write(dir / "none.db", cols, {{"张喆"}}, 0);
    ParadoxFile none(dir / "none.db");
    EXPECT_EQ(none.header().code_page, 0);
    EXPECT_EQ(record(none, 0)[0].text, "张喆");

    // Under code page 1252 the ASCII row reads, but a Chinese one must raise BadText instead of
    // being decoded.
    test_paradox::write(dir / "latin.db", cols, {{"abc"}, {"张"}}, 1252);
    ParadoxFile latin(dir / "latin.db");
    EXPECT_EQ(record(latin, 0)[0].text, "abc");
    std::vector<ParadoxValue> v;
    try {
        latin.read(1, v);
        FAIL() << "read text of an unknown code page";
    } catch (const ParadoxError& e) {
        EXPECT_EQ(e.kind(), ParadoxError::BadText);
    }
}

TEST(ParadoxReader, TruncatedEncryptedAndNonParadoxFilesAreRefused) {
    testing_support::TempDir dir;
    const std::vector<test_paradox::Column> cols = {{"ZH", pxfAlpha, 200}, {"JE", pxfNumber}};
    std::vector<test_paradox::Row> rows;
    // 200 rows of a 200-character column make a file far larger than its header, so cutting it in
    // half removes records that the header still declares.
    for (int i = 0; i < 200; ++i) rows.push_back({"账号" + std::to_string(i), std::to_string(i) + ".5"});
    test_paradox::write(dir / "full.db", cols, rows);
    const auto size = fs::file_size(dir / "full.db");
    fs::copy_file(dir / "full.db", dir / "cut.db");
    fs::resize_file(dir / "cut.db", size / 2);

    ParadoxFile full(dir / "full.db");
    std::vector<ParadoxValue> v;
    // The uncut file reads up to its last record, so the cut copy fails for its size alone.
    full.read(199, v);
    EXPECT_EQ(v[0].text, "账号199");

    // The writer's last argument sets a password, and the reader must refuse the file as
    // Encrypted.
    test_paradox::write(dir / "locked.db", cols, rows, 936, "secret");
    // 4096 bytes of 'x' give a file of some size but no Paradox header.
    testing_support::write_file(dir / "text.db", std::string(4096, 'x'));
    const std::vector<std::pair<std::string, ParadoxError::Kind>> bad = {{"cut.db", ParadoxError::Truncated},
                                                                        {"locked.db", ParadoxError::Encrypted},
                                                                        {"text.db", ParadoxError::NotParadox},
                                                                        {"absent.db", ParadoxError::Unreadable}};
    for (const auto& [name, kind] : bad) {
        try {
            ParadoxFile f(dir / name);
            ADD_FAILURE() << name << " opened";
        } catch (const ParadoxError& e) {
            EXPECT_EQ(e.kind(), kind) << name;
        }
    }
}

TEST(ParadoxReader, FindsTablesWithoutRegardToCase) {
    testing_support::TempDir dir;
    testing_support::write_file(dir / "JBXX_XQXXK.DB", "x");
    testing_support::write_file(dir / "passwd.db", "x");
    testing_support::write_file(dir / "jbxx_xqxxk.px", "x");
    // The match ignores the case of both name and suffix: a lower-case name finds JBXX_XQXXK.DB,
    // and PASSWD finds passwd.db.
    EXPECT_EQ(store::find_paradox_table(dir.path(), "jbxx_xqxxk").filename(), "JBXX_XQXXK.DB");
    EXPECT_EQ(store::find_paradox_table(dir.path(), "PASSWD").filename(), "passwd.db");
    // A prefix is not a match, and a directory that does not exist gives an empty path rather than
    // an error.
    EXPECT_TRUE(store::find_paradox_table(dir.path(), "jbxx").empty());
    EXPECT_TRUE(store::find_paradox_table(dir / "absent", "passwd").empty());
}

namespace {

// Writes the n low bytes of v at position at, least significant first.
void put_little(std::string& s, std::size_t at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s[at + std::size_t(i)] = char((v >> (8 * i)) & 0xff);
}

// Points the memo whose head is `head` at `offset` (with the entry's index in its low byte).
void point_memo(const fs::path& table, const std::string& head, std::uint32_t offset, std::uint32_t length) {
    // The record is found by its memo head, which the test writes as a run of letters found
    // nowhere else, and the pointer fields that follow the head are overwritten.
    std::string bytes = testing_support::read_file(table);
    const auto at = bytes.find(head);
    ASSERT_NE(at, std::string::npos);
    // The fields are four bytes of offset, four of length, then a two-byte value 1.
    put_little(bytes, at + head.size(), offset, 4);
    put_little(bytes, at + head.size() + 4, length, 4);
    put_little(bytes, at + head.size() + 8, 1, 2);
    testing_support::write_file(table, bytes);
}

}  // namespace

// Memos longer than the head kept in the record come from the .mb file: a block of their own, or
// an entry of a shared block. A body that is not there is marked, never made up.
TEST(ParadoxReader, LongMemosComeFromTheMbFile) {
    testing_support::TempDir dir;
    // SM has size 21 in the record, which keeps a head of 11 bytes, so longer memos need the .mb
    // file.
    const std::vector<test_paradox::Column> cols = {{"DM", pxfAlpha, 4}, {"SM", pxfMemoBLOb, 21}};
    const std::string own = "AAAAAAAAAAA" + std::string(289, 'a') + "尾";  // head of 11 bytes
    const std::string shared = "BBBBBBBBBBB" + std::string(20, 'b');
    test_paradox::write(dir / "dm.db", cols,
                        {{"1", "短说明"}, {"2", own.substr(0, 11)}, {"3", shared.substr(0, 11)}, {"4", "CCCCCCCCCCC"}});
    const std::string own_gbk = gbk::from_utf8(own);
    // The length counts GBK bytes: 11 + 289 + 2 for 尾 gives 302. The low byte 0xff goes with the
    // block of its own at 4096, while the low byte 2 below names entry 2 of the shared block at
    // 8192.
    point_memo(dir / "dm.db", "AAAAAAAAAAA", 4096 | 0xff, std::uint32_t(own_gbk.size()));
    point_memo(dir / "dm.db", "BBBBBBBBBBB", 8192 | 2, std::uint32_t(shared.size()));
    point_memo(dir / "dm.db", "CCCCCCCCCCC", 65536 | 0xff, 40);  // past the end of the file
    {
        ParadoxFile without(dir / "dm.db");
        // Without DM.MB the long memo is flagged incomplete rather than cut to its head.
        EXPECT_TRUE(record(without, 1)[1].incomplete);
    }

    // There are three 4096-byte blocks: block 0 is left zero, 4096 holds the memo's own block and
    // 8192 the shared one.
    std::string mb(3 * 4096, '\0');
    // The first byte of each block marks its kind: 2 for the memo's own block, and 3 below for the
    // shared one.
    mb[4096] = 2;
    put_little(mb, 4097, 1, 2);
    // After the kind byte and a two-byte 1 comes the length at 4099, with the body from 4105.
    put_little(mb, 4099, std::uint32_t(own_gbk.size()), 4);
    mb.replace(4105, own_gbk.size(), own_gbk);
    mb[8192] = 3;
    // Entry 2 of the shared block: body at 16 * 5, 31 bytes = (2 - 1) * 16 + 15.
    mb[8192 + 12 + 2 * 5] = 5;
    mb[8192 + 12 + 2 * 5 + 1] = 2;
    mb[8192 + 12 + 2 * 5 + 4] = 15;
    mb.replace(8192 + 80, shared.size(), shared);
    // The file is named in capitals while the table is dm.db, so the reader must find it without
    // regard to case.
    testing_support::write_file(dir / "DM.MB", mb);

    ParadoxFile f(dir / "dm.db");
    EXPECT_EQ(gbk::to_utf8(record(f, 0)[1].text), "短说明");
    // Memo text is compared after gbk::to_utf8, so it comes back as the file's GBK bytes.
    EXPECT_EQ(gbk::to_utf8(record(f, 1)[1].text), own);
    EXPECT_EQ(record(f, 2)[1].text, shared);
    EXPECT_FALSE(record(f, 2)[1].incomplete);
    // Offset 65536 lies past the 12288 bytes of DM.MB, so this memo stays incomplete.
    EXPECT_TRUE(record(f, 3)[1].incomplete);
}
