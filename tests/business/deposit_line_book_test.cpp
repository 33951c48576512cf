/*
 * Tests DepositLineBook, which validates a LineEntry and either returns a refusal (message,
 * caption, icon, field) or writes the line to ywcl_jcpzk2 and, for a 初存 line, the new account to
 * jbxx_zhxxk. save_line and modify_line return an empty optional on success, so ASSERT_FALSE means
 * the line was stored. The refusal tables start from LineEntryFixture::building_line, change one
 * thing, and check that the first failing check wins and no table changes. The other tests read
 * rows back to check what is stored, how new account numbers are made, and how a modification
 * reaches the account.
 */
#include <gtest/gtest.h>

#include <functional>

#include "business/deposit/deposit_line_entry.h"
#include "line_entry_fixture.h"

using business::DepositLineBook;
using business::LineEntry;
using business::LineRefusal;
using F = LineRefusal::Field;
using testing_support::LineEntryFixture;

namespace {

// what labels the case; change turns a valid building line into the case's input; the remaining
// fields are the expected refusal.
struct RefusalCase {
    const char* what;
    std::function<void(LineEntry&)> change;
    std::string message;
    std::string caption;
    ui::Icon icon;
    F field;
};

// One fixture and one book serve every case, which only holds if refusals write nothing; the
// snapshot comparison in each case checks exactly that.
void expect_refusals(const std::vector<RefusalCase>& cases) {
    // Refusals change nothing, so one unit serves every case.
    LineEntryFixture f;
    f.root.db.exec("INSERT INTO ywcl_jcpzk2 (pzh, ywxh, zhbh, zh, jczt) VALUES (5, 7, 50, 'B50', '续存')");
    const std::string before = f.snapshot();
    DepositLineBook book(f.root.session, 5);
    for (const auto& c : cases) {
        // A fresh entry per case, so one case's change does not carry into the next.
        LineEntry e = LineEntryFixture::building_line();
        c.change(e);
        auto r = book.save_line(e);
        ASSERT_TRUE(r.has_value()) << c.what;
        EXPECT_EQ(r->message, c.message) << c.what;
        EXPECT_EQ(r->caption, c.caption) << c.what;
        EXPECT_EQ(r->icon, c.icon) << c.what;
        EXPECT_EQ(r->field, c.field) << c.what;
        EXPECT_EQ(f.snapshot(), before) << c.what;
    }
}

const ui::Icon Info = ui::Icon::Information, Warn = ui::Icon::Warning;

}  // namespace

