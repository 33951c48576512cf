/*
 * Tests registry::receive_household_database, which receives a household database file into the
 * tables jbxx_xqxxk, jbxx_zxxk and jbxx_hxxk. Each test builds a fresh Fixture over a DataRoot and
 * queues the answer to the confirmation prompt. It then calls the import and checks the prompter's
 * last message and the stored rows. Refusal cases compare a full dump taken before and after the
 * call, so a partial write would show up. Inputs are either fixture files used as they are, or
 * copies made by patched, which overwrites bytes inside a fixture without changing its length so
 * the rest of the file stays where it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "registry/household_import.h"
#include "store/archiver.h"
#include "store/sqlite.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"

namespace fs = std::filesystem;
using testing_support::DataRoot;

namespace {

std::string fixture(const std::string& name) { return std::string(PALVOR_SOURCE_DIR) + "/tests/data/" + name; }
// Reinterprets the char16_t units as raw bytes, two per unit in the host's byte order, so the
// result can be searched for in a file's stored text; u"1号楼" gives six bytes.
std::string utf16(const std::u16string& s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size() * 2); }

// A copy of a fixture with stored bytes overwritten in place: each pattern must occur once, and
// its replacement goes over its bytes from `at` on.
struct Edit {
    std::string pattern;
    std::size_t at;
    std::string replacement;
};
// Reads the whole fixture, applies the edits in order, each at the first match of its pattern,
// writes the result to target and returns target so a call can be used inline.
fs::path patched(const fs::path& target, const std::string& source, const std::vector<Edit>& edits) {
    std::string bytes = testing_support::read_file(fixture(source));
    for (const Edit& e : edits) {
        const auto pos = bytes.find(e.pattern);
        EXPECT_NE(pos, std::string::npos);
        // A second match would make the edit ambiguous, so each pattern has to be unique in the
        // file.
        EXPECT_EQ(bytes.find(e.pattern, pos + 1), std::string::npos);
        // Replacing exactly replacement.size() bytes keeps the file length, and with it every
        // later offset, unchanged; for kFirstRowStoreys with at = 6 the write skips the six bytes
        // of "1号楼" and lands on the storeys digit "6".
        bytes.replace(pos + e.at, e.replacement.size(), e.replacement);
    }
    testing_support::write_file(target, bytes);
    return target;
}
fs::path patched(const fs::path& target, const std::string& source, const std::string& pattern, std::size_t at,
                 const std::string& replacement) {
    return patched(target, source, std::vector<Edit>{{pattern, at, replacement}});
}

// Storeys of the first row (building 1) replaced by `storeys`, one character.
const std::string kFirstRowStoreys = utf16(u"1号楼6住宅1") + "\xff\xfe" "101";

// Each Fixture owns its own DataRoot, so every test and every case in a table starts from its own
// database with the unit identity loaded.
struct Fixture {
    DataRoot root;
    Fixture() { store::load_unit_identity(root.state, root.db); }  // unit 000001

    bool receive(const fs::path& file) {
        // The import asks for confirmation before doing anything, so the Yes answer must be queued
        // before the call; the first message is that question and the last is the result.
        root.prompter.answer(ui::Button::Yes);
        return registry::receive_household_database(root.session, file.string());
    }
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> out;
        auto st = root.db.prepare(sql);
        while (st.step()) {
            std::string line;
            // Columns are joined with "|" and no trailing separator, the form the expected vectors
            // are written in.
            for (int c = 0; c < st.column_count(); ++c) line += (c ? "|" : "") + st.text(c);
            out.push_back(line);
        }
        return out;
    }
    // Every stored value of the registry and unit tables, NULL told apart, sort keys included.
    std::string dump() {
        std::string out;
        // Listing jbxx_dwxxk too means that a refused import which set a flag on the unit row
        // would also change the dump.
        for (const char* t : {"jbxx_xqxxk", "jbxx_zxxk", "jbxx_hxxk", "jbxx_dwxxk"}) {
            auto st = root.db.prepare(std::string("SELECT * FROM ") + t + " ORDER BY rowid");
            while (st.step()) {
                // Quoting each value and spelling out NULL lets an empty string and a NULL differ
                // in the dump.
                for (int c = 0; c < st.column_count(); ++c) out += (st.is_null(c) ? "NULL" : "'" + st.text(c) + "'") + "|";
                out += "\n";
            }
        }
        return out;
    }
};

// The success message reports how many communities, buildings and households were added;
// households_small.mdb adds 2, 3 and 8 into an empty registry, and a repeat adds none.
const char* kReference = "接收用户信息成功！共更新小区信息2条！\n\n 幢信息3条！户信息8条！";
const char* kNothingNew = "接收用户信息成功！共更新小区信息0条！\n\n 幢信息0条！户信息0条！";

}  // namespace

TEST(HouseholdImport, TheReferenceFileAddsWhatIsMissingOnce) {
    Fixture f;
    // Snapshot of the unit row, compared with the row after the import at the end of the checks.
    const std::string flags_before = f.rows("SELECT * FROM jbxx_dwxxk").front();
    ASSERT_TRUE(f.receive(fixture("households_small.mdb"))) << f.root.prompter.last_text();
    const ui::Message& question = f.root.prompter.messages.front();
    EXPECT_EQ(question.caption, "接收确认");
    EXPECT_EQ(question.text,
              "注意：执行此功能会将本系统中的现有的小区、幢、户的信息全部或部分更新！！！\n\n请谨慎处理。确定要接收吗？");
    EXPECT_EQ(question.default_button, ui::Button::No);
    EXPECT_EQ(f.root.prompter.last_text(), kReference);
    EXPECT_EQ(f.root.prompter.last_caption(), "提示信息");
    // Besides updating the tables, the import leaves a copy of the received database at this
    // staging path, which the second receive below reads back.
    EXPECT_TRUE(fs::exists(f.root.dir / "download/xzjbxx/data/zfzj_xz_jbxx.mdb"));

    EXPECT_EQ(f.rows("SELECT xqbh, xqmc, xqdz, dwdjh FROM jbxx_xqxxk ORDER BY xqbh"),
              (std::vector<std::string>{"1|阳光花园|幸福路88号|000001", "2|翠湖苑|湖滨大道12号|000001"}));
    // Each building's total equals area times unit price: 3600 × 3200 = 11520000 and 12888.88 ×
    // 3500.5 = 45117524.44.
    EXPECT_EQ(f.rows("SELECT zbh, zmc, zlx, zcs, slzmj, sldj, slzje, fwlx, dwdjh, xqbh FROM jbxx_zxxk ORDER BY zbh"),
              (std::vector<std::string>{"1|1号楼|高层|6|3600|3200|11520000|住宅|000001|1",
                                        "2|2号楼|高层|11|6820.5|4500|30692250|商住楼|000001|1",
                                        "3|3号楼|高层|18|12888.88|3500.5|45117524.44|非住宅|000001|2"}));
    // The room name joins unit, storey and room number with hyphens, so household 3, which has no
    // storey, gets "2单元--102".
    EXPECT_EQ(f.rows("SELECT hbh, fhxm, dyh, cg, fh, hzxm, hzzjlx, hzzjh, fwlx, xqbh, zbh FROM jbxx_hxxk WHERE hbh IN "
                     "(3, 7) ORDER BY hbh"),
              (std::vector<std::string>{"3|2单元--102|2单元||102|王喆|军官证|军字第2011001号|商品房|1|1",
                                        "7|1单元-1-101|1单元|1|101|周九|公民身份证|330106196806060055|商品房|2|3"}));
    auto prices = f.root.db.prepare("SELECT jzmj, fgcbj, dj, zj FROM jbxx_hxxk WHERE hbh = 4");
    ASSERT_TRUE(prices.step());
    EXPECT_EQ(prices.real(0), 116.72);
    EXPECT_EQ(prices.real(1), 8229.87);  // 单价 goes into both prices, exactly
    EXPECT_EQ(prices.real(2), 8229.87);
    // 116.72 × 8229.87 is 960590.4264, which matches this total to the cent.
    EXPECT_EQ(prices.real(3), 960590.43);
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_hxxk"), 8);
    // The owners' inserts write the names' sort keys; no received flag is set.
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_xqxxk WHERE xqmc_px IS NULL"), 0);
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_zxxk WHERE zmc_px IS NULL"), 0);
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_hxxk WHERE fhxm_px IS NULL"), 0);
    EXPECT_EQ(f.rows("SELECT * FROM jbxx_dwxxk").front(), flags_before);

    // The dump after the first import is the reference for the repeat, which must add nothing and
    // leave every value, sort keys included, as it was.
    const std::string after_first = f.dump();
    // Again, choosing the staged working database itself.
    ASSERT_TRUE(f.receive(f.root.dir / "download/xzjbxx/data/zfzj_xz_jbxx.mdb")) << f.root.prompter.last_text();
    EXPECT_EQ(f.root.prompter.last_text(), kNothingNew);
    EXPECT_EQ(f.dump(), after_first);
}

TEST(HouseholdImport, ExistingRecordsStayAsTheyAre) {
    Fixture f;
    // Rows carrying the file's numbers 1, 2 and 5 but different contents, inserted before the
    // import so it finds them already present.
    f.root.db.exec(
        "INSERT INTO jbxx_xqxxk (xqbh, xqmc, xqdz, dwdjh) VALUES (1, '旧小区', '旧址', '000001');"
        "INSERT INTO jbxx_zxxk (zbh, zmc, zlx, zcs, xqbh, dwdjh) VALUES (2, '旧幢', '多层', 5, 1, '000001');"
        "INSERT INTO jbxx_hxxk (hbh, fhxm, xqbh, zbh, dwdjh) VALUES (5, '旧户', 1, 2, '000001')");
    ASSERT_TRUE(f.receive(fixture("households_small.mdb"))) << f.root.prompter.last_text();
    // One record of each kind already exists, so each count is one lower than kReference's 2, 3
    // and 8.
    EXPECT_EQ(f.root.prompter.last_text(), "接收用户信息成功！共更新小区信息1条！\n\n 幢信息2条！户信息7条！");
    // The community keeps its old name and the building and household below keep their old fields,
    // so records matched by number are skipped, not overwritten.
    EXPECT_EQ(f.rows("SELECT xqbh, xqmc FROM jbxx_xqxxk ORDER BY xqbh"),
              (std::vector<std::string>{"1|旧小区", "2|翠湖苑"}));
    EXPECT_EQ(f.rows("SELECT zmc, zlx, zcs FROM jbxx_zxxk WHERE zbh = 2"), std::vector<std::string>{"旧幢|多层|5"});
    EXPECT_EQ(f.rows("SELECT fhxm FROM jbxx_hxxk WHERE hbh = 5"), std::vector<std::string>{"旧户"});
}

TEST(HouseholdImport, NumbersCompareAsNumbersAndBlankStoreysReadAsZero) {
    Fixture f;
    // The first row's 字段1 "1" becomes "05": its bytes and the first character of 单元 are
    // overwritten, and 单元's start (0x48 in the table of text offsets that ends the row, after
    // its phone number) moves two bytes on, leaving 单元 "单元".
    const std::string offsets_tail =
        "\xff\xfe" "13800000001" + std::string("\xaa\0\xaa\0\x9d\0\x97\0\x83\0\x79\0\x75\0\x70\0\x6e\0\x6a\0"
                                                "\x68\0\x62\0\x56\0\x4e\0\x48\0\x46\0\x0f\0",
                                                34);
    // The first edit writes "05" over the household number's stored text, and the second moves one
    // text offset to match; 13 + 28 passes the two marker bytes, the eleven phone digits and
    // fourteen two-byte offsets.
    const fs::path five = patched(f.root.dir / "05.mdb", "households_small.mdb",
                                  {{utf16(u"11单元"), 0, utf16(u"05")}, {offsets_tail, 13 + 28, std::string("\x4a", 1)}});
    EXPECT_FALSE(f.receive(five));
    // "05" and row 5's "5" are the same number once parsed, so the import reports a duplicate
    // instead of taking two households.
    EXPECT_EQ(f.root.prompter.last_text(), "户编号重复!(05)");  // row 5 holds "5"

    // A single space written over building 1's storeys digit makes that value blank.
    ASSERT_TRUE(f.receive(patched(f.root.dir / "blank.mdb", "households_small.mdb", kFirstRowStoreys, 6, utf16(u" "))))
        << f.root.prompter.last_text();
    // Blank storeys are stored as 0 rather than refused, unlike the "x" case in the refusal table.
    EXPECT_EQ(f.rows("SELECT zcs FROM jbxx_zxxk WHERE zbh = 1"), std::vector<std::string>{"0"});
}

TEST(HouseholdImport, RefusalsChangeNothing) {
    // One refusal: how to make the input file, the exact message expected, and SQL that seeds the
    // registry first; an empty registry_sql seeds nothing.
    struct Case {
        std::string name;
        std::function<fs::path(const fs::path& dir)> file;
        std::string message;
        std::string registry_sql;  // what the registry holds before
    };
    // Turns a fixture name into a file factory that ignores the case's directory and returns the
    // checked-in file as it is.
    auto copy = [](const std::string& name) { return [name](const fs::path&) { return fs::path(fixture(name)); }; };
    const std::vector<Case> cases = {
        {"duplicate", copy("households_dup.mdb"), "户编号重复!(5)"},
        {"24 columns", copy("households_24cols.mdb"), "接收文件中可接收表的字段总数不对！不能接收数据!"},
        {"column order", copy("households_badorder.mdb"), "接收文件可接收表的字段顺序非法(1)！不能接收数据!"},
        {"other table", copy("households_othertable.mdb"), "接收文件中表名非法（数据库中没有此表），不能读入数据！"},
        {"null number", copy("households_emptynum.mdb"), "接收文件中ID为4的记录中幢编号不是有效数值，不能接收数据！"},
        {"blank household number",
         [](const fs::path& d) { return patched(d / "h.mdb", "households_small.mdb", utf16(u"11单元"), 0, utf16(u" ")); },
         "接收文件中ID为1的记录中字段1不是有效数值，不能接收数据！"},
        {"storeys not a number",
         [](const fs::path& d) {
             return patched(d / "s.mdb", "households_small.mdb", kFirstRowStoreys, 6, utf16(u"x"));
         },
         "接收文件中ID为1的记录中层数不是有效数值，不能接收数据！"},
        {"price not a number",
         [](const fs::path& d) {
             // Household 4's price is stored as an eight-byte double, so it is found by its
             // host-order bytes and overwritten with a NaN of the same size.
             double price = 8229.87, nan = std::numeric_limits<double>::quiet_NaN();
             std::string from(8, '\0'), to(8, '\0');
             std::memcpy(from.data(), &price, 8);
             std::memcpy(to.data(), &nan, 8);
             return patched(d / "p.mdb", "households_small.mdb", from, 0, to);
         },
         "接收文件中ID为4的记录中单价不是有效数值，不能接收数据！"},
        {"registered household missing", copy("households_small.mdb"), "户编号非法!(9)",
         "INSERT INTO jbxx_hxxk (hbh, fhxm, xqbh, zbh) VALUES (9, '九', 1, 1)"},
        {"building of another community", copy("households_small.mdb"),
         "接收文件中幢编号(3)在本系统中属于其他小区，不能接收数据！",
         "INSERT INTO jbxx_zxxk (zbh, zmc, xqbh) VALUES (3, '三', 1)"},
        {"household of another building", copy("households_small.mdb"),
         "接收文件中户编号(7)在本系统中属于其他幢，不能接收数据！",
         "INSERT INTO jbxx_hxxk (hbh, fhxm, xqbh, zbh) VALUES (7, '七', 1, 1)"},
        {"truncated",
         [](const fs::path& d) {
             std::string bytes = testing_support::read_file(fixture("households_small.mdb"));
             // Dropping the last 4096 bytes leaves a file whose rows cannot be read, which the
             // message reports as 8 expected and 0 read.
             testing_support::write_file(d / "cut.mdb", bytes.substr(0, bytes.size() - 4096));  // its data page
             return d / "cut.mdb";
         },
         "接收文件不完整（应有8条，只读到0条），不能接收数据！"},
        {"not an Access database",
         [](const fs::path& d) {
             testing_support::write_file(d / "x.mdb", "not a database");
             return d / "x.mdb";
         },
         "接收文件中表名非法（文件不是Access数据库），不能读入数据！"},
        {"other file type",
         [](const fs::path& d) {
             // The content is a valid fixture, so this refusal comes from the .txt name alone.
             fs::copy_file(fixture("households_small.mdb"), d / "h.txt");
             return d / "h.txt";
         },
         "文件类型错误，不能下载数据！"},
        {"missing file", [](const fs::path& d) { return d / "none.mdb"; }, "下载文件不存在！"},
    };
    // Each case gets its own Fixture, so a row seeded for one case cannot reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        if (!c.registry_sql.empty()) f.root.db.exec(c.registry_sql);
        // Snapshot after seeding and before the call; equality afterwards shows that the refusal
        // wrote nothing to any of the four tables.
        const std::string before = f.dump();
        const fs::path file = c.file(f.root.dir.path());
        EXPECT_FALSE(f.receive(file));
        EXPECT_EQ(f.root.prompter.last_text(), c.message);
        EXPECT_EQ(f.dump(), before);
    }
}

TEST(HouseholdImport, AnArchiveMustHoldTheDatabase) {
    Fixture f;
    store::Archiver arj(f.root.state.data_root);
    // Packing and unpacking depend on the arj tool, so the test is skipped where Archiver reports
    // it missing.
    if (!arj.available()) GTEST_SKIP() << "arj not installed";
    fs::create_directories(f.root.dir / "in");
    // Stored under the upper-case name, and the import below still finds the database inside the
    // archive.
    fs::copy_file(fixture("households_small.mdb"), f.root.dir / "in/ZFZJ_XZ_JBXX.MDB");  // as DOS stores names
    fs::copy_file(fixture("households_small.mdb"), f.root.dir / "in/other.mdb");
    // An archive holding the same database under another name, which the import refuses.
    arj.pack_files(f.root.dir / "without.arj", {f.root.dir / "in/other.mdb"});
    EXPECT_FALSE(f.receive(f.root.dir / "without.arj"));
    EXPECT_EQ(f.root.prompter.last_text(), "磁盘中的数据不是可下载的数据！");

    arj.pack_files(f.root.dir / "000001_hxx.arj", {f.root.dir / "in/ZFZJ_XZ_JBXX.MDB"});
    ASSERT_TRUE(f.receive(f.root.dir / "000001_hxx.arj")) << f.root.prompter.last_text();
    EXPECT_EQ(f.root.prompter.last_text(), kReference);
    // The archive itself, not only the unpacked database, is kept under download/xzjbxx.
    EXPECT_TRUE(fs::exists(f.root.dir / "download/xzjbxx/000001_hxx.arj"));
}

TEST(HouseholdImport, NoFileOrNoConfirmationDoesNothingAndACallerMayRollBack) {
    Fixture f;
    // An empty file name is refused with a hint and no import.
    EXPECT_FALSE(registry::receive_household_database(f.root.session, ""));
    EXPECT_EQ(f.root.prompter.last_text(), "请先选择接收文件名称！");
    EXPECT_EQ(f.root.prompter.last_caption(), "提示");
    // The dialog settings come from the import module, so the title and the *.mdb filter are
    // checked here without opening a dialog.
    const ui::FileChoice choice = registry::household_database_choice();
    EXPECT_EQ(choice.title, "选择接收文件名称");
    EXPECT_NE(choice.filter.find("(*.mdb)"), std::string::npos);
    f.root.prompter.answer(ui::Button::No);
    bool confirmed = false;
    // The callback passed here runs only after the user confirms; with No queued it stays uncalled
    // and no household is written.
    EXPECT_FALSE(registry::receive_household_database(f.root.session, fixture("households_small.mdb"),
                                                      [&] { confirmed = true; }));
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_hxxk"), 0);

    {
        store::Transaction outer(f.root.db);  // the import nests in it and goes with it
        ASSERT_TRUE(f.receive(fixture("households_small.mdb")));
        EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_hxxk"), 8);
    }
    // Leaving the block ends outer without a commit, and the 8 households the import wrote are
    // gone again.
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_hxxk"), 0);
}
