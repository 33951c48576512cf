/*
 * Tests the deposit roster's print file: dBASE tables written from posted deposit batches. The
 * checks cover: the installed empty templates against the declared field lists, the widths of the
 * deposit report layout, and the rows and grouped house types of a full build. They also compare
 * an independent Python dbfread reading of the file, check how number and date ranges choose
 * batches and rewrite the range's upper end, and check per-batch rounding of the deposit total.
 * Finally they check that a failed build leaves the previous files and results untouched, and that
 * long texts are cut between characters.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <fstream>
#include <sstream>

#include "base/format.h"
#include "exchange/dbf_layout.h"
#include "roster_unit.h"
#include "rosters/messages.h"
#include "rosters/print_templates.h"
#include "base/errors.h"
#include "store/dbf_reader.h"
#include "support/table_text.h"

using roster_test::Unit;

namespace {

// The whole file as raw bytes, so the outputs of two builds can be compared byte for byte.
std::string file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The rows of a print file as "field=value" lines, blank fields left out.
std::string row_text(const store::DbfRow& row, const store::DbfReader& file) {
    std::string out;
    // Fields come in the file's order, so the expected strings list them in layout order.
    for (int i = 0; i < file.field_count(); ++i)
        if (!row.is_blank(i)) out += file.field(i).name + "=" + row.text(i) + "\n";
    return out;
}

}  // namespace

TEST(PrintFile, TemplatesFollowTheLayoutsAndTheCatalogueWidths) {
    Unit u(false);
    for (const auto& [name, fields] : rosters::print_templates()) {
        // Each template must already exist, empty and with exactly the declared fields.
        store::DbfReader t(u.emptydb(name).string());
        EXPECT_EQ(t.fields(), fields) << name;
        EXPECT_EQ(t.row_count(), 0) << name;
    }
    const auto& jc = exchange::deposit_report_layout();
    auto width = [&](const char* name) {
        for (const auto& f : jc)
            if (f.name == name) return f.layout();
        return std::string("?");
    };
    // layout() gives "C(width)" for text fields and "N(width,decimals)" for numeric ones.
    EXPECT_EQ(width("ckbh"), "C(10)");
    EXPECT_EQ(width("fhmc"), "C(48)");
    EXPECT_EQ(width("xqmc"), "C(60)");
    EXPECT_EQ(width("xqdz"), "C(100)");
    EXPECT_EQ(width("dwbh"), "N(6,0)");
    EXPECT_EQ(width("cs"), "N(8,0)");
    EXPECT_EQ(width("dw_jce"), "N(14,2)");
    EXPECT_EQ(width("grbl"), "N(10,4)");
    EXPECT_EQ(width("slzmj"), "N(12,2)");
    EXPECT_EQ(width("sldj"), "N(10,2)");
}

TEST(PrintFile, OneRowPerPostedLineWithTextsAndTheFieldsOfItsLevel) {
    Unit u;
    // 0 to 99 covers every batch number; only three batches are posted, holding 27 lines between
    // them.
    auto r = u.deposit("0", "99");
    EXPECT_EQ(r->totals().batches, 3);  // batch 4 is not posted
    EXPECT_EQ(r->totals().lines, 27);
    store::DbfReader file(u.tables("dyxx_jc.dbf").string());
    ASSERT_EQ(file.row_count(), 27);
    // A household line of batch 1: household fields, texts not codes.
    EXPECT_EQ(row_text(file.row(0), file),
              "jzrq=2024-03-01\njbjgbh=3301001\ndwbh=123\ndwmc=滨江市阳光物业管理有限公司\nckzt=活期\ncklb=活期存款\n"
              "jczt=初存\njcmxfl=到户\njcfs=转账\nph=10000001\nfwfl=房改房\nfwxz=房改房\nckbh=101\nzh=6222101\n"
              "xqmc=安居苑\nxqdz=滨安路200号\nzmc=10幢\nzlx=高层\ncs=18\nslzmj=5600.5\nsldj=3200\nslzje=17921600\n"
              "fhmc=1-101\ndy=1\ncg=1\nfh=101\nxm=王建国\nzjlx=公民身份证\nsfzh=330104198001011001\njzmj=89.5\n"
              "fgcbj=1500\ndj=3000\nzj=268500\ndwjc_yjlx=按比例\ndwbl=0.02\ndw_jce=1201\ngrjc_yjlx=按标准\n"
              "grbl=0.015\ngr_jce=600.5\n");
    // A building line: community and building, no household fields.
    EXPECT_EQ(row_text(file.row(20), file),
              "jzrq=2024-03-02\njbjgbh=3301001\ndwbh=123\ndwmc=滨江市阳光物业管理有限公司\nckzt=活期\ncklb=活期存款\n"
              "jczt=初存\njcmxfl=到幢\njcfs=支票\nph=20000002\nfwfl=商品房\nfwxz=商品房\nckbh=204\nzh=6222204\n"
              "xqmc=安居苑\nxqdz=滨安路200号\nzmc=1幢\nzlx=多层\ncs=6\nslzmj=5600.5\nsldj=3200\nslzje=17921600\n"
              "dwjc_yjlx=按比例\ndwbl=0.02\ndw_jce=5000\n");
    // The unit line has no place; the community line its community only.
    EXPECT_EQ(file.row(23).text("jcmxfl"), "到单位");
    EXPECT_EQ(file.row(23).text("xqmc"), "");
    EXPECT_EQ(file.row(24).text("xqmc"), "北苑");
    EXPECT_EQ(file.row(24).text("zmc"), "");
    // The group file: house types in order of first appearance, ranked.
    store::DbfReader groups(u.tables("dyxx_fwlx.dbf").string());
    ASSERT_EQ(groups.row_count(), 2);
    EXPECT_EQ(groups.row(0).text("mc") + groups.row(0).text("xh") + groups.row(1).text("mc") + groups.row(1).text("xh"),
              "房改房1商品房2");
}

TEST(PrintFile, AnIndependentReaderReadsTheFile) {
    Unit u;
    u.deposit();
    QProcess p;
    // Python's output is forced to UTF-8, so the Chinese values in the expected line compare
    // exactly.
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("PYTHONIOENCODING", "utf-8");
    p.setProcessEnvironment(env);
    // Debian's python3-dbfread belongs to the system's python3.
    p.start(std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3", {"-c",
                        "import sys, dbfread\n"
                        "t = dbfread.DBF(sys.argv[1], encoding='gbk')\n"
                        "rows = list(t)\n"
                        "print(len(rows), rows[0]['XQMC'], rows[0]['DW_JCE'], rows[0]['CS'], rows[20]['ZMC'], rows[26]['XQMC'])\n",
                        QString::fromStdString(u.tables("dyxx_jc.dbf").string())});
    // Waits up to 60 seconds; any mismatch prints the interpreter's error output beside the
    // comparison.
    ASSERT_TRUE(p.waitForFinished(60000));
    // Numbers come back as Python values: the amount prints as 1201.0 and the floor count as 18.
    EXPECT_EQ(p.readAllStandardOutput().toStdString(), "27 安居苑 1201.0 18 1幢 安居苑\n")
        << p.readAllStandardError().toStdString();
}

TEST(PrintFile, RangesTakePostedBatchesAndSetAToBelowTheFromToTheFrom) {
    Unit u;
    struct Case {
        rosters::Range range;
        long long batches, lines;
        std::string to, to_date;
    };
    auto by_number = [](std::string from, std::string to) {
        rosters::Range r;
        r.from = from, r.to = to;
        return r;
    };
    auto by_date = [](std::string from, std::string to) {
        rosters::Range r;
        r.by_date = true, r.from_date = from, r.to_date = to;
        return r;
    };
    // Each case gives the range, the expected batches and lines, and the range's upper ends after
    // build writes them back. "2" to "1" raises to "2": only batch 2, 8 lines. Empty numbers give
    // nothing and set to "0". "1" to "4" takes the three posted batches; "4" alone takes none. A
    // date upper end below its start is raised to the start: one batch of 8 lines.
    for (auto c : std::vector<Case>{{by_number("2", "1"), 1, 8, "2", ""},
                                    {by_number("", ""), 0, 0, "0", ""},
                                    {by_number("1", "4"), 3, 27, "4", ""},
                                    {by_number("4", "4"), 0, 0, "4", ""},
                                    {by_date("2024-03-02", "2024-03-01"), 1, 8, "0", "2024-03-02"},
                                    {by_date("2024-03-01", "2024-03-31"), 3, 27, "0", "2024-03-31"}}) {
        rosters::Roster r(u.root.session, rosters::deposit_roster());
        ASSERT_TRUE(r.build(c.range));
        EXPECT_EQ(r.totals().batches, c.batches) << c.range.from << c.range.from_date;
        EXPECT_EQ(r.totals().lines, c.lines) << c.range.from << c.range.from_date;
        EXPECT_EQ(c.range.to, c.to);
        EXPECT_EQ(c.range.to_date, c.to_date);
    }
}

TEST(PrintFile, TheDepositTotalIsRoundedAfterEachBatch) {
    Unit u(false);
    // Three batches, each with one unit-level line of 10.004, 20.004 and 30.004. Rounding each
    // batch gives 10 + 20 + 30 = 60, where rounding the sum of 60.012 would give 60.01.
    for (int pzh = 1; pzh <= 3; ++pzh)
        tools::add_deposit_batch(u.root.db, pzh, "2024-04-0" + std::to_string(pzh), true, "转账", "",
                                 {{"到单位", "商品房", "活期", "活期存款", "初存", 0, 0, 0, 10.0 * pzh + 0.004}});
    auto r = u.deposit();
    EXPECT_EQ(palvor::format_general(r->totals().total), "60");
    EXPECT_EQ(r->totals().lines, 3);
    // The results of the choice sum the print file, which holds fen.
    EXPECT_EQ(palvor::format_general(r->result("EditJCEHJ")), "60");
}

TEST(PrintFile, AFailedBuildKeepsThePreviousFilesListsAndResults) {
    Unit u;
    // Builds batch 1 only, then snapshots both files, the lists and the results.
    auto r = u.deposit("1", "1");
    const std::string before = file_bytes(u.tables("dyxx_jc.dbf")), groups = file_bytes(u.tables("dyxx_fwlx.dbf"));
    const auto lists = r->lists();
    const auto results = r->results();

    // A missing template: its message, nothing changed.
    std::filesystem::rename(u.emptydb("dyxx_fwlx.dbf"), u.emptydb("dyxx_fwlx.bak"));
    rosters::Range all;
    all.from = "1", all.to = "3";
    EXPECT_FALSE(r->build(all));
    EXPECT_EQ(u.root.prompter.last_text(), rosters::msg::kHouseTypeCopyFailed);
    EXPECT_EQ(u.root.prompter.messages.back().caption, "警告");
    std::filesystem::rename(u.emptydb("dyxx_fwlx.bak"), u.emptydb("dyxx_fwlx.dbf"));
    // A missing deposit template gives the other copy failure; reinstalling afterwards lets the
    // next build get past copying.
    std::filesystem::remove(u.emptydb("zfzj_dwjk_sb_jc.dbf"));
    EXPECT_FALSE(r->build(all));
    EXPECT_EQ(u.root.prompter.last_text(), rosters::msg::kDepositCopyFailed);
    rosters::install_print_templates(u.root.state);

    // A number too wide for its field: the error, nothing changed.
    u.root.db.exec("UPDATE ywcl_jcpzk2 SET dwbje = 1e15 WHERE pzh = 3 AND ywxh = 2");
    EXPECT_THROW(r->build(all), palvor::Error);
    EXPECT_EQ(file_bytes(u.tables("dyxx_jc.dbf")), before);
    EXPECT_EQ(file_bytes(u.tables("dyxx_fwlx.dbf")), groups);
    // Totals, lists, results and the table still describe the earlier batch-1 build of 17 lines.
    EXPECT_EQ(r->totals().lines, 17);
    EXPECT_EQ(r->lists()[0].values, lists[0].values);
    EXPECT_EQ(r->results(), results);
    EXPECT_EQ(r->record_count(), 17);
    EXPECT_EQ(u.root.db.scalar_int("SELECT count(*) FROM " + r->table()), 17);
}

TEST(PrintFile, LongTextsAreCutOnACharacterBoundary) {
    Unit u;
    // 31 Chinese characters: 62 bytes for a 60-byte field.
    u.root.db.exec("UPDATE jbxx_xqxxk SET xqmc = '安居苑安居苑安居苑安居苑安居苑安居苑安居苑安居苑安居苑安居苑安' WHERE xqbh = 2");
    auto r = u.deposit("1", "1");
    store::DbfReader file(u.tables("dyxx_jc.dbf").string());
    // The 31st character would need bytes 61 and 62, so it is dropped whole, leaving 30
    // characters.
    EXPECT_EQ(file.row(0).text("xqmc"), "安居苑安居苑安居苑安居苑安居苑安居苑安居苑安居苑安居苑安居苑");
    // List 4 shows the cut text, matching the file rather than the database.
    EXPECT_EQ(r->lists()[4].values, std::vector<std::string>{file.row(0).text("xqmc")});
}