TEST(DepositLineBook, FieldChecksRefuseInOrderWithCaptionIconAndField) {
    // A 到户 line also needs a building, a household and a personal amount; with those set, only the
    // field the case empties is left to fail.
    auto to_household = [](LineEntry& e) {
        e.zhlx = "到户";
        e.zmc = "1幢";
        e.hmc = "1-101";
        e.grbje = "5";
    };
    // Cases are numbered in check order, and several empty two fields to show the earlier check
    // wins: "1" also empties zzrq yet gets the ywxh message, "4" also empties zhlx yet gets the
    // date message. Blank numbers get the Information icon with 错误信息, other failures Warning.
    expect_refusals({
        {"1 empty number", [](LineEntry& e) { e.ywxh = ""; e.zzrq = ""; }, "小流水号不能是空白！请重新录入！", "错误信息", Info, F::Ywxh},
        {"2 no integer", [](LineEntry& e) { e.ywxh = "1a"; }, "小流水号输入有误！请重新录入！", "错误信息", Warn, F::Ywxh},
        {"3 taken", [](LineEntry& e) { e.ywxh = "7"; }, "小流水号重复！请重新录入！", "错误信息", Warn, F::Ywxh},
        {"4 no date", [](LineEntry& e) { e.zzrq = ""; e.zhlx = ""; }, "小流水日期不能为空！请重新录入！", "警告", Warn, F::Zzrq},
        {"5 no type", [](LineEntry& e) { e.zhlx = ""; }, "帐户类型不能为空！请重新录入！", "警告", Warn, F::Type},
        {"6 no state", [](LineEntry& e) { e.zhzt = ""; }, "帐户状态不能为空！请重新录入！", "警告", Warn, F::State},
        {"7 no category", [](LineEntry& e) { e.zhlb = ""; }, "帐户类别不能为空！请重新录入！", "警告", Warn, F::Category},
        {"8 no house type", [](LineEntry& e) { e.fwlx.reset(); }, "房屋类型不能为空！请重新录入！", "警告", Warn, F::HouseType},
        {"9 商品房 to a building", [](LineEntry& e) { e.fwlx = "商品房"; },
         "如果房屋类型不是“房改房”则存款类型只能是“到户”！请重新录入！", "警告", Warn, F::Type},
        {"9 the empty fifth item counts as not 房改房", [](LineEntry& e) { e.fwlx = ""; },
         "如果房屋类型不是“房改房”则存款类型只能是“到户”！请重新录入！", "警告", Warn, F::Type},
        {"10 no collection date", [](LineEntry& e) { e.skrq = ""; }, "收款日期不能为空！请重新录入！", "警告", Warn, F::Skrq},
        {"11 no community", [](LineEntry& e) { e.xqmc = ""; }, "小区名称不能为空！请重新录入！", "警告", Warn, F::Community},
        {"12 no building", [](LineEntry& e) { e.zmc = ""; }, "幢名称不能为空！请重新录入！", "警告", Warn, F::Building},
        {"13 no household", [&](LineEntry& e) { to_household(e); e.hmc = ""; }, "户名称不能为空！请重新录入！", "警告", Warn, F::Household},
        {"14 unit amount empty", [](LineEntry& e) { e.dwbje = ""; }, "单位缴存额不能小于等于0！请重新录入！", "警告", Warn, F::UnitAmount},
        {"15 personal amount 0", [&](LineEntry& e) { to_household(e); e.grbje = "0"; }, "个人缴存额不能小于等于0！请重新录入！", "警告", Warn, F::PersonalAmount},
        {"16 no account number", [](LineEntry& e) { e.zhbh = ""; e.yhzh = ""; }, "存款帐户编号不能是空白！请重新录入！", "错误信息", Info, F::AccountNumber},
        {"17 account number no integer", [](LineEntry& e) { e.zhbh = "1.5"; }, "存款帐户编号输入有误！请重新录入！", "错误信息", Warn, F::AccountNumber},
        {"18 no bank account", [](LineEntry& e) { e.yhzh = ""; }, "存款帐号不能是空白！请重新录入！", "错误信息", Info, F::BankAccount},
        {"a date that is no date", [](LineEntry& e) { e.zzrq = "2024-02-30"; }, "小流水日期输入有误！请重新录入！", "警告", Warn, F::Zzrq},
        {"a collection date that is no date", [](LineEntry& e) { e.skrq = "2023-13-01"; }, "收款日期输入有误！请重新录入！", "警告", Warn, F::Skrq},
    });
}

