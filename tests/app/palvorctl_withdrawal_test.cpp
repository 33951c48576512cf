/*
 * Tests the withdrawal commands against a unit that the Unit fixture seeds with one community, one
 * building, one household and three accounts. Refusals are checked by comparing snapshot text of
 * the batch, line and account tables before and after, so a refused command must leave all three
 * unchanged. Lines reach add-lines as CSV files built by csv in the kHead column order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "store/sqlite.h"
#include "support/ctl_runner.h"
#include "support/table_text.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::CtlRun;
using testing_support::ctl;
using testing_support::q;
using testing_support::rows_text;
using testing_support::tables_text;
using testing_support::TempDir;

namespace {

// Returns the text of the withdrawal batch, line and account tables, used to show that a refused
// command changed nothing.
std::string snapshot(const fs::path& root) {
    store::Database db((root / "palvor_tables/palvor.sqlite3").string());
    return tables_text(db, {"ywcl_zqpzk1", "ywcl_zqpzk2", "jbxx_zhxxk"});
}

// Returns the query's rows as text, with fields joined by | and one line per row, as the
// expectations show.
std::string query(const fs::path& root, const std::string& sql) {
    store::Database db((root / "palvor_tables/palvor.sqlite3").string());
    return rows_text(db, sql);
}

const char* const kHead = "zhlx,zhzt,zhlb,xqmc,zmc,fhxm,zhbh,zh,zqbj_dw,zqbj_gr,zqbj_lx\n";

// The doubled quote in the SQL literals stores the community name O'Brien苑 with one apostrophe,
// which CSV rows must match. Account 9 is a 到幢 current account holding 1000, account 20 a 到幢
// fixed-term account due 2099-01-01, and account 30 the household's current account with 100 unit
// and 50 personal principal.
struct Unit {
    TempDir dir;
    fs::path root = dir / "unit";
    Unit() {
        EXPECT_EQ(ctl({"init", q(root)}).code, 0);
        EXPECT_EQ(ctl({"--data", q(root), "upgrade"}).code, 0);
        store::Database db((root / "palvor_tables/palvor.sqlite3").string());
        db.exec("INSERT INTO jbxx_xqxxk (xqbh, xqmc) VALUES (1, 'O''Brien苑');"
                "INSERT INTO jbxx_zxxk (zbh, zmc, xqbh, zcs, slzmj, sldj, slzje) VALUES (11, '1幢', 1, 6, 900, 2000, 1800000);"
                "INSERT INTO jbxx_hxxk (hbh, fhxm, xqbh, zbh, jzmj, fgcbj, dj, zj) VALUES (101, '1-101', 1, 11, 90, 500, 2000, 1);"
                "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, xqbh, zbh, hbh, xqmc, zmc, hmc, dwbje, grbje, gblx_gr, ye, dqrq)"
                " VALUES (9, 'B9', '到幢', '活期', '活期存款', 1, 11, 0, 'O''Brien苑', '1幢', '', 1000, 0, 0, 1000, ''),"
                " (20, 'F20', '到幢', '定期', '一年定期存款', 1, 11, 0, 'O''Brien苑', '1幢', '', 500, 0, 0, 500, '2099-01-01'),"
                " (30, 'H30', '到户', '活期', '活期存款', 1, 11, 101, 'O''Brien苑', '1幢', '1-101', 100, 50, 5, 155, '');");
    }
    CtlRun run(QStringList args) {
        args = QStringList{"--data", q(root), "withdrawal"} + args;
        return ctl(args);
    }
    // Writes kHead and then the given rows to a file in the fixture's directory, and returns the
    // path.
    fs::path csv(const std::string& name, const std::string& rows) {
        const fs::path p = dir / name;
        std::ofstream(p) << kHead << rows;
        return p;
    }
};

TEST(PalvorctlWithdrawal, BatchEntryPresetsAndRefusals) {
    Unit u;
    // Unset options take 新增's presets: 主动付款 and the first purpose.
    CtlRun added = u.run({"add-batch", "--planned", "100", "--payee-account", "O'Brien 001"});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "1\n");
    // The row shows jcfs 主动付款, an empty ticket and an empty zqqx, the first purpose 房屋维修, and the
    // payee account with its apostrophe kept.
    EXPECT_EQ(query(u.root, "SELECT jcfs, ph, zqqx, zqyt, skzh FROM ywcl_zqpzk1"), "主动付款|||房屋维修|O'Brien 001\n");
    const std::string before = snapshot(u.root);
    struct Case {
        QStringList args;
        std::string says;
    };
    // Each refusal quotes its rule and leaves the tables exactly as before. The last one puts an
    // 8-digit ticket on the 主动付款 batch, showing that the ticket must be blank for that method.
    for (const Case& c : std::vector<Case>{
             {{"add-batch", "--planned", "5", "--purpose", "销户退款"}, "支取用途必须是代码为09、11或99的用途！请重新录入！"},
             {{"add-batch", "--planned", "5", "--method", "支票"}, "支取方式只能是“主动付款”或“内部转帐”！请重新录入！"},
             {{"add-batch", "--planned", "5", "--method", "内部转帐", "--ticket", "123"},
              "支取方式是“支票”或“内部转帐”时，票号的长度必须是8！请重新录入！"},
             {{"add-batch", "--planned", "0"}, "计划支取总金额不能小于等于0！"},
             {{"modify-batch", "1", "--ticket", "12345678"},
              "支取方式既不是“支票”也不是“内部转帐”时，票号必须是空白！请重新录入！"}}) {
        CtlRun r = u.run(c.args);
        EXPECT_NE(r.code, 0) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(snapshot(u.root), before) << c.says;
    }
    // 内部转帐 sends the money to 住房基金.
    ASSERT_EQ(u.run({"modify-batch", "1", "--method", "内部转帐", "--ticket", "ABCD1234"}).code, 0);
    EXPECT_EQ(query(u.root, "SELECT jcfs, ph, zqqx FROM ywcl_zqpzk1"), "内部转帐|ABCD1234|住房基金\n");
}

TEST(PalvorctlWithdrawal, AddLinesAllOrNoneWarnsAndPostsOnDecimals) {
    Unit u;
    // The planned amount keeps three decimals; the good lines below sum to exactly 30.008.
    ASSERT_EQ(u.run({"add-batch", "--planned", "30.008"}).code, 0);
    // The second row's unit amount exceeds the principal: nothing is saved.
    const std::string before = snapshot(u.root);
    CtlRun refused = u.run({"add-lines", "1", q(u.csv("bad.csv", "到幢,活期,活期存款,O'Brien苑,1幢,,,,10,,\n"
                                                           "到户,活期,活期存款,O'Brien苑,1幢,1-101,,,100.01,0,0\n"))});
    // Row 2's 100.01 exceeds account 30's unit principal of 100. The whole file is therefore
    // refused even though row 1 is valid, and the message gives the CSV row number.
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("第2行：单位支取额不能大于帐户单位本金！请重新录入！"), std::string::npos) << refused.err;
    EXPECT_EQ(snapshot(u.root), before);

    // A fixed-term account not yet due warns and the line is saved; a typed account gives way to
    // the first match; 到幢 rows ignore personal and interest.
    CtlRun added = u.run({"add-lines", "1", q(u.csv("good.csv", "到幢,定期,一年定期存款,O'Brien苑,1幢,,,,10.004,7,7\n"
                                                           "到户,活期,活期存款,O'Brien苑,1幢,1-101,9,B9,10,5,5.004\n"))});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_NE(added.err.find("第1行：该定期支取帐户尚未到期！若强行支取将损失定期利息！"), std::string::npos) << added.err;
    // Row 1 matches account 20, so its personal 7 and interest 7 are stored as 0. Row 2 is stored
    // against account 30. The batch total is 10.004 + 10 + 5 + 5.004 = 30.008 over 2 lines.
    EXPECT_EQ(query(u.root, "SELECT ywxh, zhbh, jczt, zqbj_dw, zqbj_gr, zqbj_lx FROM ywcl_zqpzk2 ORDER BY ywxh"),
              "1|20|部分支取|10.004|0|0\n2|30|部分支取|10|5|5.004\n");
    EXPECT_EQ(query(u.root, "SELECT sjjczje, jzbs FROM ywcl_zqpzk1"), "30.008|2\n");
    CtlRun list = u.run({"lines", "1"});
    // The listing rounds the total to two decimals, 30.01.
    EXPECT_NE(list.out.find("实际支取总金额：30.01\t总记录数：2"), std::string::npos) << list.out;

    // Planned 30.008 against the actual 30.008: posts; both tables stamped.
    CtlRun posted = u.run({"post", "1", "--yes"});
    ASSERT_EQ(posted.code, 0) << posted.err;
    EXPECT_EQ(query(u.root, "SELECT count(*) FROM ywcl_zqpzk2 WHERE jzrq <> ''"), "2\n");
    // A line in a posted batch cannot be modified; unposting clears the batch's jzrq again.
    EXPECT_EQ(u.run({"modify-line", "1", "2", "--unit", "1"}).code, 1);
    ASSERT_EQ(u.run({"unpost", "1", "--yes"}).code, 0);
    EXPECT_EQ(query(u.root, "SELECT count(*) FROM ywcl_zqpzk1 WHERE jzrq <> ''"), "0\n");

    // modify-line keeps what is not given; a missing line has its own text.
    ASSERT_EQ(u.run({"modify-line", "1", "2", "--interest", "1"}).code, 0);
    // Only the interest changes, to 1; unit 10 and personal 5 stay as they were.
    EXPECT_EQ(query(u.root, "SELECT zqbj_dw, zqbj_gr, zqbj_lx, jczt FROM ywcl_zqpzk2 WHERE ywxh = 2"), "10|5|1|部分支取\n");
    CtlRun gone = u.run({"modify-line", "1", "9", "--unit", "1"});
    EXPECT_NE(gone.err.find("支取小流水库中无大流水号为“1”小流水号为“9”的信息，不能修改保存！"), std::string::npos) << gone.err;
    // 删除 never touches an account.
    const std::string accounts = query(u.root, "SELECT * FROM jbxx_zhxxk ORDER BY zhbh");
    ASSERT_EQ(u.run({"delete-line", "1", "1", "--yes"}).code, 0);
    EXPECT_EQ(query(u.root, "SELECT * FROM jbxx_zhxxk ORDER BY zhbh"), accounts);
    EXPECT_EQ(query(u.root, "SELECT sjjczje, jzbs FROM ywcl_zqpzk1"), "16|1\n");
}

}  // namespace
