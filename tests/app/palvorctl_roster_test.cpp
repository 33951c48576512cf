/*
 * Runs palvorctl's "print roster" and "print certificate" against a data root filled by the roster
 * fixture. Each test checks both the stdout echo of the chosen filters and totals and the text
 * extracted from the written PDF. Refusals must exit 1 with their message and leave no PDF.
 * Malformed arguments exit 2.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "roster_fixture.h"
#include "support/ctl_runner.h"
#include "support/data_root_fixture.h"
#include "support/pdf_text.h"

namespace fs = std::filesystem;
using testing_support::CtlRun;
using testing_support::ctl;
using testing_support::pdf_text;
using testing_support::q;

namespace {

// Each test gets its own data root, filled once by the fixture.
struct Unit {
    testing_support::DataRoot root;
    fs::path pdf;
    Unit() : pdf(root.dir / "out.pdf") { tools::fill_roster_fixture(root.db); }
    CtlRun run(QStringList args) {
        // Deleting the PDF first means a missing file after a refused run cannot be hidden by an
        // earlier success.
        fs::remove(pdf);
        return ctl(QStringList{"--data", q(root.dir.path())} + args + QStringList{"--pdf", q(pdf)});
    }
};

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(PalvorctlRoster, PrintsTheRosterOfTheFirstValuesAndTheStateOfTheWindow) {
    Unit u;
    // With only a batch range, each filter shows its first value chosen, then the full list. 17
    // records match, and 20553 + 9608 = 30161.
    CtlRun r = u.run({"print", "roster", "jc", "--from", "1", "--to", "9"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "大流水帐笔数：3\n小流水帐笔数：27\n缴存总金额：49211.25\n"
              "请选择要打印的房屋类型：房改房 房改房、商品房\n现有房屋类型总数：2\n"
              "请选择要打印的存款状态：活期 活期\n现有存款状态总数：1\n"
              "请选择要打印的缴存状态：初存 初存、续存\n现有缴存状态总数：2\n"
              "请选择要打印的缴存类型：到户 到户\n现有缴存类型总数：1\n"
              "请选择要打印的小区名称：安居苑 安居苑\n现有要打印的小区数：1\n"
              "请选择要打印的幢名称：10幢 10幢\n现有要打印的幢数:1\n"
              "符合打印条件的记录数：17\n符合打印条件的单位缴存额合计：20553\n"
              "符合打印条件的个人缴存额合计：9608\n符合打印条件的缴存额合计：30161\n");
    const std::string text = pdf_text(u.pdf);
    // The household subtotals 16 and 1 add up to the 17 matching records.
    for (const char* t : {"公共维修基金交存清册（房改房）", "户数小计：16", "户数小计：1", "合计（首页填写）", "王建国", "共2页"})
        EXPECT_TRUE(has(text, t)) << t;
}

TEST(PalvorctlRoster, TheQuotedCommunityEndToEnd) {
    Unit u;
    // The community name contains an apostrophe. The echo lists it first among the two
    // communities, and exactly one record matches.
    CtlRun r = u.run({"print", "roster", "jc", "--from", "1", "--to", "9", "--fwlx", "商品房", "--ckzt", "活期", "--level",
                      "到幢", "--xqmc", QString::fromUtf8(tools::kQuotedCommunity)});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "请选择要打印的小区名称：O'Brien花园 O'Brien花园、安居苑\n")) << r.out;
    EXPECT_TRUE(has(r.out, "符合打印条件的记录数：1\n"));
    const std::string text = pdf_text(u.pdf);
    EXPECT_TRUE(has(text, "小区名称：O'Brien花园")) << text;
    EXPECT_TRUE(has(text, "幢数小计：1"));
}

TEST(PalvorctlRoster, TheCertificateOverADateRange) {
    Unit u;
    // A date range replaces the batch range, and only part of the full total remains.
    CtlRun r = u.run({"print", "certificate", "jc", "--from-date", "2024-03-02", "--to-date", "2024-03-31"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "缴存总金额：19050.25\n")) << r.out;
    const std::string text = pdf_text(u.pdf);
    // The PDF shows the total both in words and as a figure with the ￥ sign.
    for (const char* t : {"公共维修基金交存书", "壹万玖仟零伍拾元贰角伍分", "￥19050.25", "现金送款薄、支票", "活期、一年"})
        EXPECT_TRUE(has(text, t)) << t << "\n" << text;
}

TEST(PalvorctlRoster, RefusalsWriteNoPdf) {
    Unit u;
    struct Case {
        QStringList args;
        const char* message;
    };
    // The common batch range of 1 to 9, reused by most cases.
    const QStringList all{"jc", "--from", "1", "--to", "9"};
    // The cases cover a value outside its list, a community filter at a level that has none, the
    // refused 到小区 level, and a batch with no matching records for both printouts.
    for (const auto& c : std::vector<Case>{
             {QStringList{"roster"} + all + QStringList{"--fwlx", "别墅"}, "--fwlx 的值“别墅”不在列表中（可选：房改房、商品房）"},
             {QStringList{"roster"} + all + QStringList{"--fwlx", "商品房", "--ckzt", "活期", "--level", "到单位", "--xqmc", "安居苑"},
              "--xqmc 不可用"},
             {QStringList{"roster"} + all + QStringList{"--fwlx", "商品房", "--ckzt", "活期", "--level", "到小区"},
              "对不起！到小区的功能尚未开通！不能打印！请您原谅！"},
             {QStringList{"roster", "jc", "--from", "4", "--to", "4"}, "没有符合打印条件的记录！"},
             {QStringList{"certificate", "jc", "--from", "4", "--to", "4"}, "没有符合打印条件的记录！"},
         }) {
        CtlRun r = u.run(QStringList{"print"} + c.args);
        EXPECT_EQ(r.code, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
        EXPECT_FALSE(fs::exists(u.pdf));
    }
    // Argument errors exit with 2, unlike the refusals above: a non-numeric batch, an impossible
    // date, and an unknown kind.
    EXPECT_EQ(u.run({"print", "roster", "jc", "--from", "x"}).code, 2);
    EXPECT_EQ(u.run({"print", "roster", "jc", "--from-date", "2024-02-30"}).code, 2);
    EXPECT_EQ(u.run({"print", "roster", "zz", "--from", "1"}).code, 2);
}