TEST(DepositLineBook, RegistryAndAccountChecksRefuseWithTheirTexts) {
    // Points the entry at the existing account 50 (B50, 1幢) as a 续存; each case then breaks one
    // match, and the message quotes the stored value.
    auto into_50 = [](LineEntry& e) {
        e.zmc = "1幢";
        e.zhbh = "50";
        e.yhzh = "B50";
        e.jczt = "续存";
    };
    // Account mismatches report the AccountNumber field; a bank account that belongs elsewhere, or
    // a second account of a kind, reports BankAccount.
    expect_refusals({
        {"community", [](LineEntry& e) { e.xqmc = "无名小区"; }, "该小区名称不存在！请重新录入！", "警告", Warn, F::Community},
        {"building of another community", [](LineEntry& e) { e.xqmc = "月亮小区"; }, "该幢名称不存在！请重新录入！", "警告", Warn, F::Building},
        {"household", [](LineEntry& e) { e.zhlx = "到户"; e.zmc = "1幢"; e.hmc = "9-909"; e.grbje = "1"; },
         "该户名称不存在！请重新录入！", "警告", Warn, F::Household},
        {"bank account", [&](LineEntry& e) { into_50(e); e.yhzh = "B51"; }, "该存款帐户编号的存款帐号(B50)不匹配！请重新录入！", "错误信息", Warn, F::AccountNumber},
        {"state", [&](LineEntry& e) { into_50(e); e.zhzt = "封存"; e.zhlb = "封存存款"; }, "该存款帐户编号的存款状态(活期)不匹配！请重新录入！", "错误信息", Warn, F::AccountNumber},
        {"category", [&](LineEntry& e) { into_50(e); e.zhlb = "封存存款"; }, "该存款帐户编号的存款类别(活期存款)不匹配！请重新录入！", "错误信息", Warn, F::AccountNumber},
        {"building name", [&](LineEntry& e) { into_50(e); e.zmc = "2幢"; }, "该存款帐户编号的幢名称(1幢)不匹配！请重新录入！", "错误信息", Warn, F::AccountNumber},
        {"household name", [](LineEntry& e) { e.zhlx = "到户"; e.zhzt = "定期"; e.zhlb = "一年定期存款"; e.zmc = "1幢"; e.hmc = "O'Brien"; e.grbje = "1"; e.zhbh = "60"; e.yhzh = "H60"; },
         "该存款帐户编号的户名称(1-101)不匹配！请重新录入！", "错误信息", Warn, F::AccountNumber},
        {"定期 续存", [](LineEntry& e) { e.zhlx = "到户"; e.zhzt = "定期"; e.zhlb = "一年定期存款"; e.zmc = "1幢"; e.hmc = "1-101"; e.grbje = "1"; e.zhbh = "60"; e.yhzh = "H60"; e.jczt = "续存"; },
         "对不起，定期帐户不允许续存！请重新录入！", "错误信息", Warn, F::AccountNumber},
        {"deposit state empty", [&](LineEntry& e) { into_50(e); e.jczt = ""; }, "缴存状态不能是空白！请重新录入！", "错误信息", Info, F::AccountNumber},
        {"bank account of another number", [](LineEntry& e) { e.zhbh = "99"; e.yhzh = "B50"; }, "该存款帐号的存款帐户编号(50)不匹配！请重新录入！", "错误信息", Warn, F::BankAccount},
        {"uniqueness A", [](LineEntry& e) { e.zmc = "1幢"; }, "本单位本小区本幢已有到幢活期帐号(B50)！不能再增加新的账号！请重新录入！", "错误信息", Warn, F::BankAccount},
        {"uniqueness A, 到户 定期", [](LineEntry& e) { e.zhlx = "到户"; e.zhzt = "定期"; e.zhlb = "三年定期存款"; e.zmc = "1幢"; e.hmc = "1-101"; e.grbje = "1"; },
         "本单位本小区本幢本户已有到户定期帐号(H60)！不能再增加新的账号！请重新录入！", "错误信息", Warn, F::BankAccount},
    });
}

TEST(DepositLineBook, TwoAccountsOfAKindGiveTheIllegalCountAndFixedBuildingAccountsAreNotTested) {
    LineEntryFixture f;
    // Account 51 makes two 到幢 活期 accounts in 1幢 (with 50); 52 adds a 定期 one there.
    f.root.db.exec("INSERT INTO jbxx_zhxxk (zhbh, yhzh, zhlx, zhzt, zhlb, xqmc, zmc, hmc) VALUES"
                   " (51, 'B51', '到幢', '活期', '活期存款', '阳光小区', '1幢', ''),"
                   " (52, 'B52', '到幢', '定期', '一年定期存款', '阳光小区', '1幢', '')");
    DepositLineBook book(f.root.session, 5);
    LineEntry e = LineEntryFixture::building_line();
    e.zmc = "1幢";
    auto r = book.save_line(e);
    ASSERT_TRUE(r);
    // The message carries the count found, 2, instead of naming one account.
    EXPECT_EQ(r->message, "本单位本小区本幢的到幢活期帐号共有2)！已经非法(只应该有一个,请您先将其调整为一个,再作业务！！！)！不能再增加新的账号！请重新录入！");
    // As the test name says, 定期 building accounts are not counted, so this line saves even though
    // 52 exists.
    e.zhzt = "定期";
    e.zhlb = "一年定期存款";
    EXPECT_FALSE(book.save_line(e));
    // save_line writes the derived 初存 back into the caller's entry.
    EXPECT_EQ(e.jczt, "初存");
}

