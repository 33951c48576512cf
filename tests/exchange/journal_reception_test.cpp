/*
 * Tests receiving a journal file of kind Ywls through exchange::DownloadReception, which replaces
 * the contents of ywcl_ywls_zx with the rows of a DBF file or of an arj archive and sets
 * sbxzbz_ywls on the unit row. Files are generated by tools::CentreDownload for unit 000001, with
 * a chosen row count and an optional FileVariant that edits values, fields or the unit number.
 * Refused and failing receptions are checked against a snapshot of the journal and against a flag
 * reset to '0', so neither a partial load nor a stray flag can go unnoticed. The last test calls
 * exchange::load_journal directly inside a caller's transaction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "centre_download.h"
#include "exchange/download_reception.h"
#include "exchange/journal_load.h"
#include "store/dbf_reader.h"
#include "store/sort_key.h"
#include "store/sqlite.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"

namespace fs = std::filesystem;
using exchange::DownloadKind;
using testing_support::DataRoot;

namespace {

const auto kYwls = tools::DownloadKind::Ywls;

tools::CentreDownload centre(int rows) {
    return tools::CentreDownload({"000001", "测试单位", "0101"},
                                 {.communities = 1, .buildings_per_community = 1, .households_per_building = 2,
                                  .journal_rows = rows});
}

struct Fixture {
    DataRoot root;
    exchange::DownloadReception reception{root.session};
    Fixture() { store::load_unit_identity(root.state, root.db); }

    // Writes a journal file under root.dir with the given name; tests that keep an old journal and
    // load a new one give the second file a different name.
    fs::path write(int rows, const tools::FileVariant& variant = {}, const char* name = "000001_ywls.dbf") {
        return centre(rows).write_file(kYwls, root.dir / name, variant);
    }
    // Yes is queued before each call because the reception asks first; tests of the No path queue
    // their own answer and call reception directly.
    bool receive(const fs::path& file) {
        root.prompter.answer(ui::Button::Yes);
        return reception.receive(DownloadKind::Ywls, file.string());
    }
    // Every stored column of every row, in zlsh order.
    std::vector<std::string> journal() {
        std::vector<std::string> out;
        auto st = root.db.prepare("SELECT * FROM ywcl_ywls_zx ORDER BY zlsh");
        while (st.step()) {
            std::string r;
            for (int i = 0; i < st.column_count(); ++i) r += (i ? "|" : "") + st.text(i);
            out.push_back(r);
        }
        return out;
    }
    std::string flag() {
        auto st = root.db.prepare("SELECT sbxzbz_ywls FROM jbxx_dwxxk");
        // "none" tells a missing unit row apart from a flag of any value.
        return st.step() ? st.text(0) : "none";
    }
    std::string stored(long long zlsh, const std::string& column) {
        // The column name comes from the test tables, so it is quoted as an identifier, while zlsh
        // is bound as a parameter.
        auto st = root.db.prepare("SELECT " + store::quote_identifier(column) + " FROM ywcl_ywls_zx WHERE zlsh = ?1");
        st.bind(1, std::int64_t(zlsh));
        return st.step() ? st.text(0) : "<no row>";
    }
};

}  // namespace

TEST(JournalReception, RowsAreNumberedInFileOrderAndTheFlagIsSet) {
    Fixture f;
    const fs::path file = f.write(250);
    ASSERT_TRUE(f.receive(file)) << f.root.prompter.last_text();
    EXPECT_EQ(f.root.prompter.messages.front().text,
              "注意：执行此功能会将本系统中的现有中心业务流水帐全部清除！！！请谨慎处理。确定要接收吗？");
    EXPECT_EQ(f.root.prompter.messages.front().caption, "接收确认");
    EXPECT_EQ(f.root.prompter.messages.front().default_button, ui::Button::No);
    EXPECT_EQ(f.root.prompter.last_text(), "接收中心业务流水成功！共接收信息250条！");
    EXPECT_EQ(f.root.prompter.last_caption(), "提示信息");
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM ywcl_ywls_zx"), 250);
    // zlsh numbers the rows 1 to 250 in file order; the file's lsh is kept in zxlsh, checked
    // below.
    EXPECT_EQ(f.root.db.scalar_int("SELECT min(zlsh) FROM ywcl_ywls_zx"), 1);
    EXPECT_EQ(f.root.db.scalar_int("SELECT max(zlsh) FROM ywcl_ywls_zx"), 250);
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM ywcl_ywls_zx WHERE dlsh <> 0 OR xlsh <> 0"), 0);
    store::DbfReader in(file.string());
    // The first, a middle and the last row, each matched to file row r through zlsh = r + 1.
    for (int r : {0, 123, 249}) {
        EXPECT_EQ(f.stored(r + 1, "zxlsh"), in.row(r).text("lsh"));
        EXPECT_EQ(f.stored(r + 1, "zhbh"), std::to_string(in.row(r).integer("ckh")));
    }
    // The flag is '1' after a successful reception.
    EXPECT_EQ(f.flag(), "1");

    // A smaller journal replaces the whole of the old one.
    ASSERT_TRUE(f.receive(f.write(3)));
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM ywcl_ywls_zx"), 3);
    EXPECT_EQ(f.root.prompter.last_text(), "接收中心业务流水成功！共接收信息3条！");
}

TEST(JournalReception, CodesAreTranslated) {
    struct Case {
        const char* field;
        tools::DownloadValue value;
        const char* column;
        std::string expected;
    };
    // Each case becomes one row of the file: row r gets its field set to value, and stored row r +
    // 1 must hold expected in the named column. Depending on the field, an unknown code either
    // gives an empty name or is kept as it is, and "h" reads like "H".
    const std::vector<Case> cases = {
        {"zhlx", "W", "zhlx", "到单位"},          {"zhlx", "Q", "zhlx", "到小区"},
        {"zhlx", "Z", "zhlx", "到幢"},            {"zhlx", "H", "zhlx", "到户"},
        {"zhlx", "h", "zhlx", "到户"},            {"zhlx", "x", "zhlx", ""},
        {"ckzt", "hq", "zhzt", "活期"},           {"ckzt", "fc", "zhzt", "封存"},
        {"ckzt", "dq", "zhzt", "定期"},           {"ckzt", "zz", "zhzt", ""},
        {"cklb", "wxjj_hq", "zhlb", "活期存款"},  {"cklb", "wxjj_fc", "zhlb", "封存存款"},
        {"cklb", "wxjj_03", "zhlb", "三个月定期存款"}, {"cklb", "wxjj_06", "zhlb", "六个月定期存款"},
        {"cklb", "wxjj_10", "zhlb", "一年定期存款"}, {"cklb", "wxjj_20", "zhlb", "二年定期存款"},
        {"cklb", "wxjj_30", "zhlb", "三年定期存款"}, {"cklb", "wxjj_50", "zhlb", "五年定期存款"},
        {"cklb", "wxjj_99", "zhlb", ""},
        {"ywlx", "02", "ywlxmc", "支取"},         {"ywlx", "99", "ywlxmc", "99"},
        {"ywlx", "99", "ywlx", "99"},             {"fsfs", "xj", "fsfsmc", "现金"},
        {"fsfs", "qt", "fsfsmc", "qt"},           {"fsfs", "qt", "fsfs", "qt"},
        {"zcbz", "zc", "zcbz", "转出方"},         {"zcbz", "zr", "zcbz", "转入方"},
        {"zcbz", "qt", "zcbz", "qt"},             {"dzbz", "wdz", "dzbz", "未到帐"},
        {"dzbz", "qr", "dzbz", "已确认"},         {"dzbz", "dz", "dzbz", "已到帐"},
        {"dzbz", "qt", "dzbz", "qt"},             {"dybz", "ydy", "dybz", "已打印"},
        {"dybz", "qt", "dybz", "qt"},             {"zjxz", "zfjj", "zjxz", "住房基金"},
        {"zjxz", "palvor", "zjxz", "公共维修基金"}, {"zjxz", "qt", "zjxz", "qt"},
        {"fsyy", "01", "fsyy", "共用部位维修"},   {"fsyy", "77", "fsyy", "77"},
        {"ywfs", "zfbt", "ywfs", "住房补贴"},     {"ywfs", "palvor", "ywfs", "公共维修基金"},
        {"ywfs", "zfjj", "ywfs", "住房基金"},     {"ywfs", "qt", "ywfs", "qt"},
        {"czbj", "cz", "czbj", "冲帐"},           {"czbj", "zc", "czbj", "正常"},
        {"czbj", "qt", "czbj", "qt"},             {"jzrq", "", "jzrq", ""},
        {"czsj", "2024-02-29", "czsj", "2024-02-29"}, {"czsj", "", "czsj", ""},
        {"zqlxe", 12.345, "zqlxe", "12.35"},      {"zh3", "6222021001", "zh3", "6222021001"},
    };
    Fixture f;
    // The row count equals the case count, so every edit index r has a case.
    const fs::path file = f.write(int(cases.size()), {.edit = [&](int r, tools::DownloadRow& row) {
                                                          row.set(cases[std::size_t(r)].field, cases[std::size_t(r)].value);
                                                      }});
    ASSERT_TRUE(f.receive(file)) << f.root.prompter.last_text();
    for (std::size_t r = 0; r < cases.size(); ++r)
        EXPECT_EQ(f.stored(static_cast<long long>(r) + 1, cases[r].column), cases[r].expected) << cases[r].field << " row " << r + 1;
    // The texts the list sorts in pinyin order carry their GBK keys.
    auto hex = [](const std::string& bytes) {
        std::string out;
        for (unsigned char c : bytes) out += "0123456789ABCDEF"[c >> 4], out += "0123456789ABCDEF"[c & 15];
        return out;
    };
    // For each of zhlx, zhzt and zhlb, the stored _px column must hold store::sort_key of the
    // stored name.
    auto st = f.root.db.prepare("SELECT zhlx, zhzt, zhlb, hex(zhlx_px), hex(zhzt_px), hex(zhlb_px) FROM ywcl_ywls_zx");
    while (st.step())
        for (int c = 0; c < 3; ++c) EXPECT_EQ(st.text(c + 3), hex(store::sort_key(st.text(c)))) << st.text(c);
}

TEST(JournalReception, RefusedFilesLeaveTheOldJournalAndFlag) {
    // Field lists for the variants: renamed swaps fsyy for fsyy2, so the count stays right but a
    // field the load reads is absent, and more adds one field.
    const auto names = tools::download_field_names(kYwls);
    auto renamed = names;
    std::replace(renamed.begin(), renamed.end(), std::string("fsyy"), std::string("fsyy2"));
    auto more = names;
    more.push_back("blz1");
    struct Case {
        std::string name;
        tools::FileVariant variant;
        std::string message;
    };
    // "no rows" gets the same message as "another unit", so an empty file fails the unit check.
    const std::vector<Case> cases = {
        {"another unit", {.unit_number = "000002"}, "磁盘数据中单位登记号非法，不能下载数据！"},
        {"33 fields", {.fields = tools::drop_field(names, "bzxx")}, "磁盘中数据不是合法数据(1.字段数目不符)，不能下载数据！"},
        {"35 fields", {.fields = more}, "磁盘中数据不是合法数据(1.字段数目不符)，不能下载数据！"},
        {"no rows", {.row_limit = 0}, "磁盘数据中单位登记号非法，不能下载数据！"},
        {"zh and ye swapped", {.fields = tools::swap_fields(names, "zh", "ye")},
         "磁盘中数据不是合法数据(2.字段顺序不符)，不能下载数据！"},
        {"a read field missing", {.fields = renamed}, "磁盘中数据不是合法数据(2.字段顺序不符)，不能下载数据！"},
    };
    // A good 5-row journal is received first, and the flag is then reset to '0' so that a refusal
    // which set it would be seen.
    for (const Case& c : cases) {
        Fixture f;
        ASSERT_TRUE(f.receive(f.write(5)));
        f.root.db.exec("UPDATE jbxx_dwxxk SET sbxzbz_ywls = '0'");
        const auto before = f.journal();
        // The bad file has 8 rows, so a partial load would also change the row count of the 5-row
        // journal.
        EXPECT_FALSE(f.receive(f.write(8, c.variant, "bad_ywls.dbf"))) << c.name;
        EXPECT_EQ(f.root.prompter.last_text(), c.message) << c.name;
        EXPECT_EQ(f.root.prompter.last_caption(), "警告") << c.name;
        EXPECT_EQ(f.journal(), before) << c.name;
        EXPECT_EQ(f.flag(), "0") << c.name;
    }
}

TEST(JournalReception, NoFileOrNoAnswerChangesNothing) {
    Fixture f;
    ASSERT_TRUE(f.receive(f.write(4)));
    const auto before = f.journal();
    // Clearing the prompter makes last_text refer only to the calls below.
    f.root.prompter.clear();
    EXPECT_FALSE(f.reception.receive(DownloadKind::Ywls, ""));
    EXPECT_EQ(f.root.prompter.last_text(), "请先选择接收文件名称！");
    EXPECT_EQ(f.root.prompter.last_caption(), "提示");
    f.root.prompter.answer(ui::Button::No);
    // Answering No to a valid 9-row file must leave the 4-row journal as it was.
    EXPECT_FALSE(f.reception.receive(DownloadKind::Ywls, f.write(9).string()));
    EXPECT_EQ(f.journal(), before);
}

TEST(JournalReception, AnArchiveIsUnpackedAndReceived) {
    Fixture f;
    // write_archive returns the volume paths; receiving the first one is enough to unpack and load
    // all 60 rows.
    auto volumes = centre(60).write_archive(kYwls, f.root.dir / "000001_ywls.arj");
    ASSERT_TRUE(f.receive(volumes.front())) << f.root.prompter.last_text();
    EXPECT_EQ(f.root.prompter.last_text(), "接收中心业务流水成功！共接收信息60条！");
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM ywcl_ywls_zx"), 60);
}

TEST(JournalReception, AFailureMidLoadLeavesTheOldJournalAndFlag) {
    struct Case {
        std::string name;
        tools::FileVariant variant;
        std::string trigger;  // SQL that breaks the database part-way
    };
    // Either way the failure comes at row 50, after 49 rows of the new journal would already have
    // been inserted.
    const std::vector<Case> cases = {
        {"unreadable number in row 50",
         {.retyped = {store::DbfField::text("fsje", 14)},
          .edit = [](int r, tools::DownloadRow& row) { row.set("fsje", r == 49 ? "12ab" : "1.5"); }},
         ""},
        {"database error at row 50", {},
         "CREATE TEMP TRIGGER fail_at_50 BEFORE INSERT ON ywcl_ywls_zx WHEN NEW.zlsh = 50 "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END"},
    };
    for (const Case& c : cases) {
        Fixture f;
        ASSERT_TRUE(f.receive(f.write(7)));
        f.root.db.exec("UPDATE jbxx_dwxxk SET sbxzbz_ywls = '0'");
        const auto before = f.journal();
        // A TEMP trigger exists only on this connection, which belongs to this case's Fixture.
        if (!c.trigger.empty()) f.root.db.exec(c.trigger);
        // Unlike a refusal, a failure mid-load reaches the caller as an exception rather than as a
        // false return.
        EXPECT_THROW(f.receive(f.write(80, c.variant, "next_ywls.dbf")), std::exception) << c.name;
        EXPECT_EQ(f.journal(), before) << c.name;
        EXPECT_EQ(f.flag(), "0") << c.name;
        // No transaction is left open on the connection after the failed load.
        EXPECT_FALSE(f.root.db.in_transaction()) << c.name;
    }
}

TEST(JournalReception, TheLoadRunsInsideItsCallersTransaction) {
    Fixture f;
    ASSERT_TRUE(f.receive(f.write(6)));
    const auto before = f.journal();
    store::DbfReader file(f.write(30, {}, "other_ywls.dbf").string());
    {
        store::Transaction outer(f.root.db);
        // Called without any prompt, load_journal returns the number of rows loaded and works
        // inside the open transaction.
        EXPECT_EQ(exchange::load_journal(f.root.session, file), 30);
        EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM ywcl_ywls_zx"), 30);
    }  // the caller gives up: the old journal stays
    EXPECT_EQ(f.journal(), before);
}
