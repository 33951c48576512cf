/*
 * Tests the generator of a centre's download set. SetUp writes its seven DBF files for a small
 * model into a temporary directory, and each test reads them back with DbfReader. The tests check
 * field counts and positions, and that the kinds refer to each other's communities, buildings,
 * households and accounts using codes from the program's code tables. They also check that an
 * outside Python reader decodes the texts under cp936, that faulty variants change only what they
 * ask for, and that the archives hold the same files.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>

#include "centre_download.h"
#include "base/format.h"
#include "store/archiver.h"
#include "store/dbf_reader.h"
#include "base/errors.h"
#include "support/temp_dir.h"

using store::DbfReader;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;
using tools::DownloadKind;
namespace fs = std::filesystem;

namespace {

// Every owner level, several accounts per household (current, fixed, sealed), interest rows.
const tools::CentreSize kSize{.communities = 3, .buildings_per_community = 3, .households_per_building = 5,
                              .unit_accounts = 1, .accounts_per_community = 1, .accounts_per_building = 1,
                              .accounts_per_household = 3, .journal_rows = 500};

// The codes (first column) of one of the program's code tables.
std::set<std::string> codes(const std::string& table) {
    // A missing file leaves the stream failed and yields an empty set, so the membership checks
    // that use it fail instead of the helper throwing.
    std::ifstream in(std::string(PALVOR_SOURCE_DIR) + "/data/codes/" + table + ".csv");
    std::string line;
    std::getline(in, line);  // header
    std::set<std::string> out;
    while (std::getline(in, line)) out.insert(line.substr(0, line.find(',')));
    return out;
}

class CentreDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = download.write_set(dir.path());
        // One file per download kind; every test in this fixture reads from this set.
        ASSERT_EQ(made.size(), 7u);
    }
    DbfReader open(DownloadKind kind) const { return DbfReader((dir / tools::download_file_name(kind)).string()); }

    TempDir dir;
    tools::CentreDownload download{{"000123", "滨江市阳光房地产开发有限公司", "0101"}, kSize};
};

}  // namespace

TEST_F(CentreDownloadTest, FieldCountsAndPositionsAreThoseTheReceptionsCheck) {
    struct Case {
        DownloadKind kind;
        int fields;  // 0: not checked
        std::vector<std::pair<int, std::string>> at;  // 1-based positions
        const char* unit_field;
    };
    const Case cases[] = {
        {DownloadKind::Dwdjxx, 32, {{1, "dwbh"}, {3, "dwmc"}}, "dwbh"},
        {DownloadKind::Dwkhxx, 9, {{1, "dwbh"}, {7, "yhzh"}}, "dwbh"},
        {DownloadKind::Xqxx, 3, {{1, "blz10"}, {2, "xqmc"}, {3, "xqdz"}}, "blz10"},
        {DownloadKind::Zxx, 8, {{1, "blz10"}, {3, "zmc"}, {8, "slzje"}}, "blz10"},
        {DownloadKind::Hxx, 0, {}, "blz10"},
        {DownloadKind::Ckzhxx, 27, {{2, "dwbh"}, {15, "zh"}, {21, "ye"}}, "dwbh"},
        {DownloadKind::Ywls, 34, {{2, "dwbh"}, {4, "zh"}, {9, "ye"}}, "dwbh"},
    };
    // Fields the receptions look up by name; each must exist somewhere in the file, wherever it
    // stands.
    const std::map<DownloadKind, std::vector<std::string>> read_by_name = {
        {DownloadKind::Dwdjxx, {"zzjgdm", "dwxz", "djrq", "dwzjlx", "zjlx", "dwxzbm", "jbjgbh", "blz2", "fzrsfzhfb", "qt"}},
        {DownloadKind::Hxx, {"xqmc", "zmc", "fhmc", "hmc", "dy", "cg", "fh", "xm", "zjlx", "sfzh", "fwxz", "jzmj", "fgcbj", "dj"}},
        {DownloadKind::Ckzhxx, {"ckbh", "cczm_ffbz", "dqrq", "gblx_dw", "dwjc_yjlx", "grjc_yjlx", "grbje"}},
        {DownloadKind::Ywls, {"lsh", "ckh", "ywlx", "fsfs", "zqlxe", "czsj", "zh4", "dzbz", "fsyy", "czbj", "bzxx"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(tools::kind_code(c.kind));
        DbfReader in = open(c.kind);
        // Hxx has no field count or positions checked, only its unit field, row count and named
        // fields.
        if (c.fields) {
            EXPECT_EQ(in.field_count(), c.fields);
        }
        // pos - 1 turns the 1-based position into the reader's index, and names are compared
        // through dbf_name_equal rather than ==.
        for (const auto& [pos, name] : c.at) EXPECT_TRUE(store::dbf_name_equal(in.field(pos - 1).name, name)) << pos;
        ASSERT_GT(in.row_count(), 0);
        // Row 0 of every kind carries the unit number read as an integer: "000123" gives 123.
        EXPECT_EQ(in.row(0).integer(c.unit_field), 123);
        // The file must hold exactly the rows the generator reports for that kind.
        EXPECT_EQ(in.row_count(), download.row_count(c.kind));
        if (auto it = read_by_name.find(c.kind); it != read_by_name.end()) {
            for (const auto& name : it->second) EXPECT_GE(in.field_index(name), 0) << name;
        }
    }
}

TEST_F(CentreDownloadTest, KindsReferToEachOtherAndUseTheCentresCodes) {
    // Keys are strings joined by '|': a building is "community|building" and a household adds its
    // fhmc; insert(...).second being false flags a duplicate.
    std::set<std::string> communities, buildings, households;
    for (const auto& r : open(DownloadKind::Xqxx)) EXPECT_TRUE(communities.insert(r.text("xqmc")).second);
    for (const auto& r : open(DownloadKind::Zxx)) {
        EXPECT_TRUE(communities.count(r.text("xqmc"))) << r.text("xqmc");
        EXPECT_TRUE(buildings.insert(r.text("xqmc") + "|" + r.text("zmc")).second);
        EXPECT_TRUE(r.text("zlx") == "gc" || r.text("zlx") == "dc");
        // EXPECT_EQ, not EXPECT_NEAR: the stored slzje must equal the round2 of slzmj times sldj
        // exactly.
        EXPECT_EQ(r.real("slzje"), palvor::round2(r.real("slzmj") * r.real("sldj")));
    }
    const auto zjlx = codes("zjlx"), fwlx = codes("fwlx");
    for (const auto& r : open(DownloadKind::Hxx)) {
        EXPECT_TRUE(buildings.count(r.text("xqmc") + "|" + r.text("zmc")));
        EXPECT_TRUE(households.insert(r.text("xqmc") + "|" + r.text("zmc") + "|" + r.text("fhmc")).second);
        EXPECT_TRUE(zjlx.count(r.text("zjlx")) && fwlx.count(r.text("fwxz"))) << r.text("zjlx") << r.text("fwxz");
        EXPECT_FALSE(r.text("xm").empty());
    }
    DbfReader unit = open(DownloadKind::Dwdjxx);
    EXPECT_TRUE(codes("dwzjlx").count(unit.row(0).text("dwzjlx")));
    EXPECT_TRUE(codes("zijinlx").count(unit.row(0).text("zjlx")));
    const std::string dwxz = unit.row(0).text("dwxz");
    // dwxz holds a two-character code per level: characters 0-1 are checked against dwxzdmk1, 2-3
    // against dwxzdmk2, 4-5 against dwxzdmk3.
    for (int level = 1; level <= 3; ++level)
        EXPECT_TRUE(codes("dwxzdmk" + std::to_string(level)).count(dwxz.substr(std::size_t(level - 1) * 2, 2)));

    // Each ckzt maps to the cklb values allowed under it: hq accounts take only wxjj_hq, fc only
    // wxjj_fc, dq one of six wxjj_ categories.
    const std::map<std::string, std::set<std::string>> categories = {
        {"hq", {"wxjj_hq"}}, {"fc", {"wxjj_fc"}},
        {"dq", {"wxjj_03", "wxjj_06", "wxjj_10", "wxjj_20", "wxjj_30", "wxjj_50"}}};
    struct Account {
        std::string zh, zhlx, ckzt, cklb;
        double ye;
    };
    // Accounts are keyed by ckbh parsed as a number so the journal's integer ckh can find them;
    // the stored ye serves the final balance check.
    std::map<long long, Account> accounts;
    std::set<std::string> bank_accounts, levels;
    for (const auto& r : open(DownloadKind::Ckzhxx)) {
        const std::string zhlx = r.text("zhlx"), ckzt = r.text("ckzt"), cklb = r.text("cklb");
        // The level is the upper-cased first letter of zhlx, so "h" and "H" both get the household
        // checks while levels keeps them apart.
        const char level = char(std::toupper(zhlx.at(0)));
        levels.insert(zhlx);
        EXPECT_TRUE(accounts.emplace(std::stoll(r.text("ckbh")), Account{r.text("zh"), zhlx, ckzt, cklb, r.real("ye")}).second);
        EXPECT_TRUE(bank_accounts.insert(r.text("zh")).second);
        ASSERT_TRUE(categories.count(ckzt)) << ckzt;
        EXPECT_TRUE(categories.at(ckzt).count(cklb)) << ckzt << cklb;
        // Every level but W names a community; Z and H also name a building, and H a household
        // whose ye is dwbje plus grbje.
        if (level != 'W') {
            EXPECT_TRUE(communities.count(r.text("xqmc")));
        }
        if (level == 'Z' || level == 'H') {
            EXPECT_TRUE(buildings.count(r.text("xqmc") + "|" + r.text("zmc")));
        }
        if (level == 'H') {
            EXPECT_TRUE(households.count(r.text("xqmc") + "|" + r.text("zmc") + "|" + r.text("fhmc")));
            EXPECT_NEAR(r.real("ye"), r.real("dwbje") + r.real("grbje"), 0.001);
        }
    }
    // All five zhlx values must occur, the lowercase h as well as the upper-case levels.
    EXPECT_EQ(levels, (std::set<std::string>{"W", "Q", "Z", "H", "h"}));

    const auto ywlx = codes("ywlx");
    std::map<long long, double> balance;  // running sum of the amounts
    std::set<std::string> business;
    for (const auto& r : open(DownloadKind::Ywls)) {
        // Each journal row must name a Ckzhxx account by ckh and carry that account's zh.
        auto it = accounts.find(r.integer("ckh"));
        ASSERT_NE(it, accounts.end()) << r.integer("ckh");
        EXPECT_EQ(r.text("zh"), it->second.zh);
        // Deposits carry their account's codes; the rows of other business try every code.
        if (r.text("ywlx") == "01")
            EXPECT_EQ(r.text("zhlx") + r.text("ckzt") + r.text("cklb"),
                      it->second.zhlx + it->second.ckzt + it->second.cklb);
        // 99 is accepted though the ywlx table lacks it; the check after the loop requires it to
        // appear.
        EXPECT_TRUE(ywlx.count(r.text("ywlx")) || r.text("ywlx") == "99") << r.text("ywlx");
        business.insert(r.text("ywlx"));
        double& sum = balance[r.integer("ckh")];
        // Each row's ye must equal the sum of fsje so far for its account: amounts 100, 50, -30
        // must show ye 100, 150, 120 in that order.
        sum += r.real("fsje");
        EXPECT_NEAR(r.real("ye"), sum, 0.001) << r.text("lsh");
    }
    // Each account the journal touches must end at the balance its Ckzhxx row states; accounts
    // with no journal rows are not checked here.
    for (const auto& [ckh, ye] : balance) EXPECT_NEAR(ye, accounts.at(ckh).ye, 0.001) << ckh;
    // Deposits and interest; a withdrawal, a reversal, transfers and a type the code table lacks.
    EXPECT_EQ(business, (std::set<std::string>{"01", "02", "03", "04", "05", "99"}));
}

TEST_F(CentreDownloadTest, IndependentReaderSeesTheChineseTexts) {
    // The files are read with Python's dbfread under cp936, apart from this program's own reader,
    // and its output is compared line by line.
    const std::string script = (dir / "read.py").string(), out = (dir / "out.txt").string();
    write_file(script,
               "import sys, dbfread\n"
               "for name, fields in (('xqxx', 'XQMC XQDZ'), ('hxx', 'XQMC ZMC FHMC XM'), ('dwdjxx', 'DWMC ZGBM')):\n"
               "    t = dbfread.DBF(sys.argv[1] + '/zfzj_dwjk_xz_' + name + '.dbf', encoding='cp936')\n"
               "    for r in t:\n"
               "        print('|'.join(str(r[f]) for f in fields.split()))\n");
    // Standard output and errors both go to out.txt, so a failed run shows the Python message in
    // the assertion text.
    const std::string cmd = "/usr/bin/python3 '" + script + "' '" + dir.str() + "' > '" + out + "' 2>&1";
    // A missing dbfread module makes the script fail, which fails this test rather than skipping
    // it.
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "python3-dbfread is needed for this test:\n" << read_file(out);

    const auto& m = download.model();
    std::string expected;
    // The expected text follows the script's order: community lines, then household lines, then
    // the unit line.
    for (const auto& c : m.communities) expected += c.xqmc + "|" + c.xqdz + "\n";
    for (const auto& h : m.households)
        expected += m.communities[std::size_t(h.community)].xqmc + "|" + m.buildings[std::size_t(h.building)].zmc + "|" +
                    h.fhmc + "|" + h.xm + "\n";
    // The unit line's second value is a fixed name, not one taken from the model.
    expected += m.unit.dwmc + "|滨江市住房保障和房产管理局\n";
    EXPECT_EQ(read_file(out), expected);
    EXPECT_EQ(m.communities.at(0).xqmc, "阳光小区");
    EXPECT_EQ(m.households.at(4).fhmc, "1-3-301");
}

TEST_F(CentreDownloadTest, FaultyVariantsDepartOnlyWhereAsked) {
    const fs::path path = dir / "bad.dbf";
    auto write = [&](DownloadKind kind, const tools::FileVariant& v) {
        download.write_file(kind, path, v);
        return DbfReader(path.string());
    };
    {
        // Changing unit_number changes the unit field only: blz10 reads 124 while xqmc keeps the
        // model's value.
        DbfReader in = write(DownloadKind::Xqxx, {.unit_number = "000124"});
        EXPECT_EQ(in.row(0).integer("blz10"), 124);
        EXPECT_EQ(in.row(0).text("xqmc"), "阳光小区");
    }
    {
        // An empty unit_number leaves blz10 blank. Retyping xqdz as a 10-byte M field keeps it at
        // index 2 but leaves no value in it.
        DbfReader in = write(DownloadKind::Xqxx, {.unit_number = "", .retyped = {store::DbfField::opaque("xqdz", 'M', 10)}});
        EXPECT_TRUE(in.row(0).is_blank("blz10"));
        EXPECT_EQ(in.field(2).layout(), "M(10)");
        EXPECT_TRUE(in.row(0).is_blank("xqdz"));  // a memo pointer to nothing
        EXPECT_EQ(in.row(0).text("xqmc"), "阳光小区");
    }
    {
        // Swapping xqmc and zmc in the field order puts xqmc at index 2, so row 0's third value is
        // the community name.
        auto order = tools::swap_fields(tools::download_field_names(DownloadKind::Zxx), "xqmc", "zmc");
        DbfReader in = write(DownloadKind::Zxx, {.fields = order});
        EXPECT_EQ(in.field_count(), 8);
        EXPECT_TRUE(store::dbf_name_equal(in.field(2).name, "xqmc"));
        EXPECT_EQ(in.row(0).text(2), "阳光小区");  // the values move with their names
    }
    {
        // Dropping one of Ckzhxx's 27 fields leaves 26; adding one to Ywls's 34 gives 35, and the
        // added field reads empty.
        auto fewer = tools::drop_field(tools::download_field_names(DownloadKind::Ckzhxx), "bzxx");
        EXPECT_EQ(write(DownloadKind::Ckzhxx, {.fields = fewer}).field_count(), 26);
        auto more = tools::download_field_names(DownloadKind::Ywls);
        more.push_back("extra");
        DbfReader in = write(DownloadKind::Ywls, {.fields = more});
        EXPECT_EQ(in.field_count(), 35);
        EXPECT_EQ(in.row(0).text("extra"), "");
    }
    {
        // The edit callback gets each row's index, and only row 0's ckzt changes. Its cklb stays
        // wxjj_hq, a pairing the category check above would not allow.
        DbfReader in = write(DownloadKind::Ckzhxx, {.edit = [](int row, tools::DownloadRow& r) {
                                                          if (row == 0) r.set("ckzt", std::string("dq"));
                                                      }});
        EXPECT_EQ(in.row(0).text("ckzt"), "dq");
        EXPECT_EQ(in.row(0).text("cklb"), "wxjj_hq");
        EXPECT_EQ(in.row(1).text("ckzt"), "hq");
        // row_limit 0 writes a file with no rows.
        EXPECT_EQ(write(DownloadKind::Ywls, {.row_limit = 0}).row_count(), 0);
    }
    // The constructor throws palvor::Error for this unit, whose number has five digits against the
    // six used above.
    EXPECT_THROW(tools::CentreDownload({"12345", "x", "1"}, {}), palvor::Error);
}

TEST(CentreDownloadArchives, ReceiveAllArchiveAndButtonArchivesHoldTheCentresFiles) {
    TempDir dir;
    // The archive test needs the arj tool; without it the test is skipped, not failed.
    if (!store::Archiver(dir.path()).available()) GTEST_SKIP() << "arj is not installed";
    tools::CentreDownload download({"000123", "滨江市阳光房地产开发有限公司", "0101"}, kSize);
    // plain_files is off, so the plain Xqxx file must not appear, as the next check confirms.
    download.write_set(dir / "out", {.plain_files = false, .button_files = true, .all_archive = true});
    EXPECT_FALSE(fs::exists(dir / "out" / tools::download_file_name(DownloadKind::Xqxx)));

    store::Archiver arj(dir.path());
    std::vector<std::string> names;
    for (DownloadKind kind : tools::download_kinds()) names.push_back(tools::download_file_name(kind));
    // Unpacks the combined archive's members by name, flat into all/, to compare with each kind's
    // button file.
    arj.extract_flat(dir / "out" / "000123_all.arj", dir / "all", names);
    for (DownloadKind kind : tools::download_kinds()) {
        SCOPED_TRACE(tools::kind_code(kind));
        const std::string button = read_file(dir / "out" / tools::button_file_name("000123", kind, "dbf"));
        // For each kind, the file from the combined archive, the one from its own button archive
        // and its button .dbf must be byte-identical.
        EXPECT_EQ(read_file(dir / "all" / tools::download_file_name(kind)), button);
        arj.extract_flat(dir / "out" / tools::button_file_name("000123", kind, "arj"), dir / tools::kind_code(kind),
                         {tools::download_file_name(kind)});
        EXPECT_EQ(read_file(dir / tools::kind_code(kind) / tools::download_file_name(kind)), button);
    }
}
