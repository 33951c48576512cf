/*
 * Drives palvorctl's "deposit add-lines" and "deposit modify-line" against a fresh data root
 * holding one empty batch, one community with two buildings, one household and one account. A CSV
 * with one bad row must leave the compared tables unchanged. A good CSV enters three lines, opens
 * two accounts and fills the batch totals. A modification of one line must then carry into its
 * account and the batch sum.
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

// Text of the batch, line and account tables together, so equal snapshots show that a refused
// import wrote to none of them.
std::string snapshot(const fs::path& root) {
    store::Database db((root / "palvor_tables/palvor.sqlite3").string());
    return tables_text(db, {"ywcl_jcpzk1", "ywcl_jcpzk2", "jbxx_zhxxk"});
}

// The header every CSV here starts with. Its names match the line-table columns that the later
// queries read back.
const char* const kHead = "zhlx,zhzt,zhlb,fwlx,xqmc,zmc,fhxm,zhbh,zh,dwjc_yjlx,dwbl,dwbje,grjc_yjlx,grbl,grbje,skrq\n";

}  // namespace

TEST(PalvorctlDepositLines, AddLinesAllOrNoneThenModifyOne) {
    TempDir dir;
    fs::path root = dir / "unit";
    ASSERT_EQ(ctl({"init", q(root)}).code, 0);
    ASSERT_EQ(ctl({"--data", q(root), "upgrade"}).code, 0);
    {
        store::Database db((root / "palvor_tables/palvor.sqlite3").string());
        // Batch 5 starts with total 0 and an empty jzrq. Account 50 holds 500 with basis 按标准 and
        // ratio 2, which a continued line naming it must pick up.
        db.exec("INSERT INTO ywcl_jcpzk1 (pzh, zzrq, pzlx, jczje, jzrq) VALUES (5, '2024-03-01', '缴存', 0, '');"
                "INSERT INTO jbxx_xqxxk (xqbh, xqmc) VALUES (1, '阳光小区');"
                "INSERT INTO jbxx_zxxk (zbh, zmc, xqbh) VALUES (11, '1幢', 1), (12, '2幢', 1);"
                "INSERT INTO jbxx_hxxk (hbh, fhxm, fwlx, xqbh, zbh) VALUES (101, '1-101', '商品房', 1, 11);"
                "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, xqmc, zmc, hmc, ye, dwjc_yjlx, dwbl, fwlx) VALUES"
                " (50, 'B50', '到幢', '活期', '活期存款', '阳光小区', '1幢', '', 500, '按标准', 2, '房改房');");
    }
    // The second row's building is unknown: nothing is entered.
    const fs::path bad = dir / "bad.csv";
    // Row 2 names 9幢, which jbxx_zxxk lacks for this community. The error counts data rows after
    // the header, so it names 第2行.
    std::ofstream(bad) << kHead << "到幢,活期,活期存款,,阳光小区,2幢,,新开户,,,,100,,,,\n"
                       << "到幢,活期,活期存款,,阳光小区,9幢,,新开户,,,,100,,,,\n";
    const std::string before = snapshot(root);
    // A refusal exits with 1, and the unchanged snapshot shows that the valid first row was not
    // entered either.
    CtlRun refused = ctl({"--data", q(root), "deposit", "add-lines", "5", q(bad)});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("第2行：该小区下无此幢名称！请重新录入！"), std::string::npos) << refused.err;
    EXPECT_EQ(snapshot(root), before);

    // A new building account, a continued deposit found by its bank account (its basis and ratio
    // filled in), a household's first deposit with a quoted field.
    const fs::path good = dir / "good.csv";
    // Row 1 opens a building account (新开户) with 100 and a date. Row 2 continues account B50 with
    // 20.5. Row 3 opens a household account with quoted fields, unit amount 0 and personal amount
    // 30.
    std::ofstream(good) << kHead << "到幢,活期,活期存款,,阳光小区,2幢,,新开户,,,,100,,,,2024-03-05\n"
                        << "到幢,活期,活期存款,,阳光小区,1幢,,,B50,,,20.5,,,,\n"
                        << "到户,定期,一年定期存款,,阳光小区,1幢,\"1-101\",新开户,,按比例,1,0,按比例,\"1.5\",30,\n";
    CtlRun added = ctl({"--data", q(root), "deposit", "add-lines", "5", q(good)});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "已录入缴存小流水 3 笔。\n");
    {
        store::Database db((root / "palvor_tables/palvor.sqlite3").string());
        auto rows = [&](const std::string& sql) { return rows_text(db, sql); };
        // The new accounts take numbers 51 and 52 after 50. Row 2 gets 按标准 and 2 from account 50,
        // and row 3 gets 商品房 from household 101. Every line ends with a non-empty skrq, including
        // the rows whose date was blank.
        EXPECT_EQ(rows("SELECT ywxh, zhbh, zh, jczt, dwjc_yjlx, dwbl, dwbje, grbje, fwlx, skrq <> '' FROM ywcl_jcpzk2 ORDER BY ywxh"),
                  "1|51|XKH1000051|初存|按比例|0|100|0|房改房|1\n"
                  "2|50|B50|续存|按标准|2|20.5|0|房改房|1\n"
                  "3|52|XKH1000052|初存|按比例|1|0|30|商品房|1\n");
        // A date given in the CSV is kept as written.
        EXPECT_EQ(rows("SELECT skrq FROM ywcl_jcpzk2 WHERE ywxh = 1"), "2024-03-05\n");
        // Each new account's balance equals its line's amount: 100, and 0 + 30. Account 52's ll is
        // the row's quoted 1.5.
        EXPECT_EQ(rows("SELECT zhbh, hmc, ye, ll FROM jbxx_zhxxk WHERE zhbh > 50 ORDER BY zhbh"),
                  "51||100|0.35\n52|1-101|30|1.5\n");
        // The continued deposit leaves account 50's balance at 500.
        EXPECT_EQ(rows("SELECT ye FROM jbxx_zhxxk WHERE zhbh = 50"), "500\n");
        // 100 + 20.5 + (0 + 30) = 150.5, and jzbs counts the three lines.
        EXPECT_EQ(rows("SELECT sjjczje, jzbs FROM ywcl_jcpzk1"), "150.5|3\n");
    }

    // 修改: the first deposit's account follows its line; a bad value is refused.
    CtlRun modified = ctl({"--data", q(root), "deposit", "modify-line", "5", "3", "--personal-amount", "35",
                           "--category", "三年定期存款"});
    ASSERT_EQ(modified.code, 0) << modified.err;
    CtlRun bad_state = ctl({"--data", q(root), "deposit", "modify-line", "5", "3", "--state", "长期"});
    // A state outside its list exits with 1. The checks below still see the first modification's
    // values.
    EXPECT_EQ(bad_state.code, 1);
    EXPECT_NE(bad_state.err.find("存款状态“长期”不是可选的项目！请重新录入！"), std::string::npos) << bad_state.err;
    store::Database db((root / "palvor_tables/palvor.sqlite3").string());
    EXPECT_DOUBLE_EQ(db.scalar_double("SELECT grbje FROM ywcl_jcpzk2 WHERE ywxh = 3"), 35);
    EXPECT_DOUBLE_EQ(db.scalar_double("SELECT ye FROM jbxx_zhxxk WHERE zhbh = 52"), 35);
    EXPECT_EQ(db.scalar_int("SELECT count(*) FROM jbxx_zhxxk WHERE zhbh = 52 AND zhlb = '三年定期存款'"), 1);
    EXPECT_DOUBLE_EQ(db.scalar_double("SELECT sjjczje FROM ywcl_jcpzk1"), 155.5);
}
