/*
 * Tests the deposit import from end to end. Each test builds an ImportFixture, writes a DBF or ARJ
 * file from the fixture's records, calls business::import_deposit_file for batch 1, then checks
 * the outcome, the prompter's last caption and text, and the tables. Every refusal test takes
 * f.snapshot() before the call and compares it afterwards, so a partial write shows up as a
 * mismatch. The import helper answers Yes to the confirmation question first; calls that must stop
 * before that question call import_deposit_file directly. The last test runs the same import
 * through DepositWindow's buttons.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <cctype>
#include <functional>

#include "base/format.h"
#include "business/deposit/deposit_import.h"
#include "business/deposit_import_fixture.h"
#include "business/deposit/deposit_import_messages.h"
#include "business/deposit/deposit_window.h"
#include "store/archiver.h"
#include "support/widget_helpers.h"
#include "ui/grid_model.h"
#include "ui/record_list.h"

namespace fs = std::filesystem;
using business::ImportOutcome;
using testing_support::ImportFixture;
using Record = tools::CentreImportRecord;

namespace {

// The import asks for confirmation and a No answer refuses it (see PreconditionsAndTheQuestion),
// so Yes is queued before the call; the batch argument 1 is the pzh the tests read back.
ImportOutcome import(ImportFixture& f, const fs::path& file) {
    f.root.prompter.answer(ui::Button::Yes);
    return business::import_deposit_file(f.root.session, 1, file.string());
}

// Builds the whole per-record message through the same helper the import uses, so expectations
// spell only the tail after the record number; n is a position in the order of the pass that
// failed, which need not be file order (see the duplicate-zh and empty-account cases).
std::string P(int n, const std::string& rest) { return business::msg::import_record(n, rest); }

TEST(DepositImportTest, GoodFileOpensAddsToAccountsAndNumbersLinesOnInNameOrder) {
    ImportFixture f;
    // Indices into r tie each file record to the line and account it becomes in the table below.
    const std::vector<Record> r = f.records();  // file order: see the fixture
    // Balances are read before the import so the 续存 checks can add the file's amounts to them.
    const double ye1 = f.root.db.scalar_double("SELECT ye FROM jbxx_zhxxk WHERE zhbh = 1");
    const double ye3 = f.root.db.scalar_double("SELECT ye FROM jbxx_zhxxk WHERE zhbh = 3");
    const double grbje3 = f.root.db.scalar_double("SELECT grbje FROM jbxx_zhxxk WHERE zhbh = 3");

    // On failure, the streamed prompter text shows the message that explains the outcome.
    ASSERT_EQ(import(f, f.write()), ImportOutcome::Done) << f.root.prompter.last_text();
    // The counts match the table below: four 初存 lines (accounts 7 to 10 opened) and two 续存 lines
    // (accounts 1 and 3).
    EXPECT_EQ(f.root.prompter.last_caption(), "提示信息");
    EXPECT_EQ(f.root.prompter.last_text(),
              "接收缴存业务信息成功！共更新缴存业务信息6条！\n\n(其中添加4条，修正2条)");

    // 新城家园1期 (xin) before 阳光小区 (yang); within a building the 到幢 record (no household
    // name) first; two records of one household in file order.
    const std::string today = palvor::today_text();
    // New lines are numbered on from those already in batch 1, so ywxh > 5 leaves just the six
    // imported ones; coalesce turns a building line's NULL hbh into 0 for the comparison.
    auto lines = f.root.db.prepare(
        "SELECT ywxh, zhbh, zh, jczt, xqbh, zbh, coalesce(hbh, 0), zzrq, skrq FROM ywcl_jcpzk2 WHERE ywxh > 5 ORDER BY ywxh");
    // Expected order traced: r[3], r[4], r[5] (新城家园1期, new community 3) come before r[0], r[1],
    // r[2] (阳光小区); each building's hbh-0 record leads; r[1] and r[2] share household 1 and stay in
    // file order.
    const std::vector<std::tuple<long long, long long, std::string, std::string, long long, long long, long long>> want = {
        {6, 7, r[3].zh, "初存", 3, 3, 0}, {7, 8, r[4].zh, "初存", 3, 3, 5}, {8, 9, r[5].zh, "初存", 3, 3, 6},
        {9, 1, r[0].zh, "续存", 1, 1, 0}, {10, 3, r[1].zh, "续存", 1, 1, 1}, {11, 10, r[2].zh, "初存", 1, 1, 1}};
    // Rows are matched in sequence, so both the order and the ywxh numbering are checked.
    for (const auto& [ywxh, zhbh, zh, jczt, xqbh, zbh, hbh] : want) {
        ASSERT_TRUE(lines.step());
        EXPECT_EQ(lines.integer(0), ywxh);
        EXPECT_EQ(lines.integer(1), zhbh) << ywxh;
        EXPECT_EQ(lines.text(2), zh) << ywxh;
        EXPECT_EQ(lines.text(3), jczt) << ywxh;
        EXPECT_EQ(lines.integer(4), xqbh) << ywxh;
        EXPECT_EQ(lines.integer(5), zbh) << ywxh;
        EXPECT_EQ(lines.integer(6), hbh) << ywxh;
        // Both zzrq and skrq are set to the import day.
        EXPECT_EQ(lines.text(7), today);
        EXPECT_EQ(lines.text(8), today);
    }
    // A seventh row here would mean an extra line was written.
    EXPECT_FALSE(lines.step());

    // The new place, numbered above the largest.
    EXPECT_EQ(f.text("SELECT xqbh, xqmc FROM jbxx_xqxxk WHERE xqbh = 3"), "3|新城家园1期\n");
    // The new building is created in the new community 3, with the type the file gave it.
    EXPECT_EQ(f.text("SELECT zbh, zmc, zlx, xqbh FROM jbxx_zxxk WHERE zbh = 3"), "3|1幢|多层|3\n");
    // Households 5 and 6 continue the numbering after the existing ones and belong to the new
    // building 3.
    EXPECT_EQ(f.text("SELECT hbh, fhxm, fwlx, hzzjlx, xqbh, zbh FROM jbxx_hxxk WHERE hbh >= 5 ORDER BY hbh"),
              "5|1-1-101|商品房|公民身份证|3|3\n6|1-1-102|商品房|公民身份证|3|3\n");
    // An opened account: the next number, its names, ye = both amounts, opened and bearing interest today.
    EXPECT_EQ(f.text("SELECT zhbh, yhzh, zhlx, zhzt, zhlb, xqmc, zmc, hmc, ye = dwbje + grbje, khrq = qxrq, dqrq"
                     " FROM jbxx_zhxxk WHERE zhbh = 10"),
              "10|" + r[2].zh + "|到户|封存|封存存款|阳光小区|1幢|1-1-101|1|1|\n");
    // khrq is read on its own because the query above only compared khrq = qxrq; dqrq stays empty.
    EXPECT_EQ(f.text("SELECT khrq FROM jbxx_zhxxk WHERE zhbh = 10"), today + "\n");
    // Account 7 is r[3]'s building account, so its balance is only the unit amount dw_jce.
    EXPECT_DOUBLE_EQ(f.root.db.scalar_double("SELECT ye FROM jbxx_zhxxk WHERE zhbh = 7"), r[3].dw_jce);
    // 续存 adds to ye, dwbje and grbje.
    EXPECT_DOUBLE_EQ(f.root.db.scalar_double("SELECT ye FROM jbxx_zhxxk WHERE zhbh = 1"), palvor::round2(ye1 + r[0].dw_jce));
    EXPECT_DOUBLE_EQ(f.root.db.scalar_double("SELECT ye FROM jbxx_zhxxk WHERE zhbh = 3"),
                     palvor::round2(ye3 + r[1].dw_jce + r[1].gr_jce));
    EXPECT_DOUBLE_EQ(f.root.db.scalar_double("SELECT grbje FROM jbxx_zhxxk WHERE zhbh = 3"), palvor::round2(grbje3 + r[1].gr_jce));
    // The batch's totals count the lines already there.
    double total = 10;
    // Starting at 10 takes in the line already in the batch; adding both amounts of all six
    // records gives sjjczje, and jzbs 7 is that line plus the six new ones.
    for (const Record& x : r) total += x.dw_jce + x.gr_jce;
    // format_general renders the rounded total the way the text query shows it.
    EXPECT_EQ(f.text("SELECT sjjczje, jzbs FROM ywcl_jcpzk1 WHERE pzh = 1"), palvor::format_general(palvor::round2(total)) + "|7\n");
    // The work files stay.
    EXPECT_TRUE(fs::exists(f.root.dir / "download/xzjcyw/data/palvor_jcyw.dbf"));
    EXPECT_TRUE(fs::exists(f.root.dir / "palvor_tables/palvor_jcyw.dbf"));
}

TEST(DepositImportTest, ArchiveIsUnpackedAndImported) {
    ImportFixture f;
    // The ARJ path needs the external archiver; without it the test is skipped, not failed.
    if (!store::Archiver(f.root.state.data_root).available()) GTEST_SKIP() << "arj not installed";
    ASSERT_EQ(import(f, f.write_arj()), ImportOutcome::Done) << f.root.prompter.last_text();
    // The archive is copied into download/xzjcyw; 7 is the existing line plus the six imported.
    EXPECT_TRUE(fs::exists(f.root.dir / "download/xzjcyw/jcyw.arj"));
    EXPECT_EQ(f.text("SELECT count(*) FROM ywcl_jcpzk2 WHERE pzh = 1"), "7\n");
}

// The checks run in order: empty file name gives NoFile; no batch, then a batch with jzrq set,
// give Refused; only then is the question asked.
TEST(DepositImportTest, PreconditionsAndTheQuestion) {
    ImportFixture f;
    const fs::path file = f.write();
    const std::string before = f.snapshot();
    EXPECT_EQ(business::import_deposit_file(f.root.session, 1, ""), ImportOutcome::NoFile);
    EXPECT_EQ(f.root.prompter.last_text(), "请先选择导入文件名称！");
    EXPECT_EQ(business::import_deposit_file(f.root.session, std::nullopt, file.string()), ImportOutcome::Refused);
    EXPECT_EQ(f.root.prompter.last_text(), "当前尚无大流水帐！不能再导入数据！");
    // A non-empty jzrq makes the batch count as confirmed.
    f.root.db.exec("UPDATE ywcl_jcpzk1 SET jzrq = '2024-03-02'");
    EXPECT_EQ(business::import_deposit_file(f.root.session, 1, file.string()), ImportOutcome::Refused);
    EXPECT_EQ(f.root.prompter.last_text(), "当前大流水帐已经记帐确认！不能再导入数据！");
    EXPECT_EQ(f.root.prompter.last_caption(), "提示");
    // An empty jzrq counts as unconfirmed: the next call gets as far as the question.
    f.root.db.exec("UPDATE ywcl_jcpzk1 SET jzrq = ''");
    // Cleared so that messages holds only the confirmation question asked by the next call.
    f.root.prompter.clear();
    f.root.prompter.answer(ui::Button::No);
    EXPECT_EQ(business::import_deposit_file(f.root.session, 1, file.string()), ImportOutcome::Refused);
    ASSERT_EQ(f.root.prompter.messages.size(), 1u);
    EXPECT_EQ(f.root.prompter.messages[0].caption, "导入确认");
    EXPECT_EQ(f.root.prompter.messages[0].text, "请您确认是否真的导入缴存业务数据？");
    // The question defaults to No, so a careless Enter does not import.
    EXPECT_EQ(f.root.prompter.messages[0].default_button, ui::Button::No);
    // jzrq was NULL when the snapshot was taken; restoring it makes the comparison cover only what
    // the refused calls did.
    f.root.db.exec("UPDATE ywcl_jcpzk1 SET jzrq = NULL");
    // None of the refused calls changed any table.
    EXPECT_EQ(f.snapshot(), before);
}

// Files refused as a whole, each leaving every table as it was.
TEST(DepositImportTest, WholeFileRefusalsChangeNothing) {
    // name labels failures; file makes the input inside the case's own fixture; text is the
    // expected warning.
    struct Case {
        const char* name;
        std::function<fs::path(ImportFixture&)> file;
        std::string text;
    };
    using F = tools::ImportFault;
    const std::vector<Case> cases = {
        {"missing", [](ImportFixture& f) { return f.root.dir / "nowhere.dbf"; }, "导入文件不存在！"},
        {"type", [](ImportFixture& f) { return f.write("palvor_jcyw.txt"); }, "文件类型错误，不能下载数据！"},
        {"other unit", [](ImportFixture& f) { return f.write("a.dbf", tools::import_fault(F::OtherUnit)); },
         "磁盘数据中单位登记号\"999998<>000001\"非法，不能下载数据！"},
        {"37 fields", [](ImportFixture& f) { return f.write("b.dbf", tools::import_fault(F::FieldMissing)); },
         "磁盘中数据不是合法数据(1.字段数目不符)，不能下载数据！"},
        {"10 and 21 swapped", [](ImportFixture& f) { return f.write("c.dbf", tools::import_fault(F::Swapped10And21)); },
         "磁盘中数据不是合法数据(2.字段顺序不符)，不能下载数据！"},
        {"no records", [](ImportFixture& f) { return f.write("d.dbf", {.row_limit = 0}); },
         "磁盘中的库中无数据数据！不能导入数据！"},
        {"duplicate zh", [](ImportFixture& f) { return f.write("e.dbf", tools::import_fault(F::DuplicateZh, 4)); },
         // In bank-account order the model's accounts come first.
         P(1, "条记录的存款账号\"330501617200000001\"不是唯一的，不能下载数据！")},
        {"type W", [](ImportFixture& f) { return f.write("g.dbf", tools::import_fault(F::TypeW, 5)); },
         P(3, "条记录的交存明细分类\"到单位\"非法，不能下载数据！")},
    };
    // A fresh fixture per case keeps one case's file and tables out of the next.
    for (const Case& c : cases) {
        ImportFixture f;
        // The file is written before the snapshot, so the comparison covers only what the import
        // did.
        const fs::path file = c.file(f);
        const std::string before = f.snapshot();
        EXPECT_EQ(import(f, file), ImportOutcome::Refused) << c.name;
        EXPECT_EQ(f.root.prompter.last_text(), c.text) << c.name;
        // All whole-file refusals use the caption 警告.
        EXPECT_EQ(f.root.prompter.last_caption(), "警告") << c.name;
        EXPECT_EQ(f.snapshot(), before) << c.name;
    }
}

// Pass 2: each record check with its text; the file holds the base record, changed, after the
// records named in `before` (so the failing record's number is theirs + 1). Nothing stays, not
// even the community an earlier record of the file created.
TEST(DepositImportTest, RecordChecksRefuseWithTheirTextsAndChangeNothing) {
    // Each case rebuilds the file from fixture records: the records named in before, then base
    // changed by edit.
    struct Case {
        const char* name;
        int base;  // index into the fixture's records
        std::function<void(Record&)> edit;
        std::string text;  // after "导入数据中第\"n"
        std::vector<int> before = {};
    };
    const std::string z1 = "330501617200000001";  // the model's first building account
    // "first, an earlier record opened one" is refused only because record 4 comes first and opens
    // the household's 活期 account inside the same import.
    const std::vector<Case> cases = {
        {"type w", 4, [](Record& r) { r.jcmxfl = "w"; }, "条记录的交存明细分类\"到单位\"非法，不能下载数据！"},
        {"type X", 4, [](Record& r) { r.jcmxfl = "X"; }, "条记录的交存明细分类\"X\"非法，不能下载数据！"},
        {"state", 4, [](Record& r) { r.ckzt = "zz"; }, "条记录的存款状态\"zz\"非法，不能下载数据！"},
        {"fixed category", 4, [](Record& r) { r.ckzt = "DQ"; r.cklb = "wxjj_99"; },
         "条记录的存款类别\"wxjj_99\"非法，不能下载数据！"},
        {"deposit state", 4, [](Record& r) { r.jczt = "yy"; }, "条记录的缴存状态\"yy\"非法，不能下载数据！"},
        {"continued, no account", 0, [](Record& r) { r.zh = "NOPE1"; }, "条记录续存时存款账号(NOPE1)不存在，不能下载数据！"},
        {"method", 4, [](Record& r) { r.jcfs = "zffs_qt"; }, "条记录的缴存方式\"zffs_qt\"非法，不能下载数据！"},
        {"cheque ticket", 4, [](Record& r) { r.jcfs = "ZFFS_ZP"; r.ph = "1234567"; }, "条记录的票号\"1234567\"非法，不能下载数据！"},
        {"building type", 3, [](Record& r) { r.zlx = "xx"; }, "条记录的幢类型\"xx\"非法，不能下载数据！"},
        {"sold total", 3, [](Record& r) { r.slzje = -1; },
         "条记录的售楼总面积、售楼单价、售楼总金额、幢层数均不能小于等于0，不能下载数据！"},
        {"house type", 4, [](Record& r) { r.fwfl = "qt"; }, "条记录的房屋分类\"qt\"非法，不能下载数据！"},
        {"id type", 4, [](Record& r) { r.zjlx = "9"; }, "条记录的户主证件类型类\"9\"非法，不能下载数据！"},
        {"id number", 4, [](Record& r) { r.zjlx = "1"; r.sfzh = "1234567890"; },
         "条记录的户主证件号长度\"1234567890\"非法，不能下载数据！"},
        {"floor area", 4, [](Record& r) { r.jzmj = -1; },
         "条记录的建筑面积、房改成本价、单价、总价均不能小于等于0，不能下载数据！"},
        {"total", 4, [](Record& r) { r.jczje = 0; }, "条记录的缴存总金额不能小于等于0，不能下载数据！"},
        {"personal basis", 4, [](Record& r) { r.grjc_yjlx = "x"; },
         "条记录的缴存到户时个人交存依据类型\"x\"非法，不能下载数据！"},
        {"personal ratio", 4, [](Record& r) { r.grbl = 1.5; },
         "条记录的缴存到户时个人交存比率不能小于0，也不能大于1，不能下载数据！"},
        {"personal amount", 4, [](Record& r) { r.gr_jce = 0; }, "条记录的缴存到户时个人交存额不能小于等于0，不能下载数据！"},
        {"household's unit amount", 4, [](Record& r) { r.dw_jce = -5; },
         "条记录的缴存到户时单位交存额不能小于0，不能下载数据！"},
        {"unit basis", 3, [](Record& r) { r.dwjc_yjlx = "x"; },
         "条记录的非缴存到户时单位交存依据类型\"x\"非法，不能下载数据！"},
        {"unit ratio", 3, [](Record& r) { r.dwbl = -0.1; },
         "条记录的非缴存到户时单位交存比率不能小于0，也不能大于1，不能下载数据！"},
        {"unit amount", 3, [](Record& r) { r.dw_jce = 0; }, "条记录的非缴存到户时单位交存额不能小于等于0，不能下载数据！"},
        {"building's personal amount", 3, [](Record& r) { r.gr_jce = 5; },
         "条记录的非缴存到户时个人交存额必须是0，不能下载数据！"},
        {"first, account exists", 4, [&](Record& r) { r.zh = z1; }, "条记录初存时存款账号\"" + z1 + "\"已存在，不能下载数据！"},
        {"first, household has one", 2, [](Record& r) { r.ckzt = "hq"; },
         "条记录初存到户时该户已有该存款状态\"活期\"下的存款账号\"330501617300000001\"，不能下载数据！"},
        {"first, building has one", 3, [](Record& r) { r.xqmc = "阳光小区"; },
         "条记录初存到幢时该幢已有该存款状态\"活期\"下的存款账号\"330501617300000002\"，不能下载数据！"},
        {"first, an earlier record opened one", 5, [](Record& r) { r.fhmc = "1-1-101"; },
         "条记录初存到户时该户已有该存款状态\"活期\"下的存款账号\"330501617300000004\"，不能下载数据！", {4}},
        {"continued, state", 1, [](Record& r) { r.ckzt = "fc"; },
         "条记录续存时存款账号\"330501617200000003\"的存款状态\"封存\"与库中\"活期\"不匹配，不能下载数据！"},
        {"continued, household", 1, [](Record& r) { r.fhmc = "1-1-102"; },
         "条记录续存时存款账号\"330501617200000003\"的户编号\"2\"与库中\"1\"不匹配，不能下载数据！"},
        {"after a new community", 0, [](Record& r) { r.jcfs = "zffs_qt"; }, "条记录的缴存方式\"zffs_qt\"非法，不能下载数据！", {3}},
    };
    for (const Case& c : cases) {
        ImportFixture f;
        std::vector<Record> records;
        // Records are copied from the fixture, and the edit applies only to the last one, the
        // record expected to fail.
        for (int i : c.before) records.push_back(f.records()[std::size_t(i)]);
        records.push_back(f.records()[std::size_t(c.base)]);
        c.edit(records.back());
        // The fixture's records are replaced so that write() emits only these.
        f.records() = records;
        const fs::path file = f.write();
        const std::string before = f.snapshot();
        EXPECT_EQ(import(f, file), ImportOutcome::Refused) << c.name;
        // The failing record is the last, so its number is records.size(); with before = {4}, the
        // message names record 2.
        EXPECT_EQ(f.root.prompter.last_text(), P(int(records.size()), c.text)) << c.name;
        EXPECT_EQ(f.root.prompter.last_caption(), "警告") << c.name;
        // Even a community or account created by an earlier record of the same file must be gone.
        EXPECT_EQ(f.snapshot(), before) << c.name;
    }
}

// Pass 1 in bank-account order: an empty one sorts first.
TEST(DepositImportTest, EmptyBankAccountIsRefusedFirst) {
    ImportFixture f;
    // Record 5 is the sixth in the file, yet it is reported as record 1 because an empty zh sorts
    // first in pass 1.
    f.records()[5].zh = "";
    const fs::path file = f.write();
    const std::string before = f.snapshot();
    EXPECT_EQ(import(f, file), ImportOutcome::Refused);
    EXPECT_EQ(f.root.prompter.last_text(), P(1, "条记录的存款账号不能是空，不能下载数据！"));
    EXPECT_EQ(f.snapshot(), before);
}

// What the checks let through: 0 on the building's figures, codes in either case, a name with a quote.
TEST(DepositImportTest, ZeroFiguresCapitalCodesAndQuotesPass) {
    ImportFixture f;
    // r[3] is the building record in a new community; zero slzje and cs pass for it.
    Record& building = f.records()[3];
    building.slzje = building.cs = 0;
    building.xqmc = "O'Neil's 家园";
    // Upper-casing every letter of the codes shows the checks ignore case.
    for (std::string* code : {&building.jcmxfl, &building.ckzt, &building.jczt, &building.jcfs, &building.dwjc_yjlx})
        for (char& ch : *code) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    Record& household = f.records()[4];
    // The household moves into the same quoted community, so that name is created once and reused.
    household.xqmc = building.xqmc;
    // The household record must also carry zeros: each record updates its building, so other
    // values would overwrite the building's zeros.
    household.slzje = household.cs = 0;  // each record brings its building up to date
    household.ckzt = "fc";
    // cklb is ignored here: the 封存 state alone yields the 封存存款 category checked below.
    household.cklb = "anything";  // the state decides
    ASSERT_EQ(import(f, f.write()), ImportOutcome::Done) << f.root.prompter.last_text();
    // The quoted name is built into the query text, so this also shows the stored name survives
    // intact.
    EXPECT_EQ(f.text("SELECT zhlx, zhzt, zhlb, xqmc FROM jbxx_zhxxk WHERE yhzh = '" + building.zh + "'"),
              "到幢|活期|活期存款|O'Neil's 家园\n");
    EXPECT_EQ(f.text("SELECT zhzt, zhlb FROM jbxx_zhxxk WHERE yhzh = '" + household.zh + "'"), "封存|封存存款\n");
    // z.slzje = 0 prints 1 when the building's sold total was stored as zero.
    EXPECT_EQ(f.text("SELECT x.xqmc, z.zcs, z.slzje = 0 FROM jbxx_zxxk z JOIN jbxx_xqxxk x USING (xqbh) WHERE z.zbh = 3"), "O'Neil's 家园|0|1\n");
}

// The batch window's controls: for SYSTEM only; 导入缴存业务 without a file puts the focus on
// 选择导入文件; the chosen file imported into the selected batch, whose totals the list shows.
TEST(DepositImportTest, BatchWindowChoosesAndImports) {
    using testing_support::child;
    ImportFixture f;
    const fs::path file = f.write();
    // A non-system user gets a window whose three import controls are all disabled.
    f.root.state.is_system_user = false;
    {
        // The scope closes this window before the system user's window is built.
        business::DepositWindow other(f.root.session);
        for (const char* name : {"ButtonRPDRF", "EditXZWJ", "ButtonDRJCYW"})
            EXPECT_FALSE(child<QWidget>(&other, name)->isEnabled()) << name;
    }
    f.root.state.is_system_user = true;
    business::DepositWindow w(f.root.session);
    w.show();
    w.activateWindow();
    // The focus check further down needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Importing without a file gives the message and moves the focus to the file button.
    testing_support::click(&w, "ButtonDRJCYW");
    EXPECT_EQ(f.root.prompter.last_text(), "请先选择导入文件名称！");
    EXPECT_TRUE(child<QWidget>(&w, "ButtonRPDRF")->hasFocus());
    // Queued so the file button's dialog returns the fixture's file and fills EditXZWJ.
    f.root.prompter.answer_file(file.string());
    testing_support::click(&w, "ButtonRPDRF");
    EXPECT_EQ(testing_support::text(&w, "EditXZWJ"), file.string());
    f.root.prompter.answer(ui::Button::Yes);
    testing_support::click(&w, "ButtonDRJCYW");
    EXPECT_EQ(f.root.prompter.last_text(), "接收缴存业务信息成功！共更新缴存业务信息6条！\n\n(其中添加4条，修正2条)");
    // After the import, the list's current batch is 1 and its jzbs shows the seven lines.
    EXPECT_EQ(w.list().model().current_integer("pzh"), 1);
    EXPECT_EQ(w.list().model().current_integer("jzbs"), 7);
}

}  // namespace
