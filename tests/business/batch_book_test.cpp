/*
 * Tests business::BatchBook on a BatchFixture for the deposit and withdrawal voucher kinds. It
 * covers adding, modifying and removing batch headers, the proposal for a new entry, which ticket
 * is saved for each method, and the totals stored from a batch's lines. Each refusal is checked
 * for its field and exact message. A snapshot of every table a flow may touch, taken before and
 * after, shows that refusals write nothing. Prompts go through the fixture's scripted prompter,
 * whose unscripted answer is No.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "business/voucher/batch_messages.h"
#include "business/voucher/posting_check.h"
#include "business/withdrawal/withdrawal_kind.h"
#include "business/batch_fixture.h"
#include "ui/captions.h"

using business::BatchEntry;
using business::BatchRefusal;
using testing_support::BatchFixture;

namespace {

// An entry that passes every deposit check, so each case can change one field to trigger exactly
// one refusal.
BatchEntry valid_entry(const std::string& pzh = "3") {
    return {pzh, "2024-03-05", "支票", "12345678", "100", "SYSTEM", "2024-03-05", "备注"};
}

TEST(BatchEntryTest, EachRefusalNamesItsFieldAndChangesNothing) {
    struct Case {
        const business::VoucherKind* kind;
        void (*change)(BatchEntry&);
        BatchRefusal::Field field;
        std::string text;
    };
    const auto* deposit = &business::deposit_kind();
    const auto* withdrawal = &business::withdrawal_kind();
    const std::vector<Case> cases = {
        {deposit, [](BatchEntry& e) { e.pzh = ""; }, BatchRefusal::Number, "大流水号不能为空！"},
        {deposit, [](BatchEntry& e) { e.pzh = "12a"; }, BatchRefusal::Number, "大流水号输入有误！"},
        {deposit, [](BatchEntry& e) { e.pzh = "5"; }, BatchRefusal::Number, "大流水号重复！请重新录入！"},
        {deposit, [](BatchEntry& e) { e.zzrq = ""; }, BatchRefusal::Date, "大流水日期不能为空！"},
        {deposit, [](BatchEntry& e) { e.jcfs = ""; }, BatchRefusal::Method, "缴存方式不能为空！"},
        {deposit, [](BatchEntry& e) { e.ph = "1234567"; }, BatchRefusal::Ticket,
         "缴存方式是“支票”时，票号的长度必须是8！请重新录入！"},
        {deposit, [](BatchEntry& e) { e.jczje = ""; }, BatchRefusal::Planned, "计划缴存总金额不能为空！"},
        {deposit, [](BatchEntry& e) { e.jczje = "0"; }, BatchRefusal::Planned, "计划缴存总金额不能小于等于0！"},
        {deposit, [](BatchEntry& e) { e.czy = ""; }, BatchRefusal::Operator, "操作员不能为空！"},
        {deposit, [](BatchEntry& e) { e.czsj = ""; }, BatchRefusal::OperationDate, "操作时间不能为空！"},
        {withdrawal, [](BatchEntry& e) { e.pzh = "5"; }, BatchRefusal::Number, "大流水号重复！请重新录入！"},
        {withdrawal, [](BatchEntry& e) { e.jcfs = ""; }, BatchRefusal::Method, "支取方式不能为空！"},
        {withdrawal, [](BatchEntry& e) { e.ph = "12345678"; }, BatchRefusal::Ticket,
         "支取方式既不是“支票”也不是“内部转帐”时，票号必须是空白！请重新录入！"},
        {withdrawal, [](BatchEntry& e) { e.jcfs = "内部转帐", e.ph = "1234567", e.zqqx = "住房基金"; },
         BatchRefusal::Ticket, "支取方式是“支票”或“内部转帐”时，票号的长度必须是8！请重新录入！"},
        {withdrawal, [](BatchEntry& e) { e.jcfs = "内部转帐", e.ph = "12345678", e.zqqx = ""; }, BatchRefusal::Ticket,
         "支取方式是“内部转帐”时，支取去向必须是“住房基金”！请重新录入！"},
        {withdrawal, [](BatchEntry& e) { e.jczje = ""; }, BatchRefusal::Planned, "计划支取总金额不能为空！"},
        {withdrawal, [](BatchEntry& e) { e.jczje = "-1"; }, BatchRefusal::Planned, "计划支取总金额不能小于等于0！"},
    };
    // Batch 5 exists for both kinds, so a typed number of "5" is a duplicate; cases of the other
    // kind are skipped.
    for (const auto* kind : {deposit, withdrawal}) {
        BatchFixture f(*kind);
        f.batch(5, 100);
        const std::string before = f.snapshot();
        for (const Case& c : cases) {
            if (c.kind != kind) continue;
            BatchEntry e = valid_entry();
            // Withdrawals start from 主动付款 with a blank ticket and a purpose, a combination that
            // passes, because that method refuses a ticket.
            if (kind == withdrawal) e.jcfs = "主动付款", e.ph = "", e.zqyt = "房屋维修";
            c.change(e);
            auto refusal = f.book.add(e);
            ASSERT_TRUE(refusal) << c.text;
            EXPECT_EQ(refusal->field, c.field) << c.text;
            EXPECT_EQ(refusal->message, c.text);
            // Compared after every case, so no refusal may leave a partial row behind.
            EXPECT_EQ(f.snapshot(), before) << c.text;
        }
    }
}

TEST(BatchEntryTest, AWithdrawalStoresItsOwnFieldsAndOffersThePurposesCoded091199) {
    BatchFixture f(business::withdrawal_kind());
    // The purposes offered are read from the data root, in this order.
    EXPECT_EQ(business::withdrawal_purposes(f.root.db), (std::vector<std::string>{"房屋维修", "住房基金转入", "其他支取"}));
    // A withdrawal proposal defaults to 主动付款 and the first purpose.
    const BatchEntry p = f.book.proposal();
    EXPECT_EQ(p.jcfs, "主动付款");
    EXPECT_EQ(p.zqyt, "房屋维修");
    BatchEntry e = valid_entry("1");
    e.jcfs = "内部转帐";
    e.ph = "ABCD1234";
    e.zqqx = "住房基金";
    e.zqyt = "";
    e.skzh = "O'Brien 001";
    e.skyhjhh = "工商银行";
    ASSERT_FALSE(f.book.add(e));
    auto b = f.book.find(1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->jcfs, "内部转帐");
    EXPECT_EQ(b->zqqx, "住房基金");
    EXPECT_EQ(b->skzh, "O'Brien 001");
    EXPECT_EQ(b->skyhjhh, "工商银行");
    EXPECT_EQ(business::withdrawal_kind().method_rule("内部转帐").destination_text, "住房基金");
    EXPECT_FALSE(business::withdrawal_kind().method_rule("内部转帐").purpose);
    EXPECT_TRUE(business::withdrawal_kind().method_rule("主动付款").purpose);
}

TEST(BatchEntryTest, TicketFollowsTheMethodAndTheSmallestPlannedTotalSaves) {
    struct Case {
        const char *method, *typed, *saved;
    };
    BatchFixture f;
    long long pzh = 1;
    // The saved ticket depends on the method. 转账 and 转帐 store "11111111" whatever was typed, 现金送款薄
    // and 转账通知书 store a blank, and 支票 keeps the typed eight characters. 0.01 is accepted as a
    // planned total because only values of 0 or below are refused.
    for (const Case& c : std::vector<Case>{{"转账", "abc", "11111111"},
                                           {"转帐", "", "11111111"},
                                           {"现金送款薄", "99", ""},
                                           {"转账通知书", "x", ""},
                                           {"支票", "ABCD1234", "ABCD1234"}}) {
        BatchEntry e = valid_entry(std::to_string(pzh));
        e.jcfs = c.method;
        e.ph = c.typed;
        e.jczje = "0.01";
        ASSERT_FALSE(f.book.add(e)) << c.method;
        auto saved = f.book.find(pzh++);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ph, c.saved) << c.method;
        EXPECT_EQ(saved->jczje, 0.01);
    }
}

TEST(BatchEntryTest, NumberingProposesOneAboveTheLargest) {
    BatchFixture f;
    // With no batches the proposal is 1. With 1, 2 and 7 it is 8, so gaps are never filled.
    EXPECT_EQ(f.book.proposal().pzh, "1");
    for (long long n : {1, 2, 7}) f.batch(n, 10);
    const BatchEntry p = f.book.proposal();
    EXPECT_EQ(p.pzh, "8");
    EXPECT_EQ(p.zzrq, palvor::today_text());
    EXPECT_EQ(p.jcfs, "支票");
    EXPECT_EQ(p.czy, "SYSTEM");
}

TEST(BatchEntryTest, ModifyKeepsNumberAndDateAndRefusesAPostedBatch) {
    BatchFixture f;
    f.batch(4, 10);
    f.batch(6, 10, "2024-03-09");
    // modify ignores the typed number 999 and date 2030-01-01. Batch 4 keeps its number and its
    // date of 2024-03-01, while the method, the ticket that method implies and the planned total
    // change.
    BatchEntry e = valid_entry("999");
    e.zzrq = "2030-01-01";
    e.jcfs = "转账";
    e.jczje = "55.5";
    ASSERT_FALSE(f.book.modify(4, e));
    auto b = f.book.find(4);
    EXPECT_EQ(b->zzrq, "2024-03-01");
    EXPECT_EQ(b->jcfs, "转账");
    EXPECT_EQ(b->ph, "11111111");
    EXPECT_EQ(b->jczje, 55.5);
    const std::string before = f.snapshot();
    // Batch 6 was written with a non-empty jzrq, which makes it posted. A number with no batch
    // gets a message that names the number.
    EXPECT_EQ(f.book.modify(6, e)->message, business::msg::kPostedNoModify);
    EXPECT_EQ(f.book.modify(9, e)->message, "缴存大流水库中无大流水号为“9”的信息，不能修改保存！");
    EXPECT_EQ(f.snapshot(), before);
}

TEST(BatchDeleteTest, RefusesPostedBatchesAndBatchesWithLines) {
    BatchFixture f;
    f.batch(1, 10, "2024-03-09");
    f.batch(2, 10);
    f.line(2, 1, "到幢", 10);
    f.batch(3, 10);
    const std::string before = f.snapshot();
    // A posted batch is refused without a confirmation prompt. Batch 2 is asked about, then
    // refused because it has a line. Batch 3 survives the default No and is removed only after a
    // scripted Yes.
    EXPECT_FALSE(f.book.remove(1));
    EXPECT_EQ(f.root.prompter.texts(), std::vector<std::string>{business::msg::kPostedNoDelete});
    f.root.prompter.clear();
    f.root.prompter.answer(ui::Button::Yes);
    EXPECT_FALSE(f.book.remove(2));
    EXPECT_EQ(f.root.prompter.texts(),
              (std::vector<std::string>{"确定要删除大流水号为“2”的大流水信息吗？", business::msg::kBatchHasLines}));
    EXPECT_FALSE(f.book.remove(3));  // unscripted: the default answer No
    EXPECT_EQ(f.snapshot(), before);
    f.root.prompter.answer(ui::Button::Yes);
    EXPECT_TRUE(f.book.remove(3));
    EXPECT_FALSE(f.book.find(3));
}

// The lines hold 10.004 on one and 10 + 10.004 on the other, 30.008 in all, even though the batch
// planned 30.01.
TEST(BatchTotalsTest, ActualTotalIsRoundedForDepositsAndKeptAsItsDecimalForWithdrawals) {
    struct Case {
        const business::VoucherKind* kind;
        double stored;
        std::string actual_shown;
    };
    for (const Case& c : {Case{&business::deposit_kind(), 30.01, "30.01"},
                          Case{&business::withdrawal_kind(), 30.008, "30.01"}}) {
        BatchFixture f(*c.kind);
        f.batch(1, 30.01);
        f.line(1, 1, "到幢", 10.004);
        f.line(1, 2, "到户", 10, 10.004);
        // Stored as the 15-digit decimal: 30.008, not 30.008000000000003.
        EXPECT_EQ(f.book.store_batch_totals(1), c.stored) << c.kind->name;
        auto b = f.book.find(1);
        EXPECT_EQ(b->sjjczje, c.stored);
        EXPECT_EQ(b->jzbs, 2);
        f.batch(2, 5);
        // A batch with no lines stores a total of 0.
        EXPECT_EQ(f.book.store_batch_totals(2), 0);
        const auto totals = f.book.totals(business::BatchRange::All);
        // Planned totals sum 30.01 and 5 to "35.01". The actual total is shown as money when the
        // kind's actual_sum_money is set, and otherwise as general text.
        EXPECT_EQ(totals.planned, "35.01");
        EXPECT_EQ(totals.actual, c.kind->actual_sum_money ? "30.01" : palvor::format_general(c.stored));
        EXPECT_EQ(totals.count, 2);
        // No batch is posted, so the posted planned total is "0" rather than "0.00".
        EXPECT_EQ(f.book.totals(business::BatchRange::Posted).planned, "0");
    }
}

}  // namespace
