/*
 * Tests how a centre's account download is received into jbxx_zhxxk. A good file replaces the
 * whole table, with the file's codes turned into words and its owners into registry numbers. A
 * file with one faulty row is refused and leaves the old accounts untouched, and the merge obeys a
 * caller's transaction. The fixture registers the centre's communities as 11 and 12, buildings as
 * 21 and 22, and households from 31, leaving out the last household, and adds a stray account 999.
 * receive queues a Yes answer before calling DownloadReception, and table() and row() read results
 * back as '|'-joined text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "centre_account_faults.h"
#include "centre_download.h"
#include "exchange/download_reception.h"
#include "registry/account_merge.h"
#include "store/dbf_reader.h"
#include "store/sqlite.h"
#include "store/unit_identity.h"
#include "support/data_root_fixture.h"

namespace fs = std::filesystem;
using testing_support::DataRoot;

namespace {

// Short name for the account download kind, used to write the file.
const auto kCkzhxx = tools::DownloadKind::Ckzhxx;

// Unit 000001: 2 communities of 1 building of 2 households; one unit account, one per
// community, one per building, two per household (current, then fixed): 13 accounts.
tools::CentreDownload centre() {
    return tools::CentreDownload({"000001", "测试单位", "0101"},
                                 {.communities = 2, .buildings_per_community = 1, .households_per_building = 2,
                                  .unit_accounts = 1, .accounts_per_community = 1, .accounts_per_building = 1,
                                  .accounts_per_household = 2, .journal_rows = 0});
}

struct Fixture {
    DataRoot root;
    tools::CentreDownload download = centre();
    // The registry holds the centre's communities, buildings and households under other numbers,
    // except the last household.
    Fixture() {
        // The unit identity is loaded first, because the reception checks the file's unit number
        // against it.
        store::load_unit_identity(root.state, root.db);
        const tools::CentreModel& m = download.model();
        for (std::size_t c = 0; c < m.communities.size(); ++c)
            exec("INSERT INTO jbxx_xqxxk (xqbh, xqmc, dwdjh) VALUES (?1, ?2, '000001')", {std::int64_t(c + 11)},
                 m.communities[c].xqmc);
        // Buildings are numbered from 21, and each carries its community's number (its model index
        // + 11).
        for (std::size_t b = 0; b < m.buildings.size(); ++b)
            exec("INSERT INTO jbxx_zxxk (zbh, xqbh, zmc, dwdjh) VALUES (?1, ?2, ?3, '000001')",
                 {std::int64_t(b + 21), std::int64_t(m.buildings[b].community + 11)}, m.buildings[b].zmc);
        // The loop stops one short, so the last household is never registered; its account is then
        // received with hbh 0.
        for (std::size_t h = 0; h + 1 < m.households.size(); ++h) {
            const auto& ho = m.households[h];
            exec("INSERT INTO jbxx_hxxk (hbh, xqbh, zbh, fhxm, dwdjh) VALUES (?1, ?2, ?3, ?4, '000001')",
                 {std::int64_t(h + 31), std::int64_t(ho.community + 11), std::int64_t(ho.building + 21)}, ho.fhmc);
        }
        // This account is absent from the file, and its removal proves that reception replaces the
        // table instead of merging into it.
        root.db.exec("INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, ye) VALUES (999, 'old', '到户', '活期', '活期存款', 5)");
    }
    // Binds the numbers to ?1, ?2 and so on in order, then binds the text to the next placeholder,
    // then runs the statement.
    void exec(const std::string& sql, std::vector<std::int64_t> numbers, const std::string& text) {
        auto st = root.db.prepare(sql);
        int i = 0;
        for (auto n : numbers) st.bind(++i, n);
        st.bind(++i, text).run();
    }
    fs::path write(const tools::FileVariant& variant = {}) {
        return download.write_file(kCkzhxx, root.dir / "000001_ckzhxx.dbf", variant);
    }
    bool receive(const fs::path& file) {
        // The answer is queued before the call, because the reception first asks whether to clear
        // the existing accounts.
        root.prompter.answer(ui::Button::Yes);
        return exchange::DownloadReception(root.session).receive(exchange::DownloadKind::Ckzhxx, file.string());
    }
    // Every column of every account, in number order.
    std::vector<std::string> table() {
        std::vector<std::string> out;
        auto st = root.db.prepare("SELECT * FROM jbxx_zhxxk ORDER BY zhbh");
        while (st.step()) {
            std::string r;
            // Uses "|" only before the second and later columns, so a row of n columns has n − 1
            // separators.
            for (int i = 0; i < st.column_count(); ++i) r += (i ? "|" : "") + st.text(i);
            out.push_back(r);
        }
        return out;
    }
    std::string row(long long zhbh, const char* columns) {
        auto st = root.db.prepare(std::string("SELECT ") + columns + " FROM jbxx_zhxxk WHERE zhbh = ?1");
        st.bind(1, std::int64_t(zhbh));
        // "none" distinguishes a missing account from an account whose columns are empty.
        if (!st.step()) return "none";
        std::string r;
        for (int i = 0; i < st.column_count(); ++i) r += (i ? "|" : "") + st.text(i);
        return r;
    }
    // Counts the units marked with sbxzbz_zhxx = '1': it is 1 after a successful reception and
    // stays 0 after a refusal.
    long long flagged() { return root.db.scalar_int("SELECT count(*) FROM jbxx_dwxxk WHERE sbxzbz_zhxx = '1'"); }
};

constexpr const char* kOwners = "zhlx, zhzt, zhlb, xqbh, xqmc, zbh, zmc, hbh, hmc";
constexpr const char* kAmounts = "ye, dwjc_yjlx, dwbje, grjc_yjlx, grbl, grbje, gblx_gr, cczmffbz, khrq, dqrq";

}  // namespace

TEST(AccountReception, TheFileReplacesEveryAccountWithCodesTranslated) {
    Fixture f;
    const fs::path file = f.write();
    ASSERT_TRUE(f.receive(file)) << f.root.prompter.last_text();
    EXPECT_EQ(f.root.prompter.messages.front().text,
              "注意：执行此功能会将本系统中的现有账户信息全部清除！！！请谨慎处理。确定要接收吗？");
    // All 13 count as added and none as corrected, since the only account present beforehand, 999,
    // is not in the file.
    EXPECT_EQ(f.root.prompter.last_text(), "接收账户信息成功！共更新账户信息13条！\n\n(其中添加13条，修正0条)");
    EXPECT_EQ(f.root.prompter.last_caption(), "提示信息");
    EXPECT_EQ(f.root.db.scalar_int("SELECT count(*) FROM jbxx_zhxxk"), 13);
    EXPECT_EQ(f.row(999, "zhbh"), "none");  // an account absent from the file is gone
    EXPECT_EQ(f.flagged(), 1);

    const tools::CentreModel& m = f.download.model();
    // Accounts 1 unit, 2-3 communities, 4-5 buildings, 6-13 households (two each, "h" for the 4th).
    EXPECT_EQ(m.accounts[11].zhlx, "h");
    const std::string q1 = m.communities[0].xqmc, q2 = m.communities[1].xqmc;
    const auto& last = m.households.back();
    // The unit account has no owner, so its numbers are 0 and its names are empty.
    EXPECT_EQ(f.row(1, kOwners), "到单位|活期|活期存款|0||0||0|");
    EXPECT_EQ(f.row(2, kOwners), "到小区|活期|活期存款|11|" + q1 + "|0||0|");
    EXPECT_EQ(f.row(5, kOwners), "到幢|活期|活期存款|12|" + q2 + "|22|1幢|0|");
    // Account 10 is the current account of the third household, so it maps to community 12,
    // building 22 and household 33.
    EXPECT_EQ(f.row(10, kOwners), "到户|活期|活期存款|12|" + q2 + "|22|1幢|33|" + m.households[2].fhmc);
    // Account 11, the same household's second account, is the fixed one (定期), with the same owner
    // numbers.
    EXPECT_EQ(f.row(11, "zhlx, zhzt, xqbh, zbh, hbh"), "到户|定期|12|22|33");
    EXPECT_NE(f.row(11, "zhlb"), "活期存款");
    // Written "h"; its household is missing from the registry: number 0, name kept.
    EXPECT_EQ(f.row(12, kOwners), "到户|活期|活期存款|12|" + q2 + "|22|1幢|0|" + last.fhmc);

    // Personal columns for households only; the unit part of other accounts is their balance.
    const auto& a5 = m.accounts[4];
    // Selecting "ye = dwbje" yields 1 when the unit part equals the balance; a building account
    // has no personal part.
    EXPECT_EQ(f.row(5, "ye = dwbje, grbje, gblx_gr, grjc_yjlx"), "1|0|0|");
    EXPECT_EQ(f.row(5, "dwjc_yjlx"), "按标准");
    EXPECT_EQ(f.row(5, "khrq, dqrq"), a5.khrq + "|");  // an empty date stays empty
    const auto& a7 = m.accounts[6];
    EXPECT_FALSE(a7.dqrq.empty());
    // Account 7 is the fixed account of the first household, so it keeps its expiry date and its
    // ratio-based settings.
    EXPECT_EQ(f.row(7, "dwjc_yjlx, grjc_yjlx, dqrq"), "按比例|按比例|" + a7.dqrq);
    EXPECT_DOUBLE_EQ(f.root.db.scalar_double("SELECT grbje FROM jbxx_zhxxk WHERE zhbh = 7"), a7.grbje);
    EXPECT_GT(a7.grbje, 0);
    EXPECT_EQ(f.row(2, "cczmffbz"), "已发放");  // ckbh 2 is even: "yff"
    EXPECT_EQ(f.row(3, "cczmffbz"), "");

    // The same file again gives the same table.
    const auto first = f.table();
    ASSERT_TRUE(f.receive(file));
    EXPECT_EQ(f.table(), first);
}

TEST(AccountReception, EachFaultyRowRefusesTheFileAndKeepsTheOldAccounts) {
    // A single fault is injected in the file at this row, and the message names it; "{}" is
    // replaced with the damaged value that account_fault reports.
    struct Case {
        tools::AccountFault fault;
        int row;
        std::string message;  // {} stands for the faulty value
    };
    using F = tools::AccountFault;
    const std::vector<Case> cases = {
        {F::CkbhNotInteger, 4, "要接收的账户信息库中存款编号({})不是整数，不能下载数据！"},
        {F::CkbhOutOfRange, 4, "要接收的账户信息库中存款编号({})不是整数，不能下载数据！"},
        // "01" is the account 1 of the first row: both rows name it.
        {F::CkbhRepeated, 4, "要接收的账户信息库中存款编号(1)有重复(2)，不能下载数据！"},
        {F::ZhRepeated, 4, "要接收的账户信息库中帐号({})有重复(2)，不能下载数据！"},
        {F::BadType, 12, "要接收的账户信息库中账户类型({})非法，不能下载数据！"},
        {F::BadState, 12, "要接收的账户信息库中账户状态({})非法，不能下载数据！"},
        {F::StateCategoryMismatch, 12, "要接收的账户信息库中账户状态(dq)与账户类别(wxjj_hq)不匹配，不能下载数据！"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh fixture, so an earlier case's outcome cannot hide a later one.
        Fixture f;
        const auto before = f.table();
        std::string value;
        // account_fault both describes the damage to write and returns the damaged value through
        // `value`, for the expected message.
        const fs::path file = f.write(tools::account_fault(c.fault, c.row, &value));
        std::string message = c.message;
        // Only messages containing "{}" get the damaged value; the others are compared exactly as
        // written.
        if (auto at = message.find("{}"); at != std::string::npos) message.replace(at, 2, value);
        EXPECT_FALSE(f.receive(file)) << message;
        EXPECT_EQ(f.root.prompter.last_text(), message);
        EXPECT_EQ(f.root.prompter.last_caption(), "警告");
        // The table is unchanged, account 999 included, so a refused file neither deletes the old
        // accounts nor loads part of the new ones.
        EXPECT_EQ(f.table(), before) << message;
        EXPECT_EQ(f.flagged(), 0) << message;
    }
}

TEST(AccountReception, TheMergeRunsInsideItsCallersTransaction) {
    Fixture f;
    const auto before = f.table();
    store::DbfReader file(f.write().string());
    {
        // Dropping the outer Transaction without a commit must undo the merge, including the
        // deletion of account 999.
        store::Transaction outer(f.root.db);
        EXPECT_EQ(registry::merge_account_rows(f.root.session, file).added, 13);
        EXPECT_EQ(f.table().size(), 13u);
    }  // the caller gives up: the old accounts stay
    EXPECT_EQ(f.table(), before);
}