TEST(DepositLineBook, AFirstDepositOpensItsAccountAndTheLineInOneGo) {
    LineEntryFixture f;
    DepositLineBook book(f.root.session, 5);
    // One above the largest account number in the fixture, 60.
    EXPECT_EQ(book.next_zhbh(), 61);
    LineEntry e = LineEntryFixture::household_line();
    ASSERT_FALSE(book.save_line(e));
    EXPECT_EQ(e.jczt, "初存");
    EXPECT_EQ(f.row("SELECT zhbh, yhzh, zhlx, zhzt, zhlb, cczmffbz, fwlx, xqbh, xqmc, zbh, zmc, hbh, hmc, dwjc_yjlx,"
                    " dwbl, dwbje, grjc_yjlx, grbl, grbje, ll, gblx_dw, gblx_gr, ye, khrq, qxrq, dqrq FROM jbxx_zhxxk WHERE zhbh = 2"),
              "2|XKH1000002|到户|活期|活期存款|未发放|商品房|1|阳光小区|11|1幢|102|O'Brien|按比例|0|0.1|按比例|1.5|0.2|0.35|0|0|0.3|2024-03-02||");
    // 0.1 + 0.2 in binary doubles is 0.30000000000000004, so equality here shows the balance is
    // stored as the decimal sum.
    EXPECT_EQ(f.row("SELECT ye = 0.3 FROM jbxx_zhxxk WHERE zhbh = 2"), "1");  // the decimal sum, not 0.30000000000000004
    EXPECT_EQ(f.row("SELECT pzh, ywxh, zzrq, pzlx, zhlx, zhzt, zhlb, fwlx, zhbh, zh, jczt, skrq, xqbh, zbh, hbh,"
                    " dwjc_yjlx, dwbl, dwbje, grjc_yjlx, grbl, grbje FROM ywcl_jcpzk2"),
              "5|1|2024-03-01|缴存|到户|活期|活期存款|商品房|2|XKH1000002|初存|2024-03-02|1|11|102|按比例|0|0.1|按比例|1.5|0.2");
    // jbjgbh and dwdjh come from the session's unit, not from the entry.
    EXPECT_EQ(f.row("SELECT jbjgbh, dwdjh FROM ywcl_jcpzk2"), f.root.state.unit_jbjgbh + "|" + f.root.state.unit_dwdjh);

    // A building's line: no household, no personal side, whatever the entry held.
    LineEntry b = LineEntryFixture::building_line();
    // Number 1 is already used by the household line.
    b.ywxh = "2";
    // A household and personal amount are set only to show they are discarded for a building line.
    b.hmc = "1-101";
    b.grbje = "9";
    ASSERT_FALSE(book.save_line(b));
    // save_line also clears these fields in the caller's entry.
    EXPECT_EQ(b.hmc + "|" + b.grjc_yjlx + "|" + b.grbje, "||0");
    // The line stores a NULL hbh while the account row below stores 0, so readers of the two
    // tables must treat both as no household.
    EXPECT_EQ(f.row("SELECT typeof(hbh), grjc_yjlx, grbje FROM ywcl_jcpzk2 WHERE ywxh = 2"), "null||0");
    // The building account's balance is the unit amount alone: 100.
    EXPECT_EQ(f.row("SELECT hbh, hmc, grjc_yjlx, grbje, ye FROM jbxx_zhxxk WHERE zhbh = 1"), "0|||0|100");
    EXPECT_EQ(book.next_ywxh(), 3);
}

TEST(DepositLineBook, AContinuedDepositLeavesTheAccountAsItWas) {
    LineEntryFixture f;
    DepositLineBook book(f.root.session, 5);
    // The whole account row is taken as text, so any change to any column would show.
    const std::string account = f.row("SELECT * FROM jbxx_zhxxk WHERE zhbh = 50");
    LineEntry e = LineEntryFixture::building_line();
    e.zmc = "1幢";
    e.zhbh = "50";
    e.yhzh = "B50";
    e.jczt = "续存";
    ASSERT_FALSE(book.save_line(e));
    EXPECT_EQ(f.row("SELECT * FROM jbxx_zhxxk WHERE zhbh = 50"), account);
    // Only the line is written, pointing at account 50 with its unit amount.
    EXPECT_EQ(f.row("SELECT zhbh, zh, jczt, dwbje FROM ywcl_jcpzk2"), "50|B50|续存|100");
}

TEST(DepositLineBook, NewAccountNumbersStartAtOneOnAnEmptyTable) {
    LineEntryFixture f;
    f.root.db.exec("DELETE FROM jbxx_zhxxk");
    DepositLineBook book(f.root.session, 5);
    // With no accounts, numbering starts at 1 instead of one above a maximum.
    EXPECT_EQ(book.next_zhbh(), 1);
    // The bank account is derived from the number alone; these cases (and 61 → XKH1000061 in the
    // dialog test) fit the prefix XKH followed by 1000000 + n.
    EXPECT_EQ(DepositLineBook::new_bank_account(1), "XKH1000001");
    EXPECT_EQ(DepositLineBook::new_bank_account(5), "XKH1000005");
}

