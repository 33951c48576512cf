/*
 * Tests WithdrawalLineBook saving and modifying lines of withdrawal batch 3 against the account
 * registry, and BatchBook totalling the saved lines. WithdrawalFixture inserts a community whose
 * name contains a quote, with one building, one household and four accounts. building() and
 * household() start from the book's proposal and fill in the place and the amounts. A save result
 * carries an optional refusal plus a list of warnings. line() reads a stored line back as
 * pipe-separated text so it can be compared exactly.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "business/voucher/batch_book.h"
#include "business/voucher/voucher_kind.h"
#include "business/withdrawal/withdrawal_line_book.h"
#include "business/withdrawal/withdrawal_messages.h"
#include "support/data_root_fixture.h"
#include "support/table_text.h"

using business::WithdrawalEntry;
using business::WithdrawalLineBook;

namespace {

// O'Brien苑 with building 1幢 and household 1-101; building accounts 9 and 8 (活期, the lower
// number is the first match), a fixed-term building account not due until 2099, and a household
// account; batch 3 is an unposted withdrawal batch.
struct WithdrawalFixture {
    testing_support::DataRoot root;
    WithdrawalFixture() {
        root.state.received_all = true;
        root.state.login_name = "SYSTEM";
        root.db.exec(
            "INSERT INTO jbxx_xqxxk (xqbh, xqmc) VALUES (1, 'O''Brien苑');"
            "INSERT INTO jbxx_zxxk (zbh, zmc, xqbh) VALUES (11, '1幢', 1);"
            "INSERT INTO jbxx_hxxk (hbh, fhxm, xqbh, zbh) VALUES (101, '1-101', 1, 11);"
            "INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, xqbh, zbh, hbh, xqmc, zmc, hmc, dwbje, grbje, gblx_gr, ye, dqrq)"
            " VALUES (9, 'B9', '到幢', '活期', '活期存款', 1, 11, 0, 'O''Brien苑', '1幢', '', 500, 0, 0, 500, ''),"
            " (8, 'B8', '到幢', '活期', '活期存款', 1, 11, 0, 'O''Brien苑', '1幢', '', 99.995, 0, 0, 99.995, ''),"
            " (20, 'F20', '到幢', '定期', '一年定期存款', 1, 11, 0, 'O''Brien苑', '1幢', '', 1000, 0, 0, 1000, '2099-01-01'),"
            " (30, 'H30', '到户', '活期', '活期存款', 1, 11, 101, 'O''Brien苑', '1幢', '1-101', 1000, 200, 30, 1230, '');"
            "INSERT INTO ywcl_zqpzk1 (pzh, zzrq, pzlx, jcfs, jczje, czy, czsj) VALUES (3, '2024-03-01', '支取', '主动付款', 100,"
            " 'SYSTEM', '2024-03-01');");
    }
    // Starts from a fresh book's proposal for batch 3, so every other field keeps its default.
    // Only the place and the unit amount are set, as typed strings.
    WithdrawalEntry building(const std::string& unit) {
        WithdrawalLineBook book(root.session, 3);
        WithdrawalEntry e = book.proposal();
        e.xqmc = "O'Brien苑";
        e.zmc = "1幢";
        e.dwbje = unit;
        return e;
    }
    // Builds on building() and switches the line to 到户 for household 1-101, adding the personal
    // and interest amounts.
    WithdrawalEntry household(const std::string& unit, const std::string& personal, const std::string& interest) {
        WithdrawalEntry e = building(unit);
        e.zhlx = "到户";
        e.hmc = "1-101";
        e.grbje = personal;
        e.lxbje = interest;
        return e;
    }
    std::string snapshot() { return testing_support::tables_text(root.db, {"ywcl_zqpzk2", "jbxx_zhxxk"}); }
    // Reads the line's stored account, state and amounts. hbh comes out empty for a building line.
    std::string line(long long ywxh) {
        return testing_support::rows_text(root.db,
                                          "SELECT zhbh, zh, jczt, zqbj_dw, zqbj_gr, zqbj_lx, hbh FROM ywcl_zqpzk2"
                                          " WHERE pzh = 3 AND ywxh = " + std::to_string(ywxh));
    }
};

TEST(WithdrawalLineBook, SaveBooksTheFirstMatchingAccountWhateverWasTyped) {
    WithdrawalFixture f;
    WithdrawalLineBook book(f.root.session, 3);
    WithdrawalEntry e = f.building("99.99");
    // Account 9 is typed, but the save books account 8 (B8), the lowest-numbered 活期 building
    // account of the place, and writes 8 back into e.
    e.zhbh = "9";  // typed: another account of the same place
    e.yhzh = "B9";
    const auto r = book.save_line(e);
    ASSERT_TRUE(r.saved()) << r.refusal->message;
    // The withdrawal of 99.99 is within 0.01 of account 8's balance of 99.995, so the state
    // becomes 销户支取.
    EXPECT_EQ(f.line(1), "8|B8|销户支取|99.99|0|0|\n");
    EXPECT_EQ(e.zhbh, "8");
}

TEST(WithdrawalLineBook, RefusalsAndWarningsOfTheSave) {
    struct Case {
        const char* what;
        WithdrawalEntry (*entry)(WithdrawalFixture&);
        std::string text;  // the refusal; empty: saved
        std::string warning = {};
    };
    // The limits come from the fixture accounts. Building account 8 has 99.995. Household account
    // 30 has personal principal 200 and capitalised interest 30 in gblx_gr, so 200 and 30 pass
    // while 200.01 and 30.01 are refused. Fixed-term account 20 is due in 2099, which warns but
    // still saves.
    const std::vector<Case> cases = {
        {"no account of the state", [](WithdrawalFixture& f) { auto e = f.building("1"); e.zhzt = "封存", e.zhlb = "封存存款"; return e; },
         business::msg::kNoWithdrawalAccount},
        {"unit 100 on 99.995 passes", [](WithdrawalFixture& f) { return f.building("100"); }, ""},
        {"unit 100.01 on 99.995", [](WithdrawalFixture& f) { return f.building("100.01"); },
         business::msg::kUnitAbovePrincipal},
        {"a building line needs a unit amount", [](WithdrawalFixture& f) { return f.building("0"); },
         business::msg::kUnitNotPositive},
        {"personal above its principal", [](WithdrawalFixture& f) { return f.household("0", "200.01", "0"); },
         business::msg::kPersonalAbovePrincipal},
        {"interest above the capitalised interest", [](WithdrawalFixture& f) { return f.household("0", "0", "30.01"); },
         business::msg::kInterestAboveCapitalised},
        {"a household line with unit 0 passes", [](WithdrawalFixture& f) { return f.household("0", "200", "30"); }, ""},
        {"fixed-term not yet due warns and saves",
         [](WithdrawalFixture& f) { auto e = f.building("10"); e.zhzt = "定期", e.zhlb = "一年定期存款"; return e; }, "",
         business::msg::kWithdrawalNotDue},
        {"no withdrawal date", [](WithdrawalFixture& f) { auto e = f.building("10"); e.zqrq = ""; return e; },
         business::msg::kWithdrawalDateEmpty},
    };
    for (const Case& c : cases) {
        WithdrawalFixture f;
        const std::string before = f.snapshot();
        WithdrawalLineBook book(f.root.session, 3);
        WithdrawalEntry e = c.entry(f);
        const auto r = book.save_line(e);
        // An empty string stands for "no refusal", matching the cases that save.
        EXPECT_EQ(r.refusal ? r.refusal->message : "", c.text) << c.what;
        EXPECT_EQ(r.warnings.empty() ? "" : r.warnings.front().message, c.warning) << c.what;
        // The snapshot check applies only to refused cases, since a save writes a line.
        if (!c.text.empty()) EXPECT_EQ(f.snapshot(), before) << c.what;
    }
}

TEST(WithdrawalLineBook, TheStateFollowsTheSumAgainstTheBalance) {
    struct Case {
        const char *unit, *personal, *interest;
        std::string state;  // empty: refused for want of a state
    };
    // Each case is checked against account 30's balance of 1230. 1000 + 200 + 30 = 1230 closes the
    // account. Interest of 29.995 gives 1229.995, within 0.01, and still closes. Interest of 29.98
    // gives 1229.98, a partial withdrawal.
    for (const Case& c : {Case{"1000", "200", "30", "销户支取"}, Case{"1000", "200", "29.995", "销户支取"},
                          Case{"1000", "200", "29.98", "部分支取"}, Case{"100", "0", "0", "部分支取"}}) {
        WithdrawalFixture f;
        WithdrawalLineBook book(f.root.session, 3);
        WithdrawalEntry e = f.household(c.unit, c.personal, c.interest);
        const auto r = book.save_line(e);
        ASSERT_TRUE(r.saved()) << c.interest << r.refusal->message;
        EXPECT_EQ(e.jczt, c.state) << c.unit << " " << c.interest;
    }
    // The leave checks: a sum 0.01 or more above the balance leaves the state as it was.
    EXPECT_EQ(business::withdrawal_state(1230.01, 1230), std::nullopt);
    // 1230.009 is less than 0.01 over the balance and counts as closing. 1229.99 is 0.01 under and
    // counts as partial.
    EXPECT_EQ(business::withdrawal_state(1230.009, 1230), "销户支取");
    EXPECT_EQ(business::withdrawal_state(1229.99, 1230), "部分支取");
}

TEST(WithdrawalLineBook, ModifyStoresOnlyTheAmountsAndAppliesTheLimitsAgain) {
    WithdrawalFixture f;
    WithdrawalLineBook book(f.root.session, 3);
    WithdrawalEntry e = f.household("10", "20", "5");
    ASSERT_TRUE(book.save_line(e).saved());
    auto stored = book.entry_of(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->entry.hmc, "1-101");
    WithdrawalEntry m = stored->entry;
    // These amounts sum to 1230, the full balance, which on a fresh save would mean 销户支取. The
    // stored state stays 部分支取 from the first save of 35.
    m.dwbje = "1000";
    m.grbje = "200";
    m.lxbje = "30";
    ASSERT_TRUE(book.modify_line(1, m).saved());
    EXPECT_EQ(f.line(1), "30|H30|部分支取|1000|200|30|101\n");  // the state stays as first saved
    const std::string before = f.snapshot();
    m.grbje = "200.01";  // tabbing past the leave check does not get it stored
    EXPECT_EQ(book.modify_line(1, m).refusal->message, business::msg::kPersonalAbovePrincipal);
    EXPECT_EQ(f.snapshot(), before);
    m.grbje = "1";
    EXPECT_EQ(book.modify_line(7, m).refusal->message,
              "支取小流水库中无大流水号为“3”小流水号为“7”的信息，不能修改保存！");
}

TEST(WithdrawalLineBook, ClosingTheLinesStoresTheUnroundedTotal) {
    WithdrawalFixture f;
    WithdrawalLineBook book(f.root.session, 3);
    for (const char* unit : {"10.004", "20.004"}) {
        WithdrawalEntry e = f.building(unit);
        ASSERT_TRUE(book.save_line(e).saved());
    }
    business::BatchBook batches(f.root.session, business::withdrawal_kind());
    // 10.004 + 20.004 is stored as 30.008 without rounding to two decimals, and format_general
    // shows all three places. jzbs counts the two lines.
    EXPECT_EQ(batches.store_batch_totals(3), 30.008);
    EXPECT_EQ(palvor::format_general(batches.find(3)->sjjczje), "30.008");
    EXPECT_EQ(batches.find(3)->jzbs, 2);
}

}  // namespace
