/*
 * Drives the palvorctl command-line tool end to end. Each test makes a fresh data directory with
 * init, often runs upgrade, then runs receive, export, print or deposit commands through ctl and
 * checks the exit code, stdout, stderr and any PDF, CSV or DBF written. Exit code 0 means success,
 * 1 a refusal or a question answered No, and 2 a usage error; questions are answered No unless
 * --yes is passed. Several commands depend on earlier ones: buildings need their communities, and
 * a deposit import needs the accounts from receive all. Some tests seed or read the SQLite tables
 * directly between commands.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <cstdio>
#include <filesystem>

#include "exchange/download_kinds.h"
#include "registry/receptions.h"
#include "store/dbf_reader.h"
#include "store/sqlite.h"
#include "support/ctl_runner.h"
#include "support/pdf_text.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::CtlRun;
using testing_support::ctl;
using testing_support::q;
using testing_support::TempDir;

// A fresh unit after upgrade holds the two default users SYSTEM and USER in passwd and exactly one
// unit registration row, whose dwdjh is 000001.
TEST(Palvorctl, InitUpgradeAndExport) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    ASSERT_EQ(ctl({"--data", q(root), "upgrade"}).code, 0);
    // Export without --format writes CSV to stdout: a header of column names, then one line per
    // row with empty fields left blank. The table is named here with its .db suffix.
    CtlRun csv = ctl({"--data", q(root), "export", "passwd.db"});
    EXPECT_EQ(csv.code, 0);
    EXPECT_EQ(csv.out, "nameid,passwd,name,passwd_hash\nSYSTEM,0,SYSTEM,\nUSER,0,,\n");

    fs::path out = dir / "dwxx.dbf";
    // With --format dbf the rows go to the --out file instead and are read back through DbfReader.
    ASSERT_EQ(ctl({"--data", q(root), "export", "jbxx_dwxxk", "--format", "dbf", "--out", q(out)}).code, 0);
    store::DbfReader dbf(out.string());
    ASSERT_EQ(dbf.row_count(), 1);
    EXPECT_EQ(dbf.row(0).text("dwdjh"), "000001");
}

// Covers refusals (exit code 1) and usage errors (exit code 2); each usage error must also print
// the full usage text.
TEST(Palvorctl, RefusalsAndUsageErrors) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    {
        // The inner scope closes the templates database before the tool runs. Dropping this
        // template table makes upgrade refuse with a prompt that names the missing table.
        store::Database templates((root / "palvor_emptydb/templates.sqlite3").string());
        templates.exec("DROP TABLE sjk_ywcl_zqpzk1");
    }
    CtlRun upgrade = ctl({"--data", q(root), "upgrade"});
    EXPECT_EQ(upgrade.code, 1);
    EXPECT_NE(upgrade.err.find("提示信息: 支取凭证库1升级库不存在！请与系统管理员联系!"), std::string::npos) << upgrade.err;

    // A data directory that does not exist is a refusal, not a usage error.
    EXPECT_EQ(ctl({"--data", q(dir / "nowhere"), "export", "passwd"}).code, 1);

    // Usage errors name what is available, taken from the kinds with a merge and the list reports.
    registry::register_receptions();
    // Kinds that have a merge are listed as receivable; the rest go into not_yet and must be
    // rejected like an unknown kind.
    std::vector<std::string> receivable, not_yet;
    for (const auto& k : exchange::download_kinds()) (exchange::has_merge(k.kind) ? receivable : not_yet).push_back(k.code);
    receivable.push_back("mdb");  // the household database
    receivable.push_back("all");  // the archive of everything
    // Joins the receivable codes with the separator placed only between items: codes xqxx and zxx
    // give "xqxx zxx" with " " and "xqxx|zxx" with "|".
    auto joined = [&](const char* separator) {
        std::string out;
        for (const auto& code : receivable) out += (out.empty() ? "" : separator) + code;
        return out;
    };
    // The receive errors end with the available codes, space separated, inside full-width
    // parentheses.
    const std::string codes = "（可用 " + joined(" ") + "）";
    struct UsageCase {
        QStringList args;
        std::string says;
    };
    std::vector<UsageCase> usage_errors = {
        {{}, "缺少命令"},
        {{"frobnicate"}, "未知命令：frobnicate"},
        {{"export", "no_such_table"}, "未知的数据表：no_such_table"},
        {{"receive", "nonsense", "x.dbf"}, "未知或尚不支持的接收类别：nonsense" + codes},
        {{"receive", "xqxx"}, "receive 需要类别和文件" + codes},
        {{"print", "nonsense", "--pdf", "x.pdf"}, "未知的列表：nonsense（可用 communities buildings households accounts journal deposit-batches deposit-lines withdrawal-batches withdrawal-lines registration account-opening）"},
        {{"print", "accounts", "--type", "到楼", "--pdf", "x.pdf"}, "--type 的取值不对：到楼（可用 全部 到单位 到小区 到幢 到户）"},
        {{"print", "households", "--community", "1", "--building", "2a", "--pdf", "x.pdf"}, "--building 需要幢编号：2a"},
        {{"print", "buildings", "--community", "x1", "--pdf", "x.pdf"}, "--community 需要小区编号：x1"},
        {{"print", "communities"}, "print 需要 --pdf 文件"},
        {{"deposit", "post", "12a"}, "大流水号须是至多8位数字：12a"},
        {{"deposit", "unpost", "123456789"}, "大流水号须是至多8位数字：123456789"},
        {{"print", "journal", "--sort", "金额", "--pdf", "x.pdf"},
         "--sort 的取值不对：金额（可用 总流水号 帐户编号 存款帐号 类型状态 状态类型 业务类型 发生方式 发生金额 记帐日期 支票号）"},
    };
    // This case is added only when some kind lacks a merge. It checks that a real but unmerged
    // code gets the same refusal as nonsense.
    if (!not_yet.empty()) {
        const QString code = QString::fromStdString(not_yet.front());
        usage_errors.push_back({{"receive", code, "x.dbf"}, "未知或尚不支持的接收类别：" + not_yet.front() + codes});
    }
    for (const auto& c : usage_errors) {
        // Each case runs against the initialised unit, so only the argument error decides the
        // outcome, not a missing data directory.
        CtlRun run = ctl(QStringList{"--data", q(root)} + c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(run.code, 2);
        // The message must appear on its own stderr line after the palvorctl: prefix. The usage
        // lines for receive and print must also appear.
        EXPECT_NE(run.err.find("palvorctl: " + c.says + "\n"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("receive " + joined("|") + " 文件"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("print communities|buildings|households|accounts|journal|deposit-batches|deposit-lines|withdrawal-batches|withdrawal-lines|registration|account-opening [--community 小区编号] [--building 幢编号]"), std::string::npos) << run.err;
    }
}

// receive asks before replacing data: the same sample is refused without --yes and merged with it.
TEST(Palvorctl, ReceiveCommunitiesAndPrintTheList) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    const fs::path sample = fs::path(PALVOR_SOURCE_DIR) / "samples/000001_xqxx.arj";

    CtlRun unasked = ctl({"--data", q(root), "receive", "xqxx", q(sample)});
    EXPECT_EQ(unasked.code, 1);  // the question is answered No without --yes
    CtlRun received = ctl({"--data", q(root), "receive", "xqxx", q(sample), "--yes"});
    EXPECT_EQ(received.code, 0) << received.err;
    // The sample holds three communities, and the printed list must report three as its total.
    EXPECT_NE(received.err.find("接收小区信息成功！共更新小区信息3条！"), std::string::npos) << received.err;

    fs::path pdf = dir / "list.pdf";
    ASSERT_EQ(ctl({"--data", q(root), "print", "communities", "--pdf", q(pdf)}).code, 0);
    // The PDF is checked through its extracted text: the spaced-out title, one community name and
    // the record total.
    std::string content = testing_support::pdf_text(pdf);
    EXPECT_NE(content.find("小 区 信 息 表"), std::string::npos) << content;
    EXPECT_NE(content.find("阳光小区"), std::string::npos) << content;
    EXPECT_NE(content.find("总记录数：3"), std::string::npos) << content;
}

// Both printing and receiving buildings depend on the communities being present first.
TEST(Palvorctl, ReceiveBuildingsAfterCommunitiesAndPrintOneCommunitysList) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    const fs::path samples = fs::path(PALVOR_SOURCE_DIR) / "samples";
    fs::path pdf = dir / "buildings.pdf";
    ASSERT_EQ(ctl({"--data", q(root), "upgrade"}).code, 0);
    // With no buildings, print is refused with code 1 and a message, and no PDF is produced.
    CtlRun empty = ctl({"--data", q(root), "print", "buildings", "--pdf", q(pdf)});
    EXPECT_EQ(empty.code, 1);
    EXPECT_NE(empty.err.find("没有幢信息，无需打印。"), std::string::npos) << empty.err;

    // Receiving buildings before their communities is refused even with --yes.
    CtlRun early = ctl({"--data", q(root), "receive", "zxx", q(samples / "000001_zxx.arj"), "--yes"});
    EXPECT_EQ(early.code, 1);  // the communities are not there yet
    EXPECT_NE(early.err.find("不存在，不能下载数据！"), std::string::npos) << early.err;
    ASSERT_EQ(ctl({"--data", q(root), "receive", "xqxx", q(samples / "000001_xqxx.arj"), "--yes"}).code, 0);
    // Once the three communities are present, the sample's nine buildings merge.
    CtlRun received = ctl({"--data", q(root), "receive", "zxx", q(samples / "000001_zxx.arj"), "--yes"});
    EXPECT_EQ(received.code, 0) << received.err;
    EXPECT_NE(received.err.find("接收幢信息成功！共更新幢信息9条！"), std::string::npos) << received.err;

    // --community 1 limits the list to that community's buildings: three of the nine, shown with
    // the community number in parentheses.
    ASSERT_EQ(ctl({"--data", q(root), "print", "buildings", "--community", "1", "--pdf", q(pdf)}).code, 0);
    std::string content = testing_support::pdf_text(pdf, true);
    EXPECT_NE(content.find("幢"), std::string::npos) << content;
    EXPECT_NE(content.find("(1)"), std::string::npos) << content;
    EXPECT_NE(content.find("总记录数：3"), std::string::npos) << content;
}

// The household database is received with receive mdb and reports two communities. The second file
// is refused as a whole with code 1.
TEST(Palvorctl, ReceiveTheHouseholdDatabase) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    const fs::path data = fs::path(PALVOR_SOURCE_DIR) / "tests/data";
    EXPECT_EQ(ctl({"--data", q(root), "receive", "mdb", q(data / "households_small.mdb")}).code, 1);  // not asked
    CtlRun received = ctl({"--data", q(root), "receive", "mdb", q(data / "households_small.mdb"), "--yes"});
    EXPECT_EQ(received.code, 0) << received.err;
    EXPECT_NE(received.err.find("接收用户信息成功！共更新小区信息2条！"), std::string::npos) << received.err;
    CtlRun refused = ctl({"--data", q(root), "receive", "mdb", q(data / "households_dup.mdb"), "--yes"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("户编号非法!(6)"), std::string::npos) << refused.err;  // it lacks household 6
}

// An empty unit refuses to print and writes no file. After the small household database is
// received, one list is printed per community and building pair.
TEST(Palvorctl, PrintTheHouseholdsOfOneBuilding) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    ASSERT_EQ(ctl({"--data", q(root), "upgrade"}).code, 0);
    fs::path pdf = dir / "households.pdf";
    CtlRun empty = ctl({"--data", q(root), "print", "households", "--pdf", q(pdf)});
    EXPECT_EQ(empty.code, 1);
    EXPECT_NE(empty.err.find("没有户信息，无需打印。"), std::string::npos) << empty.err;
    EXPECT_FALSE(fs::exists(pdf));

    const fs::path data = fs::path(PALVOR_SOURCE_DIR) / "tests/data/households_small.mdb";
    ASSERT_EQ(ctl({"--data", q(root), "receive", "mdb", q(data), "--yes"}).code, 0);
    // Building 2 lies in community 1; with community 2 it is no choice and all of 2's households print.
    for (auto [community, building, community_line, building_line, total] :
         {std::tuple{"1", "2", "小区名称：阳光花园(1)", "幢名称：2号楼(2)", "总记录数：3"},
          std::tuple{"2", "2", "小区名称：翠湖苑(2)", "幢名称：所有下属幢(99999999)", "总记录数：2"}}) {
        // The header echoes each choice as name(number). For the second pair, the unmatched
        // building becomes the all-buildings entry numbered 99999999, as building_line expects.
        ASSERT_EQ(ctl({"--data", q(root), "print", "households", "--community", community, "--building", building,
                       "--pdf", q(pdf)})
                      .code,
                  0);
        std::string content = testing_support::pdf_text(pdf);
        EXPECT_NE(content.find("户 信 息 表"), std::string::npos) << content;
        EXPECT_NE(content.find(community_line), std::string::npos) << content;
        EXPECT_NE(content.find(building_line), std::string::npos) << content;
        EXPECT_NE(content.find(total), std::string::npos) << content;
    }
}

// Accounts are filtered by type 到户 and state 活期 and sorted by 余额; the list carries per-page
// subtotals and a grand total.
TEST(Palvorctl, ReceiveAccountsAndPrintTheFilteredList) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    ASSERT_EQ(ctl({"--data", q(root), "upgrade"}).code, 0);
    fs::path pdf = dir / "accounts.pdf";
    CtlRun empty = ctl({"--data", q(root), "print", "accounts", "--pdf", q(pdf)});
    EXPECT_EQ(empty.code, 1);
    EXPECT_NE(empty.err.find("没有账户信息，无需打印。"), std::string::npos) << empty.err;

    const fs::path sample = fs::path(PALVOR_SOURCE_DIR) / "samples/000001_ckzhxx.arj";
    CtlRun received = ctl({"--data", q(root), "receive", "ckzhxx", q(sample), "--yes"});
    ASSERT_EQ(received.code, 0) << received.err;
    EXPECT_NE(received.err.find("接收账户信息成功！"), std::string::npos) << received.err;
    ASSERT_EQ(ctl({"--data", q(root), "print", "accounts", "--type", "到户", "--state", "活期", "--sort", "余额",
                   "--pdf", q(pdf)})
                  .code,
              0);
    std::string content = testing_support::pdf_text(pdf, true);
    EXPECT_NE(content.find("本页小计"), std::string::npos) << content;
    EXPECT_NE(content.find("账户数目合计："), std::string::npos) << content;
    EXPECT_NE(content.find("账户数目合计：54"), std::string::npos) << content;  // the sample's household accounts
    // The 54 accounts fill three pages, and no 到单位 or 到幢 text appears, which shows that the type
    // filter held.
    EXPECT_NE(content.find("共3页"), std::string::npos) << content;
    EXPECT_EQ(content.find("到单位"), std::string::npos) << content;
    EXPECT_EQ(content.find("到幢"), std::string::npos) << content;
}

// The journal print is checked against a count and a sum read straight from the table, so the
// expected totals follow the sample data rather than fixed numbers.
TEST(Palvorctl, ReceiveTheJournalAndPrintAFilteredList) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    const fs::path sample = fs::path(PALVOR_SOURCE_DIR) / "samples/000001_ywls.arj";
    EXPECT_EQ(ctl({"--data", q(root), "receive", "ywls", q(sample)}).code, 1);  // not asked
    CtlRun received = ctl({"--data", q(root), "receive", "ywls", q(sample), "--yes"});
    EXPECT_EQ(received.code, 0) << received.err;
    EXPECT_NE(received.err.find("接收中心业务流水成功！共接收信息100条！"), std::string::npos) << received.err;

    long long n = 0;
    double sum = 0;
    {
        // Counts and sums the same rows the print filter selects: account type 到户 and state 活期.
        store::Database db((root / "palvor_tables/palvor.sqlite3").string(), false);
        auto st = db.prepare("SELECT count(*), sum(fsje) FROM ywcl_ywls_zx WHERE zhlx = '到户' AND zhzt = '活期'");
        ASSERT_TRUE(st.step());
        n = st.integer(0);
        sum = st.real(1);
    }
    ASSERT_GT(n, 18);  // two pages at least

    fs::path pdf = dir / "journal.pdf";
    CtlRun printed = ctl({"--data", q(root), "print", "journal", "--zhlx", "到户", "--zhzt", "活期", "--sort", "类型状态",
                          "--pdf", q(pdf)});
    ASSERT_EQ(printed.code, 0) << printed.err;
    const std::string content = testing_support::pdf_text(pdf, true);
    // Pages are the row count divided by 18 rows per page, rounded up: 40 rows give (40 + 17) / 18
    // = 3 pages.
    const long long pages = (n + 17) / 18;
    EXPECT_NE(content.find("中 心 流 水 帐 明 细 表"), std::string::npos) << content;
    EXPECT_NE(content.find("共" + std::to_string(pages) + "页"), std::string::npos) << content;
    EXPECT_NE(content.find("单位登记号：000001"), std::string::npos) << content;
    // Since n exceeds 18, the first page is full and its subtotal line shows 18; the grand total
    // line shows n.
    EXPECT_NE(content.find("流水数目小计：18"), std::string::npos) << content;
    EXPECT_NE(content.find("流水数目合计：" + std::to_string(n)), std::string::npos) << content;
    // The grand amount is the SQL sum printed with two decimals, so a sum of 1234.5 must appear as
    // 1234.50.
    char total[32];
    std::snprintf(total, sizeof total, "%.2f", sum);
    EXPECT_NE(content.find(total), std::string::npos) << total << "\n" << content;
    EXPECT_EQ(content.find("到小区"), std::string::npos);  // the filter holds

    // A business type that matches no row is refused with code 1 and leaves no PDF behind.
    CtlRun nothing = ctl({"--data", q(root), "print", "journal", "--ywlx", "77", "--pdf", q(dir / "none.pdf")});
    EXPECT_EQ(nothing.code, 1);
    EXPECT_NE(nothing.err.find("没有中心业务流水，无需打印。"), std::string::npos) << nothing.err;
    EXPECT_FALSE(fs::exists(dir / "none.pdf"));
}

// Receives the unit account-opening archive and the registration DBF, then prints both forms.
// Spaces are removed from the extracted text because the titles are spaced out in the PDF.
TEST(Palvorctl, ReceiveTheUnitFilesAndPrintTheirForms) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    ASSERT_EQ(ctl({"--data", q(root), "upgrade"}).code, 0);
    const fs::path samples = fs::path(PALVOR_SOURCE_DIR) / "samples";
    CtlRun account = ctl({"--data", q(root), "receive", "dwkhxx", q(samples / "000001_dwkhxx.arj"), "--yes"});
    EXPECT_EQ(account.code, 0) << account.err;
    EXPECT_NE(account.err.find("接收单位开户信息成功！"), std::string::npos) << account.err;
    CtlRun registration = ctl({"--data", q(root), "receive", "dwdjxx", q(samples / "000001_dwdjxx.dbf"), "--yes"});
    EXPECT_EQ(registration.code, 0) << registration.err;
    EXPECT_NE(registration.err.find("接收单位登记信息成功！"), std::string::npos) << registration.err;
    for (const char* form : {"registration", "account-opening"}) {
        const fs::path pdf = dir / (std::string(form) + ".pdf");
        ASSERT_EQ(ctl({"--data", q(root), "print", form, "--pdf", q(pdf)}).code, 0) << form;
        QString content = QString::fromStdString(testing_support::pdf_text(pdf)).remove(QLatin1Char(' '));
        EXPECT_TRUE(content.contains(QString::fromUtf8(std::string(form) == "registration" ? "单位登记信息表" : "单位开户信息表")))
            << content.toStdString();
        // Both forms must show the same unit name taken from the received files.
        EXPECT_TRUE(content.contains(QString::fromUtf8("滨江市阳光物业管理有限公司"))) << content.toStdString();
    }
}

// Seeds batch 5 directly with three lines, then lists, deletes and prints its lines.
TEST(Palvorctl, DepositLinesListedDeletedAndPrinted) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    ASSERT_EQ(ctl({"--data", q(root), "upgrade"}).code, 0);
    {
        store::Database db((root / "palvor_tables/palvor.sqlite3").string());
        db.exec("INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jczje) VALUES (5, '2024-03-01', '缴存', 250.5);"
                "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, xqmc, zmc, hmc) VALUES (1, 'A1', '到户', '小区甲', '1幢', '1-101'),"
                " (2, 'B2', '到幢', '小区甲', '1幢', '');"
                "INSERT INTO ywcl_jcpzk2 (pzh, ywxh, zzrq, pzlx, zhlx, zhzt, zhlb, zhbh, zh, jczt, dwbje, grbje) VALUES"
                " (5, 1, '2024-03-01', '缴存', '到户', '定期', '三个月定期存款', 1, 'A1', '初存', 50, 50.25),"
                " (5, 2, '2024-03-01', '缴存', '到幢', '活期', '活期存款', 2, 'B2', '续存', 100, 0),"
                " (5, 3, '2024-03-01', '缴存', '到户', '活期', '活期存款', 9, 'X9', '初存', 1, 1);");
    }
    const std::string head =
        "小流水号\t小流水日期\t存款帐户编号\t存款帐号\t存款类型\t存款状态\t存款类别\t缴存状态\t单位缴存额\t个人缴存额\t"
        "房屋类型\t收款日期\t单位登记号\t小区编号\t幢编号\t户编号\t记帐日期\t操作员\t操作时间\t备注\t小区名称\t幢名称\t户名称\n";
    CtlRun all = ctl({"--data", q(root), "deposit", "lines", "5", "--sort", "类型状态"});
    EXPECT_EQ(all.code, 0) << all.err;
    EXPECT_EQ(all.out, head +
                           "2\t2024-03-01\t2\tB2\t到幢\t活期\t活期存款\t续存\t100.00\t0.00\t\t\t\t0\t0\t0\t\t\t\t\t小区甲\t1幢\t\n"
                           "1\t2024-03-01\t1\tA1\t到户\t定期\t三个月定期存款\t初存\t50.00\t50.25\t\t\t\t0\t0\t0\t\t\t\t\t小区甲\t1幢\t1-101\n"
                           "实际缴存总金额：200.25\t总记录数：2\n");
    CtlRun fixed = ctl({"--data", q(root), "deposit", "lines", "5", "--category", "三月定期"});
    EXPECT_NE(fixed.out.find("实际缴存总金额：100.25\t总记录数：1\n"), std::string::npos) << fixed.out;
    // An unknown --type value is a usage error, while an unknown batch number is a refusal with
    // its own message.
    EXPECT_EQ(ctl({"--data", q(root), "deposit", "lines", "5", "--type", "到楼"}).code, 2);
    CtlRun missing = ctl({"--data", q(root), "deposit", "lines", "6"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("缴存大流水库中无大流水号为“6”的信息！"), std::string::npos) << missing.err;

    // Deleting asks; only --yes answers Yes. The batch's totals are stored as the window's closing does.
    CtlRun no = ctl({"--data", q(root), "deposit", "delete-line", "5", "1"});
    EXPECT_EQ(no.code, 1);
    EXPECT_NE(no.err.find("确定要删除小流水号为“1”的小流水信息吗？"), std::string::npos) << no.err;
    CtlRun yes = ctl({"--data", q(root), "deposit", "delete-line", "5", "3", "--yes"});
    EXPECT_EQ(yes.code, 0) << yes.err;
    EXPECT_NE(yes.err.find("帐户在帐户信息库中不存在！是否仍然删除该笔小流水？"), std::string::npos) << yes.err;
    {
        store::Database db((root / "palvor_tables/palvor.sqlite3").string());
        // Two lines remain, and the batch's jzbs and sjjczje are recomputed from them: a count of
        // 2 and 100 + 100.25 = 200.25.
        EXPECT_EQ(db.scalar_int("SELECT count(*) FROM ywcl_jcpzk2"), 2);
        EXPECT_EQ(db.scalar_int("SELECT jzbs FROM ywcl_jcpzk1"), 2);
        EXPECT_DOUBLE_EQ(db.scalar_double("SELECT sjjczje FROM ywcl_jcpzk1"), 200.25);
    }

    fs::path pdf = dir / "lines.pdf";
    CtlRun printed = ctl({"--data", q(root), "print", "deposit-lines", "5", "--type", "到户", "--pdf", q(pdf)});
    ASSERT_EQ(printed.code, 0) << printed.err;
    const QString content = QString::fromStdString(testing_support::pdf_text(pdf)).remove(QLatin1Char(' '));
    EXPECT_TRUE(content.contains(QString::fromUtf8("缴存小流水帐明细表"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QString::fromUtf8("小流水数目合计：1"))) << content.toStdString();
    // No line has type 到单位, so the print is refused and no file is written.
    CtlRun none = ctl({"--data", q(root), "print", "deposit-lines", "5", "--type", "到单位", "--pdf", q(dir / "none.pdf")});
    EXPECT_EQ(none.code, 1);
    EXPECT_FALSE(fs::exists(dir / "none.pdf"));
    CtlRun batches = ctl({"--data", q(root), "print", "deposit-batches", "--range", "unposted", "--pdf", q(dir / "b.pdf")});
    EXPECT_EQ(batches.code, 0) << batches.err;
    EXPECT_TRUE(fs::exists(dir / "b.pdf"));
}

// Walks deposit batches through add, modify, list, post, unpost and delete; each new batch number
// is printed on stdout.
TEST(Palvorctl, DepositBatchesAddedModifiedPostedAndDeleted) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    const QString data = q(root);
    // With --ticket but no --method, the batch is listed as 支票. The first batch gets number 1.
    CtlRun added = ctl({"--data", data, "deposit", "add-batch", "--planned", "20", "--ticket", "12345678", "--date",
                        "2024-03-01", "--remark", "三月"});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "1\n");
    // A planned amount of zero is refused with code 1, while the unknown method 汇款 is a usage
    // error with code 2.
    CtlRun zero = ctl({"--data", data, "deposit", "add-batch", "--planned", "0", "--method", "现金送款薄"});
    EXPECT_EQ(zero.code, 1);
    EXPECT_NE(zero.err.find("计划缴存总金额不能小于等于0！"), std::string::npos) << zero.err;
    EXPECT_EQ(ctl({"--data", data, "deposit", "add-batch", "--planned", "5", "--method", "汇款"}).code, 2);
    // --number chooses the batch number; this 转账 batch without --ticket is listed with ticket
    // 11111111.
    EXPECT_EQ(ctl({"--data", data, "deposit", "add-batch", "--planned", "5", "--method", "转账", "--number", "9"}).out, "9\n");
    EXPECT_EQ(ctl({"--data", data, "deposit", "modify-batch", "9", "--planned", "7.5"}).code, 0);
    {
        store::Database db((root / "palvor_tables/palvor.sqlite3").string(), false);
        // Writes one 20-unit line for batch 1 directly, not through the tool. The batch's stored
        // totals stay 0 until posting recomputes them.
        db.exec("INSERT INTO jbxx_zxxk (zbh, zmc, xqbh, zcs, slzmj, sldj, slzje) VALUES (11, '1幢', 1, 6, 900, 2000, 1);"
                "INSERT INTO ywcl_jcpzk2 (pzh, ywxh, pzlx, zhlx, xqbh, zbh, dwbje) VALUES (1, 1, '缴存', '到幢', 1, 11, 20)");
    }
    // Sorted by 缴存方式, 支票 lists before 转账. Batch 9 has no --date, so its date and both operation
    // times show today, and the operator is SYSTEM. The footer sums the planned amounts: 20 + 7.5
    // = 27.5.
    CtlRun listed = ctl({"--data", data, "deposit", "batches", "--sort", "缴存方式"});
    ASSERT_EQ(listed.code, 0) << listed.err;
    const std::string today = QDate::currentDate().toString("yyyy-MM-dd").toStdString();
    EXPECT_EQ(listed.out,
              "大流水号\t大流水日期\t缴存方式\t票号\t计划缴存总金额\t实际缴存金额\t实际缴存笔数\t记帐日期\t操作员\t操作时间\t备注\n"
              "1\t2024-03-01\t支票\t12345678\t20\t0\t0\t\tSYSTEM\t" + today + "\t三月\n"
              "9\t" + today + "\t转账\t11111111\t7.5\t0\t0\t\tSYSTEM\t" + today + "\t\n"
              "计划缴存总金额合计：27.5\t实际缴存总金额合计：0\t总记录数：2\n");
    EXPECT_EQ(ctl({"--data", data, "deposit", "post", "1"}).code, 1);  // asked, answered No
    ASSERT_EQ(ctl({"--data", data, "deposit", "post", "1", "--yes"}).code, 0);
    CtlRun posted = ctl({"--data", data, "deposit", "batches", "--range", "posted"});
    // Once posted, batch 1 shows planned 20, actual 20 and one line.
    EXPECT_NE(posted.out.find("\t20\t20\t1\t"), std::string::npos) << posted.out;
    EXPECT_NE(posted.out.find("总记录数：1"), std::string::npos);
    // A posted batch cannot be deleted until it is unposted.
    CtlRun refused = ctl({"--data", data, "deposit", "delete-batch", "1", "--yes"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("该笔大流水帐已经记帐，不能删除！"), std::string::npos) << refused.err;
    EXPECT_EQ(ctl({"--data", data, "deposit", "unpost", "1", "--yes"}).code, 0);
    EXPECT_NE(ctl({"--data", data, "deposit", "batches", "--range", "posted"}).out.find("总记录数：0"), std::string::npos);
    // Deleting batch 9 succeeds once; the second attempt finds no batch and returns 1.
    EXPECT_EQ(ctl({"--data", data, "deposit", "delete-batch", "9", "--yes"}).code, 0);
    EXPECT_EQ(ctl({"--data", data, "deposit", "delete-batch", "9", "--yes"}).code, 1);
}

// receive all takes the whole sample archive; --unit 000002 does not match the archive's unit, so
// it is refused.
TEST(Palvorctl, ReceiveEverythingFromTheSampleArchive) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    const fs::path archive = fs::path(PALVOR_SOURCE_DIR) / "samples/000001_all.arj";
    CtlRun other = ctl({"--data", q(root), "receive", "all", q(archive), "--unit", "000002", "--yes"});
    EXPECT_EQ(other.code, 1);
    EXPECT_NE(other.err.find("磁盘数据中单位登记号非法，不能下载数据！"), std::string::npos) << other.err;
    CtlRun received = ctl({"--data", q(root), "receive", "all", q(archive), "--yes"});
    ASSERT_EQ(received.code, 0) << received.err;
    EXPECT_NE(received.err.find("接收基本信息成功！"), std::string::npos) << received.err;
    // Row counts of the household, account and journal tables confirm that each part of the
    // archive merged.
    store::Database db((root / "palvor_tables/palvor.sqlite3").string(), false);
    EXPECT_EQ(db.scalar_int("SELECT count(*) FROM jbxx_hxxk"), 54);
    EXPECT_EQ(db.scalar_int("SELECT count(*) FROM jbxx_zhxxk"), 67);
    EXPECT_EQ(db.scalar_int("SELECT count(*) FROM ywcl_ywls_zx"), 100);
}

// Imports the sample deposit file into batch 1 after receive all has created the accounts.
TEST(Palvorctl, DepositImportOfTheSampleFile) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    const QString data = q(root);
    const fs::path samples = fs::path(PALVOR_SOURCE_DIR) / "samples";
    ASSERT_EQ(ctl({"--data", data, "receive", "all", q(samples / "000001_all.arj"), "--yes"}).code, 0);
    ASSERT_EQ(ctl({"--data", data, "deposit", "add-batch", "--planned", "100", "--method", "现金送款薄"}).code, 0);
    // import without a file is a usage error; with a file but no --yes, the question is answered
    // No.
    EXPECT_EQ(ctl({"--data", data, "deposit", "import", "1"}).code, 2);
    EXPECT_EQ(ctl({"--data", data, "deposit", "import", "1", q(samples / "000001_jcyw.arj")}).code, 1);  // asked, No
    CtlRun done = ctl({"--data", data, "deposit", "import", "1", q(samples / "000001_jcyw.arj"), "--yes"});
    ASSERT_EQ(done.code, 0) << done.err;
    // Nine records go in, five added and four corrected, and batch 1 then lists nine lines.
    EXPECT_NE(done.err.find("共更新缴存业务信息9条！\n\n(其中添加5条，修正4条)"), std::string::npos) << done.err;
    EXPECT_NE(ctl({"--data", data, "deposit", "lines", "1"}).out.find("总记录数：9"), std::string::npos);
    // The same file again: its first deposits' accounts exist now, so nothing is booked.
    CtlRun again = ctl({"--data", data, "deposit", "import", "1", q(samples / "000001_jcyw.dbf"), "--yes"});
    EXPECT_EQ(again.code, 1);
    EXPECT_NE(again.err.find("已存在，不能下载数据！"), std::string::npos) << again.err;
    EXPECT_NE(ctl({"--data", data, "deposit", "lines", "1"}).out.find("总记录数：9"), std::string::npos);
}