TEST(DepositLineBook, ModifyStoresTheChangeableFieldsAndCarriesAFirstDepositToItsAccount) {
    LineEntryFixture f;
    DepositLineBook book(f.root.session, 5);
    LineEntry e = LineEntryFixture::household_line();
    ASSERT_FALSE(book.save_line(e));

    // entry_of gives the stored line as an entry, plus its hbh and the account's balance ye.
    auto stored = book.entry_of(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->entry.xqmc + "|" + stored->entry.zmc + "|" + stored->entry.hmc, "阳光小区|1幢|O'Brien");
    EXPECT_EQ(stored->entry.dwbje + "|" + stored->entry.grbje + "|" + stored->entry.jczt + "|" + stored->entry.ll, "0.1|0.2|初存|0.35");
    EXPECT_EQ(stored->hbh, 102);
    EXPECT_DOUBLE_EQ(stored->ye, 0.3);

    LineEntry m = stored->entry;
    m.zhzt = "封存";
    m.zhlb = "封存存款";
    m.fwlx = "集资建房";
    // An empty unit amount is stored as 0 and written back into m, as the next check shows.
    m.dwbje = "";
    m.grbje = "10.2";
    m.grjc_yjlx = "按标准";
    ASSERT_FALSE(book.modify_line(1, m));
    EXPECT_EQ(m.dwbje, "0");
    // zzrq, zhbh and jczt are kept from the stored line, not taken from the modified entry.
    EXPECT_EQ(f.row("SELECT zhzt, zhlb, fwlx, dwbje, grjc_yjlx, grbje, zzrq, zhbh, jczt FROM ywcl_jcpzk2"),
              "封存|封存存款|集资建房|0|按标准|10.2|2024-03-01|2|初存");
    // A 初存 line's changes reach its account, and ye is recomputed from the new amounts: 0 + 10.2 =
    // 10.2.
    EXPECT_EQ(f.row("SELECT zhzt, zhlb, fwlx, dwbje, grbje, ye, grjc_yjlx FROM jbxx_zhxxk WHERE zhbh = 2"),
              "封存|封存存款|集资建房|0|10.2|10.2|按标准");

    // A 续存 line changes no account; a building's line keeps no personal side.
    LineEntry b = LineEntryFixture::building_line();
    b.ywxh = "2";
    b.zmc = "1幢";
    b.zhbh = "50";
    b.yhzh = "B50";
    b.jczt = "续存";
    ASSERT_FALSE(book.save_line(b));
    const std::string account = f.row("SELECT * FROM jbxx_zhxxk WHERE zhbh = 50");
    LineEntry mb = book.entry_of(2)->entry;
    mb.dwbje = "300";
    mb.grjc_yjlx = "按比例";
    mb.grbje = "5";
    ASSERT_FALSE(book.modify_line(2, mb));
    // The building line drops the personal side even when modify_line is given one: grjc_yjlx
    // empty, grbl and grbje 0.
    EXPECT_EQ(f.row("SELECT dwbje, grjc_yjlx, grbl, grbje FROM ywcl_jcpzk2 WHERE ywxh = 2"), "300||0|0");
    EXPECT_EQ(f.row("SELECT * FROM jbxx_zhxxk WHERE zhbh = 50"), account);

    auto gone = book.modify_line(9, mb);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->message, "缴存小流水库中无大流水号为“5”小流水号为“9”的信息，不能修改保存！");
    EXPECT_EQ(gone->caption, "警告");
}

TEST(DepositLineBook, ModifyRefusesAStateTheAccountsPlaceAlreadyHas) {
    LineEntryFixture f;
    DepositLineBook book(f.root.session, 5);
    LineEntry e = LineEntryFixture::building_line();
    e.zhzt = "封存";
    e.zhlb = "封存存款";
    e.zmc = "1幢";
    // A 封存 building line in 1幢 is allowed beside B50's 活期 account.
    ASSERT_FALSE(book.save_line(e));
    const std::string before = f.snapshot();
    LineEntry m = book.entry_of(1)->entry;
    m.zhzt = "活期";
    m.zhlb = "活期存款";
    // Changing it to 活期 would give 1幢 a second 到幢 活期 account, so the same uniqueness check as on
    // save refuses it.
    auto r = book.modify_line(1, m);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, "本单位本小区本幢已有到幢活期帐号(B50)！不能再增加新的账号！请重新录入！");
    // Here the refusal points at the State field, the one the modification changed.
    EXPECT_EQ(r->field, F::State);
    EXPECT_EQ(f.snapshot(), before);
}
